// Fonts come only from the content folder's fonts/: a name that escapes it is refused with a
// warning naming it, and the text is still drawn (in DejaVu Sans).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/base/Log.h"
#include "engine/render/TextCache.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontFiles : public ::testing::Test {
protected:
    FontFiles() : window(HiddenWindow()) {
        // A font wherever a name that escapes the fonts folder could reach, and one inside.
        for (const char* file : {"Outside.ttf", "content/Outside.ttf", "content/fonts/Inside.ttf"}) {
            std::filesystem::create_directories(std::filesystem::path(folder.Path(file)).parent_path());
            std::filesystem::copy_file(kSystemFont, folder.Path(file));
        }
    }
    SdlGlWindow window;
    TempFolder folder;
    LogCapture log;
};

struct RefusedFont {
    const char* name;
    std::string font;  // "<root>" stands for the temporary folder
    const char* problem;
};

class RefusedFontNames : public FontFiles, public ::testing::WithParamInterface<RefusedFont> {};

TEST_P(RefusedFontNames, FallBackToTheDefaultFontWithAWarningNamingThem) {
    std::string font = GetParam().font;
    if (size_t at = font.find("<root>"); at != std::string::npos) font.replace(at, 6, folder.Path());
    TextCache cache(folder.Path("content"));
    EXPECT_NE(cache.Get(font, 20, 0, TextAlign::Left, "Score", 1), nullptr);
    std::string expected = "font " + font + ": content path refused: it " + GetParam().problem + "; using DejaVu Sans";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, expected)) << ::testing::PrintToString(log.Texts());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedFontNames,
                         ::testing::Values(RefusedFont{"ClimbingOut", "../Outside", "climbs out of the content folder"},
                                           RefusedFont{"ClimbingFurther", "sub/../../../Outside", "climbs out of the content folder"},
                                           RefusedFont{"Absolute", "<root>/Outside", "is absolute"},
                                           RefusedFont{"ControlCharacter", "Inside\n", "holds a control character"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontFiles, AFontInsideTheFontsFolderOpensWithoutAWarning) {
    TextCache cache(folder.Path("content"));
    EXPECT_NE(cache.Get("Inside", 20, 0, TextAlign::Left, "Score", 1), nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << ::testing::PrintToString(log.Texts());
}

} // namespace
} // namespace engine::testing
