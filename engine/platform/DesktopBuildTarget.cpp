/*
 * Fixed answers for a build in which FileStore's flush after each write does nothing.
 */
#include "engine/platform/BuildTarget.h"

namespace Engine::BuildTarget {

bool IsWebPage() {
    return false;
}

void FlushPersistentStorage() {}

}  // namespace Engine::BuildTarget
