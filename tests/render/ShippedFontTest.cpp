// The shipped labels' font draws every character of every shipped translation (Latin and Cyrillic
// alike), so no label of any language shows a missing-glyph box; and every translation of a
// label's key fits on one line of that label.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    needed.erase('\n');  // a line break is not drawn: the label starts a new line there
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

// A localized label: its keys (its own, and the lines of a runner's bubble it sits in), font, size
// and width in canvas units.
struct Label {
    std::string path;
    std::vector<std::string> keys;
    std::string font;
    int fontSize = 0;
    float width = 0;
};

// The width of a rectangle: its own for fixed anchors, its parent's for anchors that stretch over
// the whole parent (the two layouts the shipped labels use); 0 for any other.
float WidthOf(const nlohmann::json& rect, float parentWidth) {
    auto x = [](const nlohmann::json& v) { return v.get<std::vector<float>>().at(0); };
    float span = x(rect.value("anchorMax", nlohmann::json{0.5, 0.5})) - x(rect.value("anchorMin", nlohmann::json{0.5, 0.5}));
    float delta = x(rect.value("sizeDelta", nlohmann::json{0, 0}));
    return span == 0 ? delta : span == 1 ? parentWidth + delta : 0;
}

void CollectLabels(const nlohmann::json& object, const std::string& path, float parentWidth, std::vector<Label>& labels,
                   const std::vector<std::string>& parentLines = {}) {
    Label label;
    label.path = path + "/" + object.value("name", "");
    float width = 0;
    std::vector<std::string> lines;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        std::string type = component["type"];
        if (type == "RectTransform") width = WidthOf(component, parentWidth);
        if (type == "Text") label.font = component.value("font", ""), label.fontSize = component.value("fontSize", 14);
        if (type == "LocalizerText") label.keys.push_back(component["_key"]);
        if (type == "RunnerLines") lines = component["lines"].get<std::vector<std::string>>();
    }
    label.width = width;
    if (!label.keys.empty()) {
        label.keys.insert(label.keys.end(), parentLines.begin(), parentLines.end());
        labels.push_back(label);
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) CollectLabels(child, label.path, width, labels, lines);
}

TEST(ShippedFont, EveryTranslationFitsItsLabelOnOneLine) {
    const fs::path content = TEST_CONTENT_DIR;
    std::vector<Label> labels;
    for (const auto& entry : fs::recursive_directory_iterator(content / "resources/UI"))
        if (entry.path().extension() == ".json")
            CollectLabels(nlohmann::json::parse(engine::ReadTextFile(entry.path().string()).value()), "", 1080, labels);
    ASSERT_GE(labels.size(), 12u);
    // The templates' labels: the runners' bubble with every line, the celebration, the boss bar.
    for (const auto& entry : fs::recursive_directory_iterator(content / "templates")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json file = nlohmann::json::parse(engine::ReadTextFile(entry.path().string()).value());
        for (const auto& object : file.contains("objects") ? file["objects"] : nlohmann::json::array({file}))
            CollectLabels(object, entry.path().stem().string(), 1080, labels);
    }
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const auto& entry : fs::directory_iterator(content / "resources/Localization")) {
        if (entry.path().extension() != ".json") continue;
        nlohmann::json translation = nlohmann::json::parse(engine::ReadTextFile(entry.path().string()).value());
        std::map<std::string, std::string> texts;
        for (const auto& pair : translation["_translations"]) texts[pair["key"]] = pair["value"];
        for (const Label& label : labels) {
            ASSERT_GT(label.width, 0) << label.path << ": a layout this test does not measure";
            std::string file = (content / "fonts" / (label.font + ".ttf")).string();
            TTF_Font* font = TTF_OpenFont(file.c_str(), label.fontSize);
            ASSERT_NE(font, nullptr) << label.path << ": " << file;
            for (const std::string& key : label.keys) {
                int width = 0, height = 0;
                TTF_SizeUTF8(font, texts[key].c_str(), &width, &height);
                EXPECT_LE(width, label.width) << label.path << " in " << entry.path().stem() << ": \"" << texts[key] << "\"";
            }
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

} // namespace
