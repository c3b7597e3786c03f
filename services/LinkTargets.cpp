/*
 * Turns link names into addresses and opens them. The constructor fills the table once, and the
 * const lookups only read it. A change to the file therefore shows only in an object made
 * afterwards.
 */
#include "services/LinkTargets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"

namespace Kestrane {
namespace {

constexpr const char* FileName = "links.json";

bool HasScheme(std::string_view address) {
    size_t colon = address.find(':');
    size_t slash = address.find('/');
    return colon != std::string_view::npos && colon > 0 && (slash == std::string_view::npos || colon < slash);
}

}  // namespace

LinkTargets::LinkTargets(Engine::Platform& platform) : _platform(platform) {
    const std::string path = platform.Folders().ReadOnlyFolder() + "/" + FileName;
    std::ifstream in(path);
    if (!in) {
        platform.CrashReporter().RecordError("cannot read " + path, "", "LinkTargets");
        return;
    }
    try {
        const nlohmann::json table = nlohmann::json::parse(in);
        for (auto& [name, address] : table.items()) {
            // Values of other types are skipped, so their names count as unknown.
            if (address.is_string()) _addresses[name] = address.get<std::string>();
        }
    } catch (const std::exception& error) {
        platform.CrashReporter().RecordException(error, "LinkTargets " + path);
        // Leaves no half-filled table behind.
        _addresses.clear();
    }
}

std::string LinkTargets::Address(std::string_view name) const {
    auto found = _addresses.find(name);
    if (found == _addresses.end()) return {};
    const std::string& address = found->second;
    return HasScheme(address) ? address : _platform.Links().ShippedFileUrl(address);
}

bool LinkTargets::Open(std::string_view name) const {
    std::string address = Address(name);
    if (address.empty()) {
        _platform.CrashReporter().RecordError(
            "no address for the link \"" + std::string(name) + "\" in " + FileName, "", "OpenURL");
        return false;
    }
    return _platform.OpenURL(address);
}

}  // namespace Kestrane
