/*
 * Tick counts frames and then clones; Take hands the clone over and restarts the count.
 */
#include "engine/core/CopyAhead.h"

#include <utility>

#include "engine/core/TemplateLibrary.h"

namespace Engine {

bool CopyAhead::Tick(Runtime& runtime, const GameObject* original) {
    if (!original || (!_copies.empty() && _original == original)) return false;
    // Thirty ticks with an original only count and the 31st copies; switching originals does not
    // restart the count.
    if (_framesSinceTaken < FramesAfterTaking) {
        ++_framesSinceTaken;
        return false;
    }
    _copies = CloneHierarchy(runtime, *original, false);
    _original = original;
    return true;
}

std::vector<std::shared_ptr<GameObject>> CopyAhead::Take(const GameObject* original) {
    if (_copies.empty() || !original || original != _original) return {};
    _framesSinceTaken = 0;
    return std::exchange(_copies, {});
}

}  // namespace Engine
