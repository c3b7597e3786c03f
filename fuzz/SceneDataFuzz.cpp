// A scene file with any content, read into a runtime that knows every component of the game; the
// same text also read as the project settings. Bad data is reported and left out; nothing escapes
// the loader. The objects are never woken.
#include "content/GameContent.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::path file = ScratchFolder::Get().Write("scene.json", data, size);
    Engine::Runtime runtime;
    Kestrane::GameContent::RegisterComponents(runtime);
    Engine::SceneData::LoadProjectSettings(runtime, file);
    Engine::SceneData::LoadScene(runtime, file);
    return 0;
}
