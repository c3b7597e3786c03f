#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/StringTable.h"
#include "engine/platform/StringTableLoad.h"
#include "game/SceneSingleton.h"

namespace Kestrane::Localization {

/// A string table of the selected locale, loaded asynchronously when the manager is created. Until
/// it has loaded (or when it failed), random texts are empty and looked-up keys come back as
/// themselves. Missing keys and broken tables never stop the game: they are reported to the
/// crash-reporting service and the key is shown.
class LocalizationBase : public Engine::Component {
public:
    /// Every value of the loaded table, in the table's order; empty until it has loaded.
    std::vector<std::string> TextStrings;
    /// The loaded table, or null.
    std::shared_ptr<const Engine::StringTable> Table;

    /// Keeps the loaded table and its values; a failed load is reported and leaves both empty.
    virtual void LoadingCompleted(const Engine::StringTableLoad& handle);
    /// A random value of the table, drawn from the engine's range 0 .. count - 1 exclusive (the
    /// last of two or more values never comes up); empty before the table has loaded.
    virtual std::string GetRandomText();
    /// The value for the key; the key itself before loading, or when the table lacks it (then
    /// reported, once per key).
    virtual std::string GetLocalizedString(const std::string& lookupString);

protected:
    /// Asks the package for the table in the selected locale; LoadingCompleted runs on the main
    /// thread when it is there, unless this manager has gone by then.
    void LoadLocalizationTable(const std::string& tableName);

private:
    void Report(std::string_view message, std::string_view where);

    std::set<std::string> _reportedKeys;
};

/// The managers' shared creation: one live manager of each kind (a second removes its own object),
/// reached through Instance(), loading its table (if it has one) when it wakes. Not kept across
/// scene loads: each load of the game scene brings its own managers and loads their tables again.
template <class Manager>
class LocalizationManagerBase : public LocalizationBase, public SceneSingleton<Manager> {
public:
    void Awake() override {
        if (!this->ClaimInstance()) return;
        if constexpr (!Manager::TableName.empty()) LoadLocalizationTable(std::string(Manager::TableName));
    }
};

}  // namespace Kestrane::Localization
