#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AudioClip.h"

namespace Engine {

/// The clips of the game by name. Scene data names a clip ("Coin") and the loader takes it from
/// here, so the clips must be in the library before the scenes and templates are read.
class AudioClipLibrary {
public:
    /// A clip with the same name replaces the earlier one.
    void Add(std::shared_ptr<AudioClip> clip) { _clips[clip->name] = std::move(clip); }
    /// The clip, or null.
    std::shared_ptr<AudioClip> Get(std::string_view name) const {
        auto found = _clips.find(name);
        return found == _clips.end() ? nullptr : found->second;
    }
    /// Every clip's name, in alphabetical order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, clip] : _clips) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
};

}  // namespace Engine
