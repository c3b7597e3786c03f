/*
 * Writes a table entry into the Text beside it. OnEnable subscribes to locale changes and
 * refreshes; a refresh shows a loaded table at once, or starts a load and shows the result from
 * its callback. Both callbacks hold a Ref and check it, since the component may be gone when they
 * run.
 */
#include "engine/ui/LocalizeStringEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

// The key fields are public, so they are compared on each call. Change them before setting
// variables: a mismatch replaces the string and drops those already set.
LocalizedString& LocalizeStringEvent::StringReference() {
    if (_string.TableName() != tableName || _string.EntryKey() != entryKey) {
        _string = LocalizedString(tableName, entryKey);
    }
    return _string;
}

void LocalizeStringEvent::RefreshString() {
    if (tableName.empty() || !runtime().HasPlatform()) return;  // nothing to read (yet)
    Localization& localization = runtime().Platform().Localization();
    if (auto table = localization.LoadedTable(tableName)) {
        Show(table.get());
        return;
    }
    Ref<LocalizeStringEvent> self(this);
    localization.LoadTableAsync(tableName, [self](const StringTableLoad& load) {
        if (!self) return;
        if (!load.Succeeded()) {
            Log::Warning("the label " + self->gameObject().Name() + " shows its key: " + load.Error());
        }
        // Also reached after a failed load, so the label does not keep its old text.
        self->Show(load.Table().get());
    });
}

void LocalizeStringEvent::Show(const StringTable* table) {
    if (auto* text = gameObject().GetComponent<Text>())
        text->text = StringReference().GetLocalizedString(table);
}

void LocalizeStringEvent::OnEnable() {
    if (runtime().HasPlatform() && _localeListener == 0) {
        Ref<LocalizeStringEvent> self(this);
        _localeListener =
            runtime().Platform().Localization().AddSelectedLocaleChanged([self](const std::string&) {
                if (self) self->RefreshString();
            });
    }
    RefreshString();
}

void LocalizeStringEvent::OnDisable() {
    // Covers an enable without a platform too, when nothing was subscribed.
    if (_localeListener == 0) return;
    runtime().Platform().Localization().RemoveSelectedLocaleChanged(_localeListener);
    _localeListener = 0;
}

}  // namespace Engine::UI
