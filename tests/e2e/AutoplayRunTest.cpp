// The game playing itself, as whole runs of the executable on the shipped content: at fixed seeds
// the bot wins every position of the 15-level cycle within a new player's pace (normal levels in 2
// minutes of game time, boss levels in 3), the stored level ends at 15 and the stored score is what
// the coins gave; the play command does the same without a display; a recorded run, by the bot
// headless or in a window, replays headless to the same dump byte for byte; and a recording cut
// short or edited is refused with an error naming the file and the event.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

namespace engine::testing {
namespace {

using Json = nlohmann::json;

/// A new player's pace: the longest a level may take, seconds of game time.
constexpr double kNormalLevelLimit = 120;
constexpr double kBossLevelLimit = 180;

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

/// One line of the bot's report.
struct LevelLine {
    int level, scene, thrown, hits, bounces, coins, score;
    bool boss, won;
    double seconds;
};

std::vector<LevelLine> LevelLines(const std::string& out) {
    static const std::regex line(
        R"(level (\d+) \((boss, )?scene (\d+), seed \d+\): (won in|not won after) ([0-9.]+) s; thrown (\d+), hits (\d+), bounces (\d+), coins (\d+), score (\d+))");
    std::vector<LevelLine> lines;
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) {
        const std::smatch& g = *m;
        lines.push_back(LevelLine{std::stoi(g[1]), std::stoi(g[3]), std::stoi(g[6]), std::stoi(g[7]), std::stoi(g[8]),
                                  std::stoi(g[9]), std::stoi(g[10]), g[2].matched, g[4] == "won in", std::stod(g[5])});
    }
    return lines;
}

/// The tuning record of the shipped content.
Json Tuning() {
    TempFolder none;
    return Json::parse(none.Read(std::string(TEST_CONTENT_DIR) + "/resources/Config.json"));
}

class AutoplayRun : public ::testing::Test {
protected:
    /// Runs the game on the shipped content with the data folder data, waits for it (five minutes
    /// at most) and returns what it wrote.
    Result Game(std::vector<std::string> args, const std::vector<std::string>& env = {}, const std::string& data = "data") {
        args.insert(args.begin(), {"--content", TEST_CONTENT_DIR, "--data-dir", folder.Path(data)});
        int out = open(folder.Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(folder.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = Spawn(args, err, env, out);
        close(out);
        close(err);
        int code = Wait(pid, 300);
        return Result{code, folder.Read("stdout.txt"), folder.Read("stderr.txt")};
    }
    Json Prefs(const std::string& data = "data") const { return Json::parse(folder.Read(data + "/prefs.json")); }

    TempFolder folder;
};

struct Cycle {
    const char* name;
    std::vector<std::string> args;
    const char* said;  // a part of stderr
};
void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

class WholeCycle : public AutoplayRun, public ::testing::WithParamInterface<Cycle> {};

TEST_P(WholeCycle, TheBotWinsEveryPositionAtANewPlayersPaceAndTheStoredScoreIsWhatTheCoinsGave) {
    Result run = Game(GetParam().args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    const Json tuning = Tuning();
    const std::vector<LevelLine> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 15u) << run.out;
    int coins = 0;
    for (int i = 0; i < 15; ++i) {
        const LevelLine& line = lines[static_cast<size_t>(i)];
        const Json& row = tuning["levelSettings"][i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(line.level, i);
        EXPECT_EQ(line.scene, 1 + i / 5);
        EXPECT_EQ(line.boss, row["bossLevel"].get<bool>());
        EXPECT_TRUE(line.won);
        EXPECT_LE(line.seconds, line.boss ? kBossLevelLimit : kNormalLevelLimit);
        if (!line.boss) {
            EXPECT_EQ(line.thrown, row["bottles"].get<int>());
            EXPECT_EQ(line.hits, row["bottles"].get<int>());
        } else {
            EXPECT_GE(line.thrown, line.hits);
            EXPECT_GE(line.coins, 1) << "the boss bursts into coins";
        }
        coins += line.coins;
    }
    EXPECT_NE(run.out.find("autoplay: 15 levels played, 15 won (100 %)"), std::string::npos) << run.out;

    const Json prefs = Prefs();
    EXPECT_EQ(prefs["pref_level"], 15);
    EXPECT_EQ(prefs["pref_score"], coins * tuning["moneyScore"].get<int>());
    EXPECT_EQ(prefs["pref_score"], lines.back().score);
    EXPECT_TRUE(folder.Exists("data/session.json")) << "the bot's quit saves the session";
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, WholeCycle,
    ::testing::Values(Cycle{"Seed11", {"--headless", "--autoplay", "--levels", "15", "--seed", "11"}, ""},
                      Cycle{"Seed12", {"--headless", "--autoplay", "--levels", "15", "--seed", "12"}, ""},
                      Cycle{"ThePlayCommandWithoutADisplayAtSeed13", {"--seed", "13"},
                            "No display found (DISPLAY is not set): running headless, and the game plays itself for 15 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoplayRun, ABotRunOfThreeLevelsRecordedHeadlessReplaysToTheSameDumpByteForByte) {
    const std::string recording = folder.Path("run.json");
    Result recorded = Game({"--headless", "--autoplay", "--levels", "3", "--seed", "21", "--record", recording, "--dump-state",
                            folder.Path("recorded.json")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_EQ(LevelLines(recorded.out).size(), 3u) << recorded.out;
    EXPECT_NE(recorded.err.find("replay it with: "), std::string::npos) << recorded.err;

    // The recording brings its seed: the replay needs only the file.
    Result replayed = Game({"--headless", "--input", recording, "--dump-state", folder.Path("replayed.json")}, {}, "replay");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_TRUE(LevelLines(replayed.out).empty()) << "no bot plays the replay";
    EXPECT_EQ(folder.Read("replayed.json"), folder.Read("recorded.json"));
    EXPECT_EQ(Prefs("replay"), Prefs());
    EXPECT_EQ(Prefs("replay")["pref_level"], 3);
}

TEST_F(AutoplayRun, ABotRunRecordedInAWindowReplaysHeadlessToTheSameDumpByteForByte) {
    VirtualDisplay display;
    const std::string recording = folder.Path("run.json");
    Result window = Game({"--autoplay", "--levels", "1", "--seed", "31", "--record", recording, "--dump-state", folder.Path("window.json")},
                         display.Env());
    ASSERT_EQ(window.exitCode, 0) << window.err;
    EXPECT_NE(window.err.find("on SDL's x11 driver"), std::string::npos) << "a real window";
    ASSERT_EQ(LevelLines(window.out).size(), 1u) << window.out;
    const std::string text = folder.Read("run.json");
    EXPECT_NE(text.find(R"({"frame":1,"screen":[540,960]})"), std::string::npos) << "the window's screen";
    EXPECT_NE(text.find(R"("dt":)"), std::string::npos) << "frames at the wall clock's deltas";

    Result replayed = Game({"--headless", "--input", recording, "--dump-state", folder.Path("replayed.json")}, {}, "replay");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(folder.Read("replayed.json"), folder.Read("window.json"));
}

/// A change to a recording, and the error its replay must end with (after "<file>: ").
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& text);
    std::string (*said)(const std::string& text);
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

/// The index of the entry that starts at position at (one entry a line, the first after "[").
size_t EntryAt(const std::string& text, size_t at) { return static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')); }

class DamagedRecording : public AutoplayRun, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecording, EndsTheReplayWithAnErrorNamingTheFileAndTheEvent) {
    const std::string recording = folder.Path("run.json");
    ASSERT_EQ(Game({"--headless", "--autoplay", "--levels", "1", "--seed", "41", "--record", recording}).exitCode, 0);
    const std::string text = folder.Read("run.json");
    folder.Write("run.json", GetParam().apply(text));

    Result replayed = Game({"--headless", "--input", recording}, {}, "replay");
    EXPECT_EQ(replayed.exitCode, 1);
    EXPECT_NE(replayed.err.find("[error] " + recording + ": " + GetParam().said(text)), std::string::npos) << replayed.err;
    EXPECT_FALSE(folder.Exists("replay/prefs.json")) << "nothing was played";
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecording,
    ::testing::Values(
        Damage{"CutShortInsideAnEvent",
               [](const std::string& t) { return t.substr(0, t.find("{\"frame\"", t.size() / 2) + 9); },
               [](const std::string& t) {
                   return "[" + std::to_string(EntryAt(t, t.find("{\"frame\"", t.size() / 2))) + "]: the file ends inside this event (cut short?)";
               }},
        Damage{"CutShortBetweenEvents", [](const std::string& t) { return t.substr(0, t.find(",\n", t.size() / 2) + 1); },
               [](const std::string& t) {
                   return "the file ends after " + std::to_string(EntryAt(t, t.find(",\n", t.size() / 2)) + 1) +
                          " events, before the list is closed (cut short?)";
               }},
        Damage{"AnEventEdited",
               [](const std::string& t) {
                   std::string edited = t;
                   return edited.replace(edited.find("\"pointer\":\"down\""), 16, "\"pointer\":\"press\"");
               },
               [](const std::string& t) {
                   return "[" + std::to_string(EntryAt(t, t.find("\"pointer\":\"down\""))) +
                          "]: \"pointer\": expected \"down\", \"move\" or \"up\", found \"press\"";
               }},
        Damage{"AnEventMovedPastTheEnd",
               [](const std::string& t) {
                   std::string edited = t;
                   return edited.replace(edited.find("{\"frame\":1,\"seed\""), 1, "{\"frame\":999999,\"quit\":true},\n {");
               },
               [](const std::string& t) {
                   std::smatch end;
                   std::regex_search(t, end, std::regex(R"(\{"frame":(\d+),"end":true\})"));
                   return "[0]: frame 999999 comes after the end of the run at frame " + end[1].str();
               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
