// Stored records as compact JSON, read back leniently.
#include <gtest/gtest.h>

#include "engine/data/JsonRecord.h"

namespace engine::testing {
namespace {

// Every default is true, so a false after reading can only have come from the text.
struct SettingsRecord {
    bool _soundOn = true;
    bool _musicOn = true;
    bool _notificationsOn = true;
    static void Reflect(Fields<SettingsRecord>& f) {
        f("_soundOn", &SettingsRecord::_soundOn)("_musicOn", &SettingsRecord::_musicOn);
        f("_notificationsOn", &SettingsRecord::_notificationsOn);
    }
};

// Holds a record inside a record, to show that writing and reading go down into nested fields.
struct Session {
    int LaunchedCount = 0;
    SettingsRecord Settings;
    static void Reflect(Fields<Session>& f) { f("LaunchedCount", &Session::LaunchedCount)("Settings", &Session::Settings); }
};

// The defaults are neither empty nor zero, so a field left alone can be told from one that was
// cleared.
struct History {
    std::string Name = "none";
    std::vector<int> Scores{5, 6};
    int Level = 1;
    static void Reflect(Fields<History>& f) { f("Name", &History::Name)("Scores", &History::Scores)("Level", &History::Level); }
};

TEST(JsonRecord, ARecordIsWrittenWithoutWhitespaceInDeclaredOrder) {
    Session session;
    session.LaunchedCount = 1;
    // Alphabetical order would put _musicOn before _soundOn; the expected text follows the order
    // of the calls in Reflect instead.
    EXPECT_EQ(ToCompactJson(session), R"({"LaunchedCount":1,"Settings":{"_soundOn":true,"_musicOn":true,"_notificationsOn":true}})");
}

TEST(JsonRecord, ARecordRoundTrips) {
    History written;
    written.Name = "Ann \"the\" Best";
    written.Scores = {1, 2, 3};
    written.Level = 12;
    History read;
    std::string error;
    // The record read into starts with "none", {5, 6} and 1, all different from what was written,
    // so each match below proves that the field was read.
    ASSERT_TRUE(ReadJsonInto(ToCompactJson(written), read, "session.json", &error)) << error;
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.Scores, written.Scores);
    EXPECT_EQ(read.Level, written.Level);
}

TEST(JsonRecord, ReadingKeepsAbsentFieldsAndIgnoresUnknownMembers) {
    Session session;
    session.LaunchedCount = 4;
    std::string error;
    // The nested object is merged, not replaced: it names only _musicOn, so _soundOn keeps its
    // default. The two unknown members, one at each level, do not make the result false.
    EXPECT_TRUE(ReadJsonInto(R"({"Settings": {"_musicOn": false, "_vibrationOn": true}, "Future": [1]})", session, "session.json", &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(session.LaunchedCount, 4);
    EXPECT_TRUE(session.Settings._soundOn);
    EXPECT_FALSE(session.Settings._musicOn);
}

TEST(JsonRecord, AMemberOfTheWrongTypeIsSkippedWholeAndTheRestAreRead) {
    History history;
    std::string error;
    // False means that something was skipped, not that nothing was read: Level still becomes 20
    // although two members before it are bad.
    EXPECT_FALSE(ReadJsonInto(R"({"Name": 3, "Scores": [7, "eight", 9], "Level": 20})", history, "session.json", &error));
    EXPECT_EQ(history.Name, "none");
    EXPECT_EQ(history.Scores, (std::vector<int>{5, 6}));  // not half-overwritten
    EXPECT_EQ(history.Level, 20);
    EXPECT_NE(error.find("session.json: Name: expected a text"), std::string::npos) << error;
    // Both problems are gathered in the one error string, so reading goes on after the first.
    EXPECT_NE(error.find("session.json: Scores[1]: expected a whole number"), std::string::npos) << error;
}

TEST(JsonRecord, TextThatIsNotAJsonObjectLeavesTheRecordUntouched) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    for (const Case& c : {Case{R"({"Level": 3,)", "session.json: invalid JSON: parse error at line 1"},
                          Case{"[1, 2]", "session.json: expected an object, found a list"}}) {
        SCOPED_TRACE(c.text);
        History history;
        std::string error;
        EXPECT_FALSE(ReadJsonInto(c.text, history, "session.json", &error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // In the first case a good Level of 3 comes before the syntax error. It must not arrive,
        // so no field is set until the whole text has parsed.
        EXPECT_EQ(history.Level, 1);
    }
}

} // namespace
} // namespace engine::testing
