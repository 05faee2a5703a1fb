// The preference store and atomic file writes.
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PrefStore.h"
#include "support/TempFolder.h"
#include "support/UnreadableFile.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

class PrefFiles : public ::testing::Test {
protected:
    TempFolder folder;  // the data folder
    // Initialised from `folder`, which must therefore stay declared before it.
    std::string file = folder.Path("prefs.json");
};

TEST_F(PrefFiles, ValuesRoundTripThroughAFlatJsonObject) {
    PrefStore written;
    written.Open(file);
    written.SetInt("PREF_LEVEL", 7);
    written.SetInt("negative", -3);
    written.SetString("name", "Zoë \"Z\"");
    written.Flush();

    // Read with the general JSON parser and not with a second store, so the file format itself is
    // checked and not just that the store understands its own output.
    Json json = ParseJson(*ReadTextFile(file), file);
    ASSERT_TRUE(json.is_object());
    for (auto it = json.begin(); it != json.end(); ++it)
        EXPECT_TRUE(it->is_number_integer() || it->is_string()) << it.key();
    EXPECT_EQ(json.size(), 3u);

    PrefStore read;
    read.Open(file);
    EXPECT_EQ(read.GetInt("PREF_LEVEL"), 7);
    EXPECT_EQ(read.GetInt("negative"), -3);
    EXPECT_EQ(read.GetString("name"), "Zoë \"Z\"");
    // Without a default argument an absent key reads as 0, or as an empty text for GetString.
    EXPECT_EQ(read.GetInt("absent"), 0);
    EXPECT_EQ(read.GetString("absent"), "");
    EXPECT_EQ(read.GetInt("name"), 0);  // a text is not an integer
}

TEST_F(PrefFiles, ACorruptFileIsReportedKeptAsideBeforeTheFirstWriteAndThenReplacedBySoundJson) {
    struct Case {
        const char* title;
        std::string text;
        int level;  // PREF_LEVEL as read; -1: absent
    };
    // Only the third case keeps its level: the file is a sound object, so the one value that is
    // neither whole number nor text is dropped and the 3 stays. 4294967297 is 2^32 + 1 and would
    // become 1 if cut to 32 bits; it has to count as absent. 1e400 is beyond even a double.
    for (const Case& c : {Case{"not JSON", "{\"PREF_LEVEL\": 3,,", -1}, Case{"not an object", "[1, 2]", -1},
                          Case{"a value of neither kind", R"({"PREF_LEVEL": 3, "volume": 0.5})", 3},
                          Case{"a whole number beyond an int", R"({"PREF_LEVEL": 4294967297, "b": 2})", -1},
                          Case{"a number beyond every float", R"({"PREF_LEVEL": 1e400})", -1},
                          Case{"nested too deep", "{\"PREF_LEVEL\": " + std::string(150, '[') + std::string(150, ']') + "}", -1}}) {
        SCOPED_TRACE(c.title);
        folder.Write("prefs.json", c.text);
        // Clears the copy left by the previous case, which would otherwise fail the check below
        // that none exists yet.
        std::filesystem::remove(file + ".corrupt");
        LogCapture log;
        PrefStore store;
        store.Open(file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file)) << c.title;
        EXPECT_EQ(*ReadTextFile(file), c.text);  // nothing written yet
        // Opening only reports. The copy is put aside by the first flush that has a change to
        // write.
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));

        store.SetInt("PREF_SOUND", 1);
        store.Flush();
        // The copy must equal the original text byte for byte, including the parts the store could
        // not use.
        EXPECT_EQ(ReadTextFile(file + ".corrupt"), std::optional<std::string>(c.text));
        PrefStore reread;
        reread.Open(file);
        EXPECT_EQ(reread.GetInt("PREF_SOUND"), 1);
        // The default of -1 stands for absent. For the third case this also shows that the
        // salvaged 3 was written to the new file along with PREF_SOUND.
        EXPECT_EQ(reread.GetInt("PREF_LEVEL", -1), c.level);
        EXPECT_TRUE(ParseJson(*ReadTextFile(file), file).is_object());
    }
}

TEST_F(PrefFiles, AFileThatExistsButCannotBeReadIsReportedAndNotWrittenOver) {
    for (const UnreadableFile& kind : UnreadableFiles()) {
        SCOPED_TRACE(kind.name);
        // Some kinds do not hinder root, so the test has nothing to check for them when run as
        // root.
        if (!Applies(kind)) {
            std::cout << "[ SKIPPED  ] " << kind.name << ": root reads it anyway\n";
            continue;
        }
        TempFolder data;
        const std::string path = data.Path("prefs.json");
        kind.make(path);
        // The content cannot be read for comparison, so the state of the path is compared before
        // and after through its fingerprint.
        const std::string before = Fingerprint(path);
        LogCapture log;
        PrefStore store;
        store.Open(path);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        store.SetInt("pref_level", 4);
        // Unlike a corrupt file, whose text can be copied aside first, this one cannot be saved,
        // so the flush has to leave it alone.
        store.Flush();
        EXPECT_EQ(store.GetInt("pref_level"), 4);  // kept in memory
        EXPECT_EQ(Fingerprint(path), before);
    }
}

