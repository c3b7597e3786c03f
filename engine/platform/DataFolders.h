#pragma once

#include <string>

namespace Engine {

/// The two data folders of the application: the persistent one (user files, local service sinks)
/// and the read-only one (the installed assets/ directory). Both are returned without a trailing
/// separator, so callers append "/name.json". Lives as long as the application; copyable.
class DataFolders {
public:
    /// readOnlyFolder: the installed assets/ directory, given by the application.
    /// persistentOverride: a folder to use instead of the platform's pref path (tests, portable
    /// installs); empty means the pref path of organisation and application "Kestrane".
    /// The persistent folder is created if missing; a failure is logged and the path kept, so the
    /// later file writes fail and are reported where they happen.
    explicit DataFolders(std::string readOnlyFolder, std::string persistentOverride = {});

    const std::string& PersistentFolder() const { return _persistent; }
    const std::string& ReadOnlyFolder() const { return _readOnly; }
    /// Where the player's own pictures go, with the application's folder in it: on Linux
    /// $XDG_PICTURES_DIR/Kestrane, else ~/Pictures/Kestrane (empty when neither is known). Not
    /// created here.
    static std::string PicturesFolder();

private:
    static std::string PrefPath();
    static std::string WithoutTrailingSeparator(std::string path);
    static void CreateIfMissing(const std::string& folder);

    std::string _persistent;
    std::string _readOnly;
};

}  // namespace Engine
