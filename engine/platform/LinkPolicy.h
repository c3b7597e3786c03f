#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Which addresses the game may hand to the system browser: web pages (http, https) and pages
/// shipped with the game (file addresses of files inside the read-only folder). Anything else (other
/// schemes such as javascript: or data:, paths without a scheme, files elsewhere, "..", symbolic
/// links that lead out of the folder, spaces or control characters) is refused.
class LinkPolicy {
public:
    struct Verdict {
        bool allowed = false;
        std::string reason;  // why it was refused; empty when allowed
    };

    /// `shippedFolder`: the only folder whose files may be opened.
    explicit LinkPolicy(std::filesystem::path shippedFolder) : _shippedFolder(std::move(shippedFolder)) {}

    Verdict Check(std::string_view address) const;
    /// The file address of a path inside the shipped folder ("pages/privacy.html"), percent-encoded.
    std::string ShippedFileUrl(std::string_view relativePath) const;

private:
    Verdict CheckFile(std::string_view address) const;

    std::filesystem::path _shippedFolder;
};

}  // namespace Engine
