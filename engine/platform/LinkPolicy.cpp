/*
 * Decides whether an address may be opened, and builds addresses for shipped files. Check filters
 * the characters, splits off the scheme and settles web addresses itself; a file address goes on
 * to CheckFile, which decodes the path, resolves it on disk and compares it with the shipped
 * folder. Each refusal returns a Verdict with its reason at once, so later steps can rely on what
 * earlier ones established. ShippedFileUrl only encodes a path and judges nothing.
 */
#include "engine/platform/LinkPolicy.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

namespace Engine {
namespace {

LinkPolicy::Verdict Refused(std::string reason) {
    return {false, std::move(reason)};
}

// The cast matters: std::isalnum is undefined for a negative char, which a byte from 0x80 up can
// be.
bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

/// The lower-cased scheme, or none when the address does not start with one ("pages/a.html",
/// "/tmp/a.html", "C:" counts as a scheme and is refused as one).
std::optional<std::string> SchemeOf(std::string_view address) {
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    if (!std::isalpha(static_cast<unsigned char>(address[0]))) return std::nullopt;
    std::string scheme;
    for (char c : address.substr(0, colon)) {
        // A colon further on does not make a scheme: in "pages/a.html?x:1" the slash comes first
        // and ends the search with none.
        if (!IsSchemeChar(c)) return std::nullopt;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Percent-decoded text; none for a broken escape or an encoded NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Two digits must follow the percent sign: "%4" has size 2, so 0 + 2 >= 2 refuses it.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        // A NUL is refused because the system's file calls would take it as the end of the path.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        // "%2E" gives 2 * 16 + 14 = 46, a dot.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// Compares whole path elements rather than text, so "/game/data2/a" is not inside "/game/data".
// The folder itself does not count as inside, since no element of the file is left over.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

LinkPolicy::Verdict LinkPolicy::Check(std::string_view address) const {
    if (address.empty()) return Refused("an empty address");
    // Without the cast, bytes from 0x80 up could be negative and would pass for control
    // characters.
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return Refused("spaces or control characters in the address");
    std::optional<std::string> scheme = SchemeOf(address);
    if (!scheme) return Refused("no scheme: a path is not an address");
    // Lower-casing keeps the length, so size() + 1 steps just past the colon even for "HTTPS:".
    std::string_view rest = address.substr(scheme->size() + 1);
    if (*scheme == "http" || *scheme == "https") {
        if (!rest.starts_with("//")) return Refused("a web address without a host");
        // For "//a/b" the slash is found at 3, giving a host of length 1. When nothing is found,
        // npos - 2 is still longer than the text and substr takes the rest.
        std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty()) return Refused("a web address without a host");
        return {true, {}};
    }
    if (*scheme == "file") return CheckFile(address);
    return Refused("the scheme \"" + *scheme + "\" is not opened");
}

LinkPolicy::Verdict LinkPolicy::CheckFile(std::string_view address) const {
    std::string_view rest = address.substr(std::string_view("file:").size());
    if (!rest.starts_with("//")) return Refused("a file address must be file:///<absolute path>");
    rest.remove_prefix(2);
    size_t pathStart = rest.find('/');
    if (pathStart == std::string_view::npos) return Refused("a file address without a path");
    std::string_view host = rest.substr(0, pathStart);
    if (!host.empty() && host != "localhost") return Refused("a file address on another host");
    // The query and fragment are cut off before decoding, so an encoded "%23" stays part of the
    // file name: "/a.html#top" yields "/a.html".
    std::string_view encodedPath = rest.substr(pathStart, rest.find_first_of("?#", pathStart) - pathStart);
    std::optional<std::string> path = PercentDecoded(encodedPath);
    if (!path) return Refused("a broken percent escape in the path");
    const std::filesystem::path requested(*path);
    // This runs after decoding, to catch "%2e%2e" as well, and before canonical(), which would
    // resolve the ".." away.
    for (const auto& segment : requested) {
        if (segment == "..") return Refused("\"..\" in the path");
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(requested, error);
    if (error) return Refused("no such file");
    // The folder is resolved too; otherwise a symbolic link in its own path would make its files
    // look as if they were outside.
    const std::filesystem::path folder = std::filesystem::canonical(_shippedFolder, error);
    if (error) return Refused("the game's own folder cannot be found");
    // canonical() has followed every symbolic link, so a link that leads out ends up outside.
    if (!IsInside(file, folder)) return Refused("a file outside the game's own folder");
    if (!std::filesystem::is_regular_file(file, error)) return Refused("not a file");
    return {true, {}};
}

std::string LinkPolicy::ShippedFileUrl(std::string_view relativePath) const {
    // Not normalised: a ".." stays in the address, so the check refuses it instead of opening a
    // page beside the folder.
    const std::string path =
        (std::filesystem::absolute(_shippedFolder) / std::filesystem::path(relativePath)).string();
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The unsigned type keeps c >> 4 within 0 to 15, so it can index Hex. Bytes are encoded
    // singly: a space (0x20) becomes "%20".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

}  // namespace Engine
