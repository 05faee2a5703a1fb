// Atomic writes, corrupt copies and what interrupted writes leave behind, in a data folder where
// someone may have planted links.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/AtomicFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Plants links under names a write or a corrupt copy might pick, all leading to one file outside.
// If a link were followed, that file's text would change.
TEST(AtomicFile, ALinkPlantedWhereTemporariesOrCopiesUsedToGoIsNeverFollowed) {
    TempFolder data;
    const std::string victim = data.Write("elsewhere/victim.txt", "precious");
    const std::string file = data.Write("prefs.json", "{broken");
    for (const char* planted : {".tmp", ".corrupt", ".tmp-000000"}) fs::create_symlink(victim, file + planted);

    // Has to come before the write, which replaces the broken text. The name ending in .corrupt is
    // taken by a link, so the copy gets the next one, .corrupt.1.
    const std::string copy = KeepCorruptCopy(file);
    ASSERT_TRUE(WriteTextFileAtomic(file, R"({"a":1})"));

    EXPECT_EQ(data.Read("elsewhere/victim.txt"), "precious");
    EXPECT_EQ(copy, file + ".corrupt.1");
    EXPECT_EQ(data.Read("prefs.json.corrupt.1"), "{broken");
    // is_symlink looks at the path itself and not at what it leads to, so this shows that a real
    // file was made.
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_TRUE(fs::is_symlink(file + ".corrupt"));
    EXPECT_EQ(data.Read("prefs.json"), R"({"a":1})");
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST(AtomicFile, EveryCorruptCopyIsKeptUnderANumberOfItsOwn) {
    TempFolder data;
    const std::string file = data.Path("session.json");
    std::vector<std::string> copies;
    for (const char* text : {"first", "second", "third"}) {
        data.Write("session.json", text);
        copies.push_back(KeepCorruptCopy(file));
    }
    EXPECT_EQ(copies, (std::vector<std::string>{file + ".corrupt", file + ".corrupt.1", file + ".corrupt.2"}));
    EXPECT_EQ(data.Read("session.json.corrupt"), "first");
    EXPECT_EQ(data.Read("session.json.corrupt.1"), "second");
    EXPECT_EQ(data.Read("session.json.corrupt.2"), "third");
    // With no file to copy, the result is an empty path.
    EXPECT_EQ(KeepCorruptCopy(data.Path("absent.json")), "");
}

TEST(AtomicFile, OnlyWhatInterruptedWritesLeftIsCleanedUp) {
    TempFolder data;
    // These names end in .tmp- or .write-probe- and exactly six letters or digits.
    const std::vector<std::string> stale = {"prefs.json.tmp-a1B2c3", "session.json.tmp-XXXXXX", ".write-probe-Zz9yY8"};
    // Near misses: four characters after the dash, seven, no name before .tmp-, or no dash at all.
    const std::vector<std::string> kept = {"prefs.json", "session.json.corrupt", "notes.tmp-keep", "x.tmp-abcdefg",
                                           ".tmp-abcdef", "session.json.tmp"};
    for (const std::string& name : stale) data.Write(name, "partial");
    for (const std::string& name : kept) data.Write(name, "mine");
    const std::string outside = data.Write("elsewhere/target", "precious");
    fs::create_symlink(outside, data.Path("analytics.jsonl.tmp-q1w2e3"));
    fs::create_directory(data.Path("cache.tmp-123456"));

    // Counts the three stale files and the planted link, which is removed without touching its
    // target. The directory is left alone although its name fits.
    EXPECT_EQ(RemoveStaleTemporaries(data.Path()), 4);
    for (const std::string& name : stale) EXPECT_FALSE(data.Exists(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(data.Read(name), "mine") << name;
    EXPECT_FALSE(fs::is_symlink(data.Path("analytics.jsonl.tmp-q1w2e3")));
    EXPECT_EQ(data.Read("elsewhere/target"), "precious");
    EXPECT_TRUE(fs::is_directory(data.Path("cache.tmp-123456")));
}

TEST(AtomicFile, AWriteLeavesNoTemporaryBehind) {
    TempFolder data;
    const std::string file = data.Path("prefs.json");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WriteTextFileAtomic(file, std::to_string(i)));
    EXPECT_EQ(data.Read("prefs.json"), "2");
    int entries = 0;
    // The iterator leaves out the dot entries, so a count of 1 means that prefs.json is alone in
    // the folder.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace engine::testing
