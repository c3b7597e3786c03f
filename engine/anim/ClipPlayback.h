#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/Ref.h"

namespace Engine {

/// One clip playing on one object: its curves bound to the properties they animate, its time, and
/// the events still to come. Shared by the legacy Animation and the Animator.
///
/// Time runs unwrapped (seconds since the clip started at speed 1); the wrap mode maps it into the
/// clip for sampling. Each event fires once each time playback passes its time, also when a long
/// frame jumps over it; a Once clip fires its events up to its end and then reports it finished.
class ClipPlayback {
public:
    ClipPlayback() = default;
    ClipPlayback(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode);

    /// Starts `clip` from its beginning, as a new playback would, keeping the storage of this one
    /// (and its bound setters when the clip is the same and the scene has not changed).
    void Start(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode);

    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
    ClipWrapMode WrapMode() const { return _wrapMode; }
    double Time() const { return _time; }
    /// Jumps without firing the events in between; the next sample includes events at the new time.
    void SetTime(double time);
    /// Where the wrap mode puts the current time inside the clip.
    float ClipTime() const;
    /// Time over length, unwrapped (2.5 after two and a half loops).
    float NormalizedTime() const;

    /// Binds the curves to `root` and its descendants (once; again after Rebind(), unless no object
    /// or component has joined, left, moved or been renamed in the scene since).
    void Bind(GameObject& root, const AnimatableProperties& properties);
    void Rebind() { _bound = false; }

    /// Moves the time on by `seconds` (already scaled by speed), writes the curves and fires the
    /// events passed on `receiver`. `stillPlaying` is asked after each event (an event may stop or
    /// restart the animation, or destroy the object): when false, nothing more happens. Returns
    /// true when a Once clip has reached its end.
    bool Advance(double seconds, GameObject& receiver, const NamedOperations& operations,
                 const std::function<bool()>& stillPlaying);
    /// Writes the curves at the current time (no events).
    void Sample() const;

private:
    bool IsClamped() const {
        return _wrapMode == ClipWrapMode::Once || _wrapMode == ClipWrapMode::ClampForever;
    }
    static void FireEvents(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode, double from,
                           double to, bool includeFrom, GameObject& receiver,
                           const NamedOperations& operations, const std::function<bool()>& stillPlaying);
    static void ReportNoReceiver(const AnimationClip& clip, const AnimationEvent& event);

    /// What the setters were bound to: the root, and the scene as it stood.
    struct BoundTo {
        const GameObject* root = nullptr;
        bool inScene = false;
        uint64_t sceneChanges = 0;
        uint64_t hierarchyVersion = 0;
        bool operator==(const BoundTo&) const = default;
    };

    std::shared_ptr<const AnimationClip> _clip;
    BoundTo _boundTo;
    ClipWrapMode _wrapMode = ClipWrapMode::Once;
    std::shared_ptr<std::vector<AnimatableProperties::Setter>> _setters;  // one per curve, once bound
    double _time = 0;
    bool _includeCurrentTime = true;  // the first sample fires the events at its own time
    bool _bound = false;
};

}  // namespace Engine
