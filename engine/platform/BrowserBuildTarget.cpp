#include "engine/platform/BuildTarget.h"

#include <emscripten.h>

namespace Engine::BuildTarget {

bool IsWebPage() {
    return true;
}

void FlushPersistentStorage() {
    // The page (index.html) mounts the data folder on IndexedDB and does the copying.
    EM_ASM({
        if (Module.kestraneFlushStorage) Module.kestraneFlushStorage();
    });
}

}  // namespace Engine::BuildTarget
