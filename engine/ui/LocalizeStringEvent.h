#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/platform/LocalizedString.h"

namespace Engine {
class StringTable;
}

namespace Engine::UI {

/// Shows a localized string in the Text on its object: the entry `entryKey` of the string table
/// `tableName` in the selected locale, with the string's named variables filled in ("Sound {OnOff}"
/// with OnOff = "ON" shows "Sound ON"). It refreshes when it comes into play, when the selected
/// locale changes and on RefreshString(). A table not loaded yet is loaded first (the text changes
/// at the start of the next frame); a missing table or entry shows the entry key;
/// without a table name the text is left alone.
class LocalizeStringEvent : public Component {
public:
    std::string tableName;
    std::string entryKey;

    LocalizeStringEvent() = default;
    /// A copy shows the same string and variables; it listens to the locale once it comes into play.
    LocalizeStringEvent(const LocalizeStringEvent& other)
        : Component(other), tableName(other.tableName), entryKey(other.entryKey), _string(other._string) {}

    static void Fields(FieldList<LocalizeStringEvent> f) {
        f("tableName", &LocalizeStringEvent::tableName);
        f("entryKey", &LocalizeStringEvent::entryKey);
    }

    /// The string shown, with its variables. Made anew (without variables) when the table or the
    /// key fields no longer name its entry.
    LocalizedString& StringReference();
    /// Shows the string again with its variables as they are now.
    void RefreshString();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const StringTable* table);

    LocalizedString _string;
    int _localeListener = 0;  // 0: not listening
};

}  // namespace Engine::UI
