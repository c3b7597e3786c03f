// An animation clip file with any content: loaded or refused with a message.
#include "engine/anim/AnimationClipLibrary.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::AnimationClipLibrary library;
    library.LoadFile(ScratchFolder::Get().Write("clip.json", data, size));
    return 0;
}
