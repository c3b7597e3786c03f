#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class Platform;
}  // namespace Engine

namespace Kestrane {

/// The pages the menus' link buttons open, by name (Common::URL_HOMEPAGE, ...): configuration data
/// in "links.json" of the read-only folder, an object of name -> address, e.g.
///   {"homepage": "pages/index.html", "privacy": "pages/privacy.html", "music": "https://..."}
/// An address with a scheme (https://...) stands as it is; one without names a page shipped in the
/// read-only folder and becomes its file address. Opening goes through Platform::OpenURL, which
/// refuses anything but web pages and the game's own files.
class LinkTargets {
public:
    /// Reads the table; a missing or broken file is reported and leaves it empty.
    explicit LinkTargets(Engine::Platform& platform);

    /// The address of the named link; empty when the table has none.
    std::string Address(std::string_view name) const;
    /// Opens the named link; false (and reported) when it is unknown, refused or cannot be opened.
    bool Open(std::string_view name) const;

    /// Reads the table and opens the named link: what a link button does.
    static bool Open(Engine::Platform& platform, std::string_view name) {
        return LinkTargets(platform).Open(name);
    }

private:
    Engine::Platform& _platform;
    std::map<std::string, std::string, std::less<>> _addresses;
};

}  // namespace Kestrane
