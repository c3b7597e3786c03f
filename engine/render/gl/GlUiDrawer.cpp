/*
 * Turns a UI draw list into GL draw calls, with one shared vertex array and a cache of textures
 * keyed by image. Draw checks the indices, merges solid layers, uploads the geometry, then walks
 * the commands in order, choosing a texture first and a program from it. Textures are created or
 * refreshed during that walk. Purge releases those whose images are gone. A GL context must be
 * current for the object's whole life, including its destruction.
 */
#include "engine/render/gl/GlUiDrawer.h"

#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

GlUiDrawer::GlUiDrawer()
    : _program(GlShaders::UiVertex, GlShaders::UiFragment),
      _solidProgram(GlShaders::UiVertex, GlShaders::UiSolidFragment),
      _outlinedProgram(GlShaders::UiOutlinedVertex, GlShaders::UiOutlinedFragment) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The element buffer binding is part of the vertex array's state, so binding the vertex array
    // in Draw brings this buffer back without another bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. Locations 0 to
    // 5 must match the inputs of the UI vertex shaders.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, outlineColor)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, outlineOffset)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, glyphBox)));
    glBindVertexArray(0);

    Image white(1, 1);
    white.Pixels() = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    // The stand-in for a command without a drawable image: the solid program draws those without
    // reading it (the steering buttons, panels and bars are a good part of the canvas).
    Upload(_white, white);
}

GlUiDrawer::~GlUiDrawer() {
    for (auto& [image, texture] : _textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

int GlUiDrawer::Draw(const UiDrawList& given, glm::ivec2 target) {
    if (given.commands.empty() || given.indices.empty()) return 0;
    // Checked before merging, so Merge only receives lists whose indices all refer to existing
    // vertices.
    if (!IndicesFit(given)) return 0;
    const UiDrawList& list = _solidLayers.Merge(given);
    glm::vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0 ? list.screenSize : glm::vec2(target);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // _program comes last, so it is the one in use when the loop ends, which is what the initial
    // value of drawing assumes.
    for (GlProgram* program : {&_outlinedProgram, &_solidProgram, &_program}) {
        program->Use();
        program->Set("uScreenSize", screen);
        program->Set("uTexture", 0);
    }
    const GlProgram* drawing = &_program;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const UiDrawCommand& command : list.commands) {
        // A command that is empty or runs past the index list is skipped and not counted; with 12
        // indices, first 6 and count 6 still fits, count 9 does not.
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size())
            continue;
        // This may bind and upload another texture on unit 0, so the command's own bind has to
        // come after it.
        const GLuint texture = TextureFor(command.texture);
        GlProgram& program = ProgramFor(command.kind, texture == _white);
        if (&program != drawing) {
            drawing = &program;
            program.Use();
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // With an element buffer bound, the last argument is a byte offset: firstIndex 6 becomes
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    // Blending and depth writes are put back, but the depth test stays off; a later pass that
    // needs it must enable it, as GlShadowMap::Begin does.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

GlProgram& GlUiDrawer::ProgramFor(UiDrawKind kind, bool solid) {
    // The kind is tested first, so outlined glyphs keep their program even when their texture fell
    // back to white.
    if (kind == UiDrawKind::OutlinedGlyphs) return _outlinedProgram;
    return solid ? _solidProgram : _program;
}

bool GlUiDrawer::IndicesFit(const UiDrawList& list) {
    // An index past the vertices would make the GPU read past its buffer: refuse the whole list.
    const auto vertexCount = static_cast<uint32_t>(list.vertices.size());
    for (uint32_t index : list.indices) {
        if (index < vertexCount) continue;
        // The warning appears once in the drawer's life, since a bad list could return every
        // frame.
        if (!_badListReported)
            Log::Warning("canvas draw list refers to a vertex it does not have; not drawn");
        _badListReported = true;
        return false;
    }
    return true;
}

void GlUiDrawer::Purge() {
    std::erase_if(_textures, [](auto& entry) {
        // Expiry means the last shared owner is gone. The GL texture has to be deleted here,
        // because erasing the entry only drops its number.
        if (!entry.second.image.expired()) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

GLuint GlUiDrawer::TextureFor(const std::shared_ptr<const Image>& image) {
    // Four bytes per pixel are required, so a 2x2 image needs at least 16; a shorter buffer would
    // be read past its end during upload.
    if (!image || image->Width() <= 0 || image->Height() <= 0 ||
        image->Pixels().size() < static_cast<size_t>(image->Width()) * image->Height() * 4)
        return _white;
    Texture& texture = _textures[image.get()];
    // The map key is a bare address, which a new image may reuse after the old one dies. The weak
    // pointer tells them apart, and a different image gets a full upload into the same texture
    // name.
    const bool sameImage = !texture.image.expired() && texture.image.lock() == image;
    if (!texture.id) glGenTextures(1, &texture.id);
    if (!sameImage) {
        Upload(texture.id, *image);
    } else if (texture.version != image->Version()) {
        // A whole 1024x1024 atlas took up to 19 ms on a software rasteriser for one new glyph.
        UploadPart(texture.id, *image, image->ChangedSince(texture.version));
    }
    texture.image = image;
    texture.version = image->Version();
    return texture.id;
}

void GlUiDrawer::Upload(GLuint texture, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run from the bottom up, which is the order GL takes them in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    // Only level 0 is supplied, so the minifying filter must not use mipmaps; GL's default does
    // and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlUiDrawer::UploadPart(GLuint texture, const Image& image, const Image::Region& region) {
    if (region.Empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // These settings let GL pick the region out of the full image. For a 1024-wide image and a
    // region at (64, 32), reading starts at pixel 32 * 1024 + 64 = 32832 and moves on 1024 pixels
    // per row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, region.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, region.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, image.Pixels().data());
    // Unpack settings are context-wide, and Upload relies on their being zero.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace Engine
