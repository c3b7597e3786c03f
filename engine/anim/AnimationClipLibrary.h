#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"

namespace Engine {

/// The clips the game's animations play, by name. Loaded from data once; code and tests may add
/// their own.
///
/// A clip file (assets/clips/<anything>.json):
///   {"name": "StuntTextAnimate", "length": 1.5, "wrapMode": "Once" | "Loop" | "PingPong" |
///    "ClampForever" (default: the playing component's),
///    "curves": [{"path": "Label", "component": "CanvasGroup", "property": "alpha",
///                "keys": [[0, 0], [0.25, 1]]}, ...],   // keys as engine/core/AnimationCurveJson.h
///    "events": [{"time": 1.5, "function": "StuntTextAnimationFinished",
///                "string": "", "float": 0, "int": 0}]}
/// A broken file is reported and left out; a broken curve or event is reported and the rest of the
/// clip is kept.
class AnimationClipLibrary {
public:
    /// Loads every *.json below `folder` (none when it does not exist); returns how many it added.
    int LoadFolder(const std::filesystem::path& folder);
    /// Loads one clip file; false (with the reason logged) when it cannot be used.
    bool LoadFile(const std::filesystem::path& file);
    /// Adds or replaces a clip (finished first: events sorted, length covering them).
    void Add(AnimationClip clip);
    /// The clip, or null.
    std::shared_ptr<const AnimationClip> Get(std::string_view name) const;
    size_t Count() const { return _clips.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> _clips;
};

}  // namespace Engine
