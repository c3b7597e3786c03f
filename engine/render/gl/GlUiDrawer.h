#pragma once

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

#include "engine/core/Image.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/UiSolidLayers.h"

namespace Engine {

struct UiDrawList;
enum class UiDrawKind;

/// Draws the canvases' draw list over the finished scene: alpha blended, no depth, one draw call
/// per command (outlined glyphs with a program of their own), stacked solid rectangles merged
/// (UiSolidLayers). Images become textures on first use and are
/// uploaded again when their version moves (the part changed, when the image knows it); a command
/// without an image draws solid colour.
class GlUiDrawer {
public:
    GlUiDrawer();
    ~GlUiDrawer();
    GlUiDrawer(const GlUiDrawer&) = delete;
    GlUiDrawer& operator=(const GlUiDrawer&) = delete;

    /// `target`: the drawable's size, used when the list does not state its screen size. Returns
    /// the number of draw calls made.
    int Draw(const UiDrawList& list, glm::ivec2 target);
    /// Drops the textures of images that no longer exist.
    void Purge();

private:
    struct Texture {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        GLuint id = 0;
    };
    bool IndicesFit(const UiDrawList& list);
    GLuint TextureFor(const std::shared_ptr<const Image>& image);
    static void Upload(GLuint texture, const Image& image);
    /// Uploads `region` of the image into its texture, which has the image's size.
    static void UploadPart(GLuint texture, const Image& image, const Image::Region& region);
    /// `solid`: the command draws the white texel (no image, or one that cannot be drawn).
    GlProgram& ProgramFor(UiDrawKind kind, bool solid);

    GlProgram _program;
    GlProgram _solidProgram;  // the vertex colour alone: no texture read for panels, bars and buttons
    GlProgram _outlinedProgram;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _white = 0;
    UiSolidLayers _solidLayers;  // the list as drawn: stacked solid rectangles merged
    std::unordered_map<const Image*, Texture> _textures;
    bool _badListReported = false;
};

}  // namespace Engine
