// A sound recipe file with any content, loaded as the game loads its audio folder: every clip it
// holds is made or left out with a message; nothing escapes the loader.
#include "engine/audio/Synthesizer.h"
#include "engine/core/AudioClipLibrary.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::Get().Write("recipe.json", data, size);
    Engine::AudioClipLibrary library;
    Engine::Synthesizer::LoadFolder(library, ScratchFolder::Get().Path());
    return 0;
}
