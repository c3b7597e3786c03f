/*
 * Checks how DataFolders turns its two folder arguments into paths, creating the persistent folder
 * where needed and falling back to SDL's preference path when no override is given.
 */
#include "engine/platform/DataFolders.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using Engine::Testing::TempFolder;

using Engine::DataFolders;

TEST(DataFolders, OverrideIsCreatedAndReturnedWithoutTrailingSeparator) {
    TempFolder temp;
    std::filesystem::path persistent = temp / "deep/er/save";
    DataFolders folders(temp.String() + "/assets/", persistent.string() + "//");
    EXPECT_EQ(folders.PersistentFolder(), persistent.string());
    EXPECT_EQ(folders.ReadOnlyFolder(), temp.String() + "/assets");
    EXPECT_TRUE(std::filesystem::is_directory(persistent));
}

// Stripping the separator here as elsewhere would leave an empty path.
TEST(DataFolders, RootFolderKeepsItsSeparator) {
    DataFolders folders("/", std::filesystem::temp_directory_path().string());
    EXPECT_EQ(folders.ReadOnlyFolder(), "/");
}

TEST(DataFolders, DefaultIsThePrefPathOfKestrane) {
    // SDL builds the pref path from XDG_DATA_HOME on Linux, so the test does not touch the real one.
    TempFolder temp;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", temp.String().c_str(), 1);

    DataFolders folders(temp.String());

    // Restored before the expectations, so later tests in this process see the original
    // environment, including a variable that was not set at all.
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folders.PersistentFolder(), (temp / "Kestrane/Kestrane").string());
    EXPECT_TRUE(std::filesystem::is_directory(folders.PersistentFolder()));
}
