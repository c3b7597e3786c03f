/*
 * Builds the version label once, at Start, from the build's version macro and the version code,
 * and can hide it for screenshots.
 */
#include "ui/menus/VersionText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/Common.h"

#ifndef KESTRANE_VERSION
#define KESTRANE_VERSION "0.0.0"
#endif

namespace Kestrane::UI {

void VersionText::Start() {
    textField = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
    if (!textField) return;
    const int code = GetVersionCode();
    std::string text = "v" + std::string(KESTRANE_VERSION);
    // Code 0 means none, so no suffix is added: with the macro undefined the label reads "v0.0.0".
    if (code != 0) text += "-" + std::to_string(code);
    textField->text = text;
}

int VersionText::GetVersionCode() {
    // Only an Android package has a version code; this build ships none.
    return 0;
}

// The argument is ignored, and nothing here switches a hidden label back on.
void VersionText::UpdateVisibility(bool) {
    if (Common::Config::ScreenshotMode) gameObject().SetActive(false);
}

}  // namespace Kestrane::UI
