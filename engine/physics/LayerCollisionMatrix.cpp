/*
 * Keeps one 32-bit mask per layer, in which a set bit means that the pair collides. SetCollides
 * writes the masks of both layers to keep the table symmetric, and Load turns the project file's
 * ignore list into such calls. Load only switches pairs off, so pairs cleared before it stay
 * cleared.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

// Guards both the array index and the shift, since shifting a 32-bit value by 32 or more is
// undefined.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
    _masks.fill(0xFFFFFFFFu);
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_masks[layerA] >> layerB) & 1u;
}

void LayerCollisionMatrix::SetCollides(int layerA, int layerB, bool collides) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    if (collides) {
        _masks[layerA] |= 1u << layerB;
        _masks[layerB] |= 1u << layerA;
    } else {
        // Switching off layers 2 and 5 clears bit 5 of mask 2 (0xFFFFFFDF) and bit 2 of mask 5
        // (0xFFFFFFFB), so either order of arguments finds the same answer.
        _masks[layerA] &= ~(1u << layerB);
        _masks[layerB] &= ~(1u << layerA);
    }
}

uint32_t LayerCollisionMatrix::MaskOf(int layer) const {
    return ValidLayer(layer) ? _masks[layer] : 0u;
}

void LayerCollisionMatrix::Load(const std::filesystem::path& projectFile, const Layers& layers) {
    // The project file's absence or damage is reported by the project settings loader.
    FileStore::ReadResult file = FileStore::ReadJsonText(projectFile);
    if (!file.Ok()) return;
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // checks.
    nlohmann::json data = nlohmann::json::parse(file.Text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return;
    auto matrix = data.find("collisionMatrix");
    if (matrix == data.end()) return;
    const std::string where = projectFile.string() + ": collisionMatrix: ";
    if (!matrix->is_object() || !matrix->contains("ignore") || !(*matrix)["ignore"].is_array()) {
        Log::Warning(where + "expected {\"ignore\": [[layer, layer], ...]}; every layer collides");
        return;
    }
    for (const auto& pair : (*matrix)["ignore"]) {
        // The types are checked before get<std::string>, which would throw on a number or null.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Warning(where + "an entry is not a pair of layer names; skipped");
            continue;
        }
        int first = layers.NameToLayer(pair[0].get<std::string>());
        int second = layers.NameToLayer(pair[1].get<std::string>());
        if (first < 0 || second < 0) {
            Log::Warning(where + "unknown layer in [\"" + pair[0].get<std::string>() + "\", \"" +
                         pair[1].get<std::string>() + "\"]; skipped");
            continue;
        }
        SetCollides(first, second, false);
    }
}

}  // namespace Engine
