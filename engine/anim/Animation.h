#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class AnimationSystem;

/// The legacy animation player: a list of clips by name (from the clip library), one of them the
/// default. One clip plays at a time: Play starts it and stops the others. Clips advance in the
/// frame's animation moment, on game time unless `unscaledTime` is set; their events call named
/// operations on this object's components (see NamedOperations). A Once clip ends on its
/// last pose and stops. Needs an AnimationSystem in the runtime; without one nothing plays and Play
/// says so.
class Animation : public Component {
public:
    std::string clip;                // the default clip's name ("" = none)
    std::vector<std::string> clips;  // further clips it can play (the default need not be repeated)
    bool playAutomatically = true;   // play the default clip whenever the component comes into play
    /// For clips that leave it to the player; data: 0 Default (= Once), 1 Once, 2 Loop, 3 PingPong,
    /// 4 ClampForever.
    ClipWrapMode wrapMode = ClipWrapMode::Default;
    bool unscaledTime = false;  // run on real time: keeps animating while the game is paused

    static void Fields(FieldList<Animation> f) {
        f("clip", &Animation::clip);
        f("clips", &Animation::clips);
        f("playAutomatically", &Animation::playAutomatically);
        f("wrapMode", &Animation::wrapMode);
        f("unscaledTime", &Animation::unscaledTime);
    }

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays the named clip from its start, or on from where it is if it is already playing; other
    /// clips stop. False (and a warning) when the component has no clip of that name.
    bool Play(std::string_view name);
    /// Stops every clip and rewinds it; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    /// Puts the clips back at their start (a playing clip plays on from there).
    void Rewind();
    void Rewind(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// The named clip's state (time, speed), or null when the component has no such clip.
    AnimationState* State(std::string_view name);
    AnimationState* operator[](std::string_view name) { return State(name); }
    /// Adds a clip of the library under a name of its own (for code that sets up players).
    bool AddClip(std::string_view clipName, std::string_view stateName);
    size_t GetClipCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Called by the animation system each frame.
    void Advance(float gameSeconds, float realSeconds);

private:
    AnimationSystem* System() const;
    void EnsureStates();
    AnimationState* Playing();
    void StopState(AnimationState& state);

    /// Run-time states: a copy of the component starts without them.
    struct States {
        States() = default;
        States(const States&) {}
        std::vector<std::unique_ptr<AnimationState>> list;  // stable addresses: events may add clips
        bool built = false;
        bool freshStart = false;  // the playing clip started this frame: it shows its start pose first
    };
    States _states;
};

}  // namespace Engine
