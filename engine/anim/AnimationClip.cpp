/*
 * Readies a loaded clip for play; a length longer than its last key or event is kept.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

void AnimationClip::Finish() {
    // Stable, so events at the same time keep their listed order. The last event's time is read
    // below, after this sort.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (const ClipCurve& bound : curves) {
        if (!bound.curve.Keys().empty()) length = std::max(length, bound.curve.Keys().back().time);
    }
    if (!events.empty()) length = std::max(length, events.back().time);
}

}  // namespace Engine
