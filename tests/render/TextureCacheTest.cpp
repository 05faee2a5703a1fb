// Textures and sprites come only from inside the content folder, and a sprite's side file is read
// like every other data file: a bad one is logged naming the file and the place, never trusted.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

// Gives the tests a temporary content folder with small images inside and outside it, a hidden
// window and a log capture. Each test makes its own TextureCache on folder/content, asks for a
// texture or sprite, and compares the result with the cache's white texture and the captured
// warnings. The images are 2 pixels wide and the white fallback is 1, so the two cannot be
// mistaken for each other. The cache is local to the test body, so it is destroyed before the
// window.
class TextureFiles : public ::testing::Test {
protected:
    TextureFiles() : window(HiddenWindow()) {
        // A 2 × 3 image in the content folder, as a sprite, and where paths that escape it reach.
        for (const char* file : {"Outside.png", "content/Outside.png", "content/sprites/Nine.png"}) {
            std::filesystem::create_directories(std::filesystem::path(folder.Path(file)).parent_path());
            std::string error;
            // Four bytes per pixel, all 200. EXPECT is used because the ASSERT macros return from
            // the function, which a constructor does not allow.
            EXPECT_TRUE(WritePng(Pixels{2, 3, std::vector<unsigned char>(2 * 3 * 4, 200)}, folder.Path(file), &error)) << error;
        }
    }
    SdlGlWindow window;
    TempFolder folder;
    LogCapture log;
};

struct RefusedCase {
    const char* name;
    bool sprite;
    std::string path;  // "<root>" stands for the temporary folder
    // The part of the warning between "it " and "; drawing plain white".
    const char* problem;
};

class RefusedTexturePaths : public TextureFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTexturePaths, AreDrawnPlainWhiteWithAWarningNamingThePath) {
    std::string path = GetParam().path;
    // The temporary folder does not exist yet when the parameters are listed, so its path is
    // filled in here; 6 is the length of "<root>".
    if (size_t at = path.find("<root>"); at != std::string::npos) path.replace(at, 6, folder.Path());
    TextureCache cache(folder.Path("content"));
    const Texture& texture = GetParam().sprite ? cache.Sprite(path) : cache.Get(path);
    // A refused path gives the cache's own white texture, with the same id, rather than a null or
    // a new texture.
    EXPECT_EQ(texture.id, cache.White().id);
    EXPECT_EQ(texture.width, 1);
    std::string expected = std::string(GetParam().sprite ? "sprite " : "texture ") + path + ": content path refused: it " +
                           GetParam().problem + "; drawing plain white";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, expected)) << ::testing::PrintToString(log.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedTexturePaths,
    ::testing::Values(RefusedCase{"TextureClimbingOut", false, "../Outside", "climbs out of the content folder"},
                      RefusedCase{"SpriteClimbingOut", true, "../Outside", "climbs out of the content folder"},
                      RefusedCase{"AbsoluteTexture", false, "<root>/Outside", "is absolute"},
                      RefusedCase{"AbsoluteSprite", true, "<root>/content/Outside", "is absolute"},
                      RefusedCase{"Backslash", false, "textures\\..\\..\\Outside", "holds a backslash"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureFiles, AnImageInsideTheContentFolderLoads) {
    TextureCache cache(folder.Path("content"));
    const Texture& texture = cache.Get("Outside");
    EXPECT_NE(texture.id, cache.White().id);
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(texture.height, 3);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << ::testing::PrintToString(log.Texts());
}

struct SideFileCase {
    const char* name;
    std::string text;
    Vec4 border;
    const char* warning;  // after "<file>: "; empty: none
};

class SpriteSideFiles : public TextureFiles, public ::testing::WithParamInterface<SideFileCase> {};

TEST_P(SpriteSideFiles, GiveTheBordersOrAWarningNamingTheFileAndPlace) {
    // Written before the sprite is asked for, beside Nine.png and with the same base name; the
    // returned path is what the warning must begin with.
    std::string file = folder.Write("content/sprites/Nine.json", GetParam().text);
    TextureCache cache(folder.Path("content"));
    const Texture& texture = cache.Sprite("Nine");
    // A bad side file costs the sprite only its border: the image itself still loads.
    EXPECT_NE(texture.id, cache.White().id);
    EXPECT_EQ(texture.border, GetParam().border);
    if (*GetParam().warning)
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": " + GetParam().warning)) << ::testing::PrintToString(log.Texts());
    else
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << ::testing::PrintToString(log.Texts());
}

// The two large numbers fail at different stages: 1e400 is too big even for a double, so parsing
// fails, while 1e300 parses but exceeds the largest float (about 3.4e38), so the warning names the
// element, border[3].
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteSideFiles,
    ::testing::Values(SideFileCase{"Borders", R"({"border": [1, 2, 3.5, 4]})", Vec4(1, 2, 3.5f, 4), ""},
                      SideFileCase{"BrokenJson", R"({"border": [1, 2,)", Vec4(0), "invalid JSON"},
                      SideFileCase{"HugeNumber", R"({"border": [1, 2, 3, 1e400]})", Vec4(0), "invalid JSON"},
                      SideFileCase{"NumberBeyondFloat", R"({"border": [1, 2, 3, 1e300]})", Vec4(0), "border[3]"},
                      SideFileCase{"ShortList", R"({"border": [1, 2]})", Vec4(0), "border: expected a list of 4 numbers"},
                      SideFileCase{"NoBorder", R"({"borders": [1, 2, 3, 4]})", Vec4(0), "expected {\"border\""},
                      SideFileCase{"TooDeep", std::string(200, '[') + std::string(200, ']'), Vec4(0), "nested deeper than"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
