// The shipped labels' font draws every character of every shipped translation (Latin and Cyrillic
// alike), so no label of any language shows a missing-glyph box.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/data/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// The code points of a UTF-8 text (the files are checked as UTF-8 by the JSON parser).
std::set<uint32_t> CodePoints(const std::string& text) {
    std::set<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.insert(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// The fonts the shipped UI labels name.
void CollectFonts(const nlohmann::json& object, std::set<std::string>& fonts) {
    for (const auto& component : object.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Text" && !component.value("font", "").empty()) fonts.insert(component["font"]);
    for (const auto& child : object.value("children", nlohmann::json::array())) CollectFonts(child, fonts);
}

TEST(ShippedFont, DrawsEveryCharacterOfEveryTranslation) {
    const fs::path content = TEST_CONTENT_DIR;
    std::set<std::string> fonts;
    for (const auto& entry : fs::recursive_directory_iterator(content / "resources/UI"))
        if (entry.path().extension() == ".json")
            CollectFonts(nlohmann::json::parse(engine::ReadTextFile(entry.path().string()).value()), fonts);
    ASSERT_FALSE(fonts.empty());

    std::set<uint32_t> needed;
    int translations = 0;
    for (const auto& entry : fs::directory_iterator(content / "resources/Localization")) {
        if (entry.path().extension() != ".json") continue;
        ++translations;
        nlohmann::json translation = nlohmann::json::parse(engine::ReadTextFile(entry.path().string()).value());
        for (const auto& pair : translation["_translations"]) {
            std::set<uint32_t> points = CodePoints(pair["value"].get<std::string>());
            needed.insert(points.begin(), points.end());
        }
    }
    EXPECT_EQ(translations, 5);
    EXPECT_TRUE(needed.count(0x0416));  // Ж: the texts hold Cyrillic

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const std::string& name : fonts) {
        std::string file = (content / "fonts" / (name + ".ttf")).string();
        TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        for (uint32_t point : needed) EXPECT_TRUE(TTF_GlyphIsProvided32(font, point)) << file << " lacks U+" << std::hex << point;
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

} // namespace
