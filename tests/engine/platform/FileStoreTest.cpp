/*
 * Exercises reading and atomic writing against real files in a temporary folder. Reads must sort
 * each failure into missing, unreadable or too large. Writes go to a temporary file beside the
 * target, which a rename then puts in place, so the tests list the folder afterwards to catch
 * leftovers. The last test covers the cleanup of temporaries that an interrupted write would leave
 * behind.
 */
#include "engine/platform/FileStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

using Engine::Testing::TempFolder;

using Engine::FileStore;

TEST(FileStore, ReadTellsMissingFromUnreadableFromTooLarge) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "plain.json", "{}");
    std::filesystem::create_directory(temp / "folder.json");
    TempFolder::WriteFile(temp / "file", "x");
    // Sparse: 64 MiB on paper, nothing on the disk; being over the limit it must not be read.
    std::filesystem::path huge = temp / "huge.json";
    TempFolder::WriteFile(huge, "");
    std::filesystem::resize_file(huge, 64u << 20);
    // Special files must neither block the open (a pipe without a writer would, for ever) nor be read.
    ASSERT_EQ(mkfifo((temp / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp / "device.json");

    struct Case {
        std::filesystem::path path;
        FileStore::ReadStatus status;
    };
    // A path that runs through a plain file counts as missing, just like an absent name, while a
    // folder, pipe or device exists but is unreadable.
    for (const Case& c : {Case{temp / "plain.json", FileStore::ReadStatus::Ok},
                          Case{temp / "absent.json", FileStore::ReadStatus::Missing},
                          Case{temp / "file/below-a-file.json", FileStore::ReadStatus::Missing},
                          Case{temp / "folder.json", FileStore::ReadStatus::Unreadable},
                          Case{temp / "pipe.json", FileStore::ReadStatus::Unreadable},
                          Case{temp / "device.json", FileStore::ReadStatus::Unreadable},
                          Case{huge, FileStore::ReadStatus::TooLarge}}) {
        SCOPED_TRACE(c.path.string());
        FileStore::ReadResult result = FileStore::ReadText(c.path);
        EXPECT_EQ(result.Status, c.status);
        // Text and error exclude each other: success carries no message and failure carries no
        // partial text.
        if (result.Ok()) {
            EXPECT_EQ(result.Text, "{}");
            EXPECT_TRUE(result.Error.empty());
        } else {
            EXPECT_TRUE(result.Text.empty());
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix and leaves the system's own wording open.
            EXPECT_EQ(result.Error.rfind("cannot read " + c.path.string() + ": ", 0), 0u) << result.Error;
        }
    }
}

TEST(FileStore, SizeLimitIsInclusive) {
    TempFolder temp;
    // Exactly at the limit is still read and one byte more is refused. The last check passes its
    // own limit of 10, which replaces the default.
    std::string atLimit(FileStore::DefaultMaxBytes, ' ');
    TempFolder::WriteFile(temp / "at.json", atLimit);
    TempFolder::WriteFile(temp / "over.json", atLimit + " ");
    EXPECT_EQ(FileStore::ReadText(temp / "at.json").Text.size(), FileStore::DefaultMaxBytes);
    EXPECT_EQ(FileStore::ReadText(temp / "over.json").Status, FileStore::ReadStatus::TooLarge);
    EXPECT_EQ(FileStore::ReadText(temp / "at.json", 10).Status, FileStore::ReadStatus::TooLarge);
}

TEST(FileStore, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder temp;
    std::filesystem::path path = temp / "savegame.json";
    // The first text is the longer one, so overwriting in place without truncating would leave its
    // tail behind "second".
    ASSERT_TRUE(FileStore::WriteTextAtomic(path, "first, and longer than the second").Ok());
    ASSERT_TRUE(FileStore::WriteTextAtomic(path, "second").Ok());
    EXPECT_EQ(TempFolder::ReadFile(path), "second");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"savegame.json"});
}

TEST(FileStore, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempFolder temp;
    std::filesystem::path path = temp / "savegame.json";
    ASSERT_TRUE(FileStore::WriteTextAtomic(path, "old").Ok());
    // A folder in place of the target: everything up to the rename works, the rename fails.
    std::filesystem::path folder = temp / "taken.json";
    std::filesystem::create_directory(folder);
    TempFolder::WriteFile(folder / "inside", "x");

    FileStore::WriteResult result = FileStore::WriteTextAtomic(folder, "new");

    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error.rfind("cannot write " + folder.string() + ": ", 0), 0u) << result.Error;
    // The failed rename must also remove its temporary file; otherwise a third entry would show up
    // here.
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"savegame.json", "taken.json"}));
    EXPECT_EQ(TempFolder::ReadFile(path), "old");
}

TEST(FileStore, WriteIntoAMissingFolderFailsWithAMessage) {
    TempFolder temp;
    FileStore::WriteResult result = FileStore::WriteTextAtomic(temp / "gone/savegame.json", "x");
    EXPECT_FALSE(result.Ok());
    // The message passes on the system's reason, here the text for ENOENT.
    EXPECT_NE(result.Error.find("No such file or directory"), std::string::npos) << result.Error;
}

TEST(FileStore, RemovesOnlyTheTemporaryFilesOfItsOwnPath) {
    TempFolder temp;
    std::filesystem::path path = temp / "savegame.json";
    ASSERT_TRUE(FileStore::WriteTextAtomic(path, "kept").Ok());
    // A temporary is the full file name, then ".tmp-" and exactly six letters or digits. The names
    // in the next loop each miss by one thing: another suffix, five or seven characters, a hyphen,
    // or another file's name.
    for (const char* name : {"savegame.json.tmp-a1B2c3", "savegame.json.tmp-ZZZZZZ"})
        TempFolder::WriteFile(temp / name, "{");
    for (const char* name :
         {"savegame.json.bak", "savegame.json.backup", "savegame.json.tmp-a1B2c", "savegame.json.tmp-a1B2c3d",
          "savegame.json.tmp-a1-2c3", "other.json.tmp-a1B2c3"}) {
        TempFolder::WriteFile(temp / name, "mine");
    }
    // "Folder" has six letters, so the name fits the pattern; it must survive because it is not a
    // regular file.
    std::filesystem::create_directory(temp / "savegame.json.tmp-Folder");

    EXPECT_EQ(FileStore::RemoveStaleTemporaries(path), 2);
    // Comparing the whole listing shows that nothing besides the two matching files went away.
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{
                                  "other.json.tmp-a1B2c3", "savegame.json", "savegame.json.backup",
                                  "savegame.json.bak", "savegame.json.tmp-Folder", "savegame.json.tmp-a1-2c3",
                                  "savegame.json.tmp-a1B2c", "savegame.json.tmp-a1B2c3d"}));
    EXPECT_EQ(FileStore::RemoveStaleTemporaries(temp / "gone/savegame.json"), 0)
        << "a missing folder is no error";
}
