#pragma once

#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;

/// One copy of a template made ahead of the frame that needs it, outside the scene
/// (CloneHierarchy): that frame only takes it in (Runtime::InstantiatePrepared), exactly as a copy
/// made then would come. A copy is made some frames after the owner's first tick (not in the first
/// frame of a run, the busiest) and again some frames after one was taken, away from the busy frame
/// that took it (a gate reached: its banner, its points, the next piece).
class CopyAhead {
public:
    static constexpr int FramesAfterTaking = 30;

    /// Call once a frame: makes a copy of `original` when none of it is held and the last was
    /// taken long enough ago (a copy of another original is dropped); whether it made one.
    bool Tick(Runtime& runtime, const GameObject* original);
    /// The copy held if it was made from `original` (none is held then); otherwise empty.
    std::vector<std::shared_ptr<GameObject>> Take(const GameObject* original);
    /// The root of the copy held (filled in before it is taken), or null.
    GameObject* Root() const { return _copies.empty() ? nullptr : _copies.front().get(); }

private:
    std::vector<std::shared_ptr<GameObject>> _copies;
    const GameObject* _original = nullptr;
    int _framesSinceTaken = 0;
};

}  // namespace Engine
