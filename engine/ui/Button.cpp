/*
 * Matches keys to a button through a bit mask built from its shortcut names, and handles selection
 * and the reset on disabling.
 */
#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasSystem.h"

namespace Engine::UI {
namespace {

constexpr std::pair<const char*, Key> KeyNames[] = {
    {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
    {"A", Key::A},           {"D", Key::D},         {"W", Key::W},         {"S", Key::S},
    {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space},
};

// The key's numeric value must be below 32 to have a bit in the mask.
uint32_t Bit(Key key) {
    return 1u << static_cast<uint32_t>(key);
}

}  // namespace

void Button::ReadShortcutKeys() const {
    // Rebuilding only when the names differ from the last copy also limits the unknown-key warning
    // to once per change.
    if (_readKeys == shortcutKeys) return;
    _readKeys = shortcutKeys;
    _keyMask = 0;
    for (const std::string& name : shortcutKeys) {
        bool known = false;
        for (auto& [keyName, key] : KeyNames) {
            if (name == keyName) {
                _keyMask |= Bit(key);
                known = true;
            }
        }
        if (!known)
            Log::Warning("Button on " + gameObject().Name() + ": unknown shortcut key \"" + name + "\"");
    }
}

bool Button::AnswersKey(Key key) const {
    ReadShortcutKeys();
    return (key == Key::Escape && isCancel) || (_keyMask & Bit(key)) != 0;
}

void Button::Select() {
    if (auto* system = gameObject().runtime().FindSystem<CanvasSystem>()) system->SetSelected(this);
}

void Button::OnEnable() {
    if (selectOnEnable) Select();
}

// Forgets every pointer and key still holding the button, so it does not come back pressed.
void Button::OnDisable() {
    _holders = 0;
}

}  // namespace Engine::UI