TEST_F(PrefFiles, TheWorldFlushesPreferencesChangedDuringAFrameAtTheEndOfThatFrame) {
    // Changes a preference in every frame, with the frame number as its value, so the file shows
    // which frame was flushed last.
    class SetsAPref : public Component {
    public:
        void PostUpdate() override { World::Current().prefs().SetInt("frame", gameObject()->world().time().frameCount); }
    };
    TestWorld world;
    world.prefs().Open(file);
    world.CreateObject("setter")->AddComponent<SetsAPref>();
    // Nothing in this test calls Flush; the value can reach the file only through the world's own
    // frame.
    world.Frames(1);
    PrefStore read;
    read.Open(file);
    EXPECT_EQ(read.GetInt("frame"), 1);
    world.Frames(1);
    // Opening the same store again reads the file afresh, so the 1 from the first frame gives way
    // to 2.
    read.Open(file);
    EXPECT_EQ(read.GetInt("frame"), 2);
}

TEST_F(PrefFiles, AStoreThatMayNotWriteReadsTheFileAndKeepsChangesInMemoryOnly) {
    folder.Write("prefs.json", R"({"pref_level": 4})");
    PrefStore store;
    // The second argument says whether the store may write.
    store.Open(file, false);
    EXPECT_EQ(store.GetInt("pref_level"), 4);
    store.SetInt("pref_level", 5);
    LogCapture log;
    store.Flush();
    EXPECT_EQ(store.GetInt("pref_level"), 5);
    // A flush clears the dirty state even though nothing was written, and it logs no error: not
    // writing is the expected outcome here.
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(*ReadTextFile(file), R"({"pref_level": 4})");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(AtomicFile, AFolderIsWritableWhenAFileCanBeCreatedInItAndTheProbeLeavesNothingBehind) {
    TempFolder folder;
    folder.Write("blocker", "a file where a folder should be");
    std::string error;
    EXPECT_TRUE(FolderWritable(folder.Path(), &error)) << error;
    // Counts the entries left in the folder; a probe file that was not removed would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "only the blocker";
    EXPECT_FALSE(FolderWritable(folder.Path("blocker"), &error));
    // The system's own text for a path that is a file where a folder is needed.
    EXPECT_EQ(error, "Not a directory");
    // A folder that exists and takes no new files, whoever runs the test (even root).
    EXPECT_FALSE(FolderWritable("/proc/self", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, AWriteKilledAtAnyMomentLeavesTheOldContentOrTheNewNeverATornFile) {
    TempFolder folder;
    std::string file = folder.Path("data/big.txt");
    // 2 << 20 is 2,097,152 bytes, large enough that a kill has a fair chance of landing in the
    // middle of a write. The two texts have the same length but different letters, so a mixture
    // would show in the comparison even if the size were right.
    const std::string a(2 << 20, 'a'), b(2 << 20, 'b');
    ASSERT_TRUE(WriteTextFileAtomic(file, a));
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes b, a, b and so on without end. It never leaves the loop, so it
            // cannot go on to run the rest of the tests as a second process.
            for (int i = 0;; ++i) WriteTextFileAtomic(file, i % 2 ? a : b);
        }
        // The delay grows from 2 ms in round 0 to 23 ms in round 7, so the kills fall at different
        // points of the writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + 3 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms that the child was ended by a signal and did not exit by itself. Once waitpid
        // has returned, nothing is writing any more and the file can be judged.
        EXPECT_TRUE(WIFSIGNALED(status));
        std::optional<std::string> text = ReadTextFile(file);
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << ": " << text->size() << " bytes";
    }
}

TEST(AtomicFile, AFailedWriteReportsTheFileAndLeavesTheOldOneUntouched) {
    TempFolder folder;
    folder.Write("blocker", "a file where a folder should be");
    std::string error;
    // The path leads through a regular file, so the write fails for every user, root included,
    // without relying on permissions.
    EXPECT_FALSE(WriteTextFileAtomic(folder.Path("blocker/prefs.json"), "{}", &error));
    EXPECT_NE(error.find(folder.Path("blocker/prefs.json")), std::string::npos) << error;
    EXPECT_EQ(*ReadTextFile(folder.Path("blocker")), "a file where a folder should be");
}

} // namespace
} // namespace engine::testing
