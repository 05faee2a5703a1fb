// The engine-game boundary: game code (game/, demo/) includes only the engine headers that
// engine/app/GameEntry.h lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tree that holds engine/, game/ and demo/ is the parent of the content folder: "/src/content"
// gives "/src". The macro must not end in a slash, since parent_path would then strip only the
// slash.
const fs::path kSourceRoot = fs::path(TEST_CONTENT_DIR).parent_path();

/// The engine headers game code may include, as GameEntry.h lists them: whole folders ("engine/ui/")
/// and single headers ("engine/ui/Text.h").
struct GameIncludes {
    std::set<std::string> folders;
    std::set<std::string> headers;

    /// Reads the list between "game-includes" and "end of game-includes" of a GameEntry.h text.
    static GameIncludes Parse(const std::string& text) {
        GameIncludes list;
        const size_t begin = text.find("// game-includes\n");
        const size_t end = text.find("// end of game-includes");
        // With either marker absent the list stays empty and allows nothing.
        if (begin == std::string::npos || end == std::string::npos) return list;
        std::istringstream tokens(text.substr(begin, end - begin));
        std::string token, folder;
        tokens >> token >> token;  // "//" "game-includes"
        while (tokens >> token) {
            // Comment signs are skipped as plain tokens, so a folder prefix carries over to the
            // next line of the list.
            if (token == "//") continue;
            if (token.ends_with("/:")) {
                // Only the colon is cut: "engine/core/:" leaves "engine/core/", and a following
                // "Ref.h" is stored as "engine/core/Ref.h".
                folder = token.substr(0, token.size() - 1);
            } else if (token.ends_with("/")) {
                list.folders.insert(token);
                // A whole folder ends the prefix, so a header named after it needs its full path.
                folder.clear();
            } else {
                list.headers.insert(folder + token);
            }
        }
        return list;
    }

    bool Allows(const std::string& include) const {
        if (headers.count(include)) return true;
        // Only the folder directly around the header counts: "engine/base/sub/Deep.h" is looked up
        // as "engine/base/sub/", which a listed "engine/base/" does not cover.
        return folders.count(include.substr(0, include.rfind('/') + 1)) > 0;
    }
};

// A file that cannot be opened reads as an empty string, which Parse turns into an empty list.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GameIncludes TheList() { return GameIncludes::Parse(ReadFile(kSourceRoot / "engine/app/GameEntry.h")); }

TEST(EngineBoundary, TheListAllowsWhatItNamesAndNothingElse) {
    const GameIncludes list = GameIncludes::Parse(R"(// game-includes
//   engine/base/  engine/math/
//   engine/core/: Component.h Ref.h
//               Transform.h
// end of game-includes
)");
    const std::vector<std::pair<std::string, bool>> cases = {
        {"engine/base/Log.h", true},         {"engine/math/Curve.h", true},
        {"engine/core/Component.h", true},   {"engine/core/Transform.h", true},
        {"engine/core/Scheduler.h", false},  {"engine/data/SceneLoader.h", false},
        {"engine/base/sub/Deep.h", false},   {"engine/render/GlRenderer.h", false},
    };
    for (const auto& [include, allowed] : cases) EXPECT_EQ(list.Allows(include), allowed) << include;
}

TEST(EngineBoundary, EveryHeaderTheListNamesExists) {
    const GameIncludes list = TheList();
    // The loops below pass on an empty list without checking anything, so a lost marker or an
    // unreadable GameEntry.h has to fail here.
    ASSERT_FALSE(list.headers.empty()) << "no game-includes list in engine/app/GameEntry.h";
    for (const std::string& folder : list.folders) EXPECT_TRUE(fs::is_directory(kSourceRoot / folder)) << folder;
    for (const std::string& header : list.headers) EXPECT_TRUE(fs::is_regular_file(kSourceRoot / header)) << header;
}

TEST(EngineBoundary, GameCodeIncludesOnlyTheEngineHeadersGameEntryLists) {
    const GameIncludes list = TheList();
    // Captures the path of an include in quotes or angle brackets when it starts with engine/.
    // Anchoring at the line start leaves out includes behind a comment sign.
    const std::regex include(R"(^\s*#\s*include\s*["<](engine/[^">]+)[">])");
    std::vector<std::string> outside;
    for (const char* folder : {"game", "demo"})
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (std::regex_search(line, match, include) && !list.Allows(match[1]))
                    outside.push_back(fs::relative(entry.path(), kSourceRoot).string() + ":" + std::to_string(number) +
                                      " includes " + match[1].str());
            }
        }
    // Offenders are collected rather than failing at the first, so one run prints each file and
    // line to correct.
    EXPECT_EQ(outside, std::vector<std::string>{}) << "list them in engine/app/GameEntry.h, or reach them another way";
}

} // namespace
