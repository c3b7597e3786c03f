#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class AnimationSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Named states with their clips, as data. It enters `defaultState` (or the first state) whenever it
/// comes into play, plays one state at a time, follows a state's `next` when a non-looping clip
/// ends, and calls the clip events on this object's components. Disabled, it holds its pose.
///
/// Data: {"type": "Animator", "defaultState": "Idle", "updateMode": 1,
///        "states": [{"name": "Idle", "clip": "Part Idle"}, {"name": "Car Part Flasher",
///                    "clip": "Flash", "next": "Idle"}]}
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;                                    // "" = the first state
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // UnscaledTime runs during a pause too
    float speed = 1;

    static void Fields(FieldList<Animator> f) {
        f("states", &Animator::states);
        f("defaultState", &Animator::defaultState);
        f("updateMode", &Animator::updateMode);
        f("speed", &Animator::speed);
    }

    /// Enters the named state from the start of its clip (also when it is the current state).
    /// False (and a warning) for an unknown state or a clip missing from the library.
    bool Play(std::string_view stateName);
    bool HasState(std::string_view stateName) const;
    /// "" before any state was entered.
    const std::string& CurrentStateName() const { return _current.name; }
    /// Time over the clip's length in the current state (1 at a Once clip's end, 2.5 mid-third loop).
    float CurrentNormalizedTime() const { return _current.playback.NormalizedTime(); }
    /// StringToHash of "Base Layer.<state>", the current state's full-path hash; 0 without a state.
    int32_t CurrentStateFullPathHash() const;
    /// A stable 32-bit hash of a name.
    static int32_t StringToHash(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

    /// Called by the animation system each frame.
    void Advance(float gameSeconds, float realSeconds);

private:
    AnimationSystem* System() const;
    const AnimatorState* Find(std::string_view stateName) const;

    /// Run-time state: a copy of the component starts without it.
    struct Current {
        Current() = default;
        Current(const Current&) {}
        std::string name;
        ClipPlayback playback;
        float stateSpeed = 1;
        std::string next;
        uint64_t generation = 0;
        bool freshStart = false;
    };
    Current _current;
};

}  // namespace Engine
