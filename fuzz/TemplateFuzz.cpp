// A template file with any content, read into a runtime that knows every component of the game,
// then copied as the game copies templates. Bad data is reported and left out; nothing escapes
// the loader. The copies are never woken.
#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "engine/core/TemplateLibrary.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::Get().Write("template.json", data, size);
    Engine::Runtime runtime;
    Kestrane::GameContent::RegisterComponents(runtime);
    Engine::SceneData::LoadTemplates(runtime, ScratchFolder::Get().Path());
    for (const std::string& name : runtime.Templates().Names()) {
        Engine::CloneHierarchy(runtime, *runtime.Templates().Get(name), /*asTemplate=*/false);
    }
    return 0;
}
