// The localizer components: a label shows its key's translation from its first frame, follows
// language changes while enabled, catches up when enabled again, and the format and pre/postfix
// variants build their texts around the translation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/JsonRecord.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizerText.h"
#include "game/localization/LocalizerTextWithFormat.h"
#include "game/localization/LocalizerTextWithPfix.h"
#include "LocalizationFixture.h"

namespace loctest {
namespace {

using Sources::DeviceLanguage;

// Each test starts with English current and the service in the hub, where both the localizers and
// the tests' own Set calls reach it.
class LocalizerTest : public LocalizationFixture {
protected:
    // The base sets the content folder first, then the files are written, and only then is the
    // service made, since it loads them as it starts.
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteEnglishAndRussian();
        StartService(DeviceLanguage::English);
    }
    /// A label object with a text label and a localizer made from a JSON component entry.
    engine::Text* Label(const std::string& localizer) {
        std::string path = "templates/Label" + std::to_string(++_labels);  // templates are loaded once
        // The text component gets a text of its own, so a label that was never localized would
        // show "designer text" and fail the checks.
        content.Write(path + ".json", R"({"name": "Label", "components": [{"type": "Text", "text": "designer text"}, )" +
                                          localizer + "]}");
        engine::GameObject* label = world.Instantiate(world.resources().Template(path));
        return label->GetComponent<engine::Text>();
    }

private:
    int _labels = 0;
};

// No frame is run between making the label and reading it, so the translation must already be
// there when Instantiate returns.
TEST_F(LocalizerTest, ALabelShowsItsTranslationAtOnceAndFollowsLanguageChanges) {
    engine::Text* text = Label(R"({"type": "LocalizerText", "_key": "hello"})");
    EXPECT_EQ(text->text, "Hello");
    Sources::Game::Localization->Set(DeviceLanguage::Russian);
    EXPECT_EQ(text->text, "Привет");
}

// The change made while the object is inactive leaves "Hello" in place; activating it must read
// the current language again, as no new event is raised.
TEST_F(LocalizerTest, ADisabledLabelMissesChangesAndCatchesUpWhenEnabled) {
    engine::Text* text = Label(R"({"type": "LocalizerText", "_key": "hello"})");
    text->gameObject()->SetActive(false);
    Sources::Game::Localization->Set(DeviceLanguage::Russian);
    EXPECT_EQ(text->text, "Hello");
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text, "Привет");
}

TEST_F(LocalizerTest, ADestroyedLabelIsNoLongerCalled) {
    engine::Text* text = Label(R"({"type": "LocalizerText", "_key": "hello"})");
    world.Destroy(text->gameObject());
    world.Frames(1);
    // Zero subscribers shows that the localizer removed its own subscription when its object was
    // destroyed.
    EXPECT_EQ(Sources::Game::Localization->OnLocalize.Count(), 0u);
    Sources::Game::Localization->Set(DeviceLanguage::Russian);  // would reach a freed label otherwise
}

TEST_F(LocalizerTest, TheVariantsBuildTheirTexts) {
    struct Case {
        const char* localizer;
        const char* english;
        const char* russian;
    };
    // A prefix or postfix that is empty or left out adds nothing, and a missing key shows itself
    // in both languages.
    const Case cases[] = {
        {R"({"type": "LocalizerTextWithPfix", "_key": "hello", "_prefix": "» ", "_postfix": ""})", "» Hello", "» Привет"},
        {R"({"type": "LocalizerTextWithPfix", "_key": "hello", "_postfix": "!"})", "Hello!", "Привет!"},
        {R"({"type": "LocalizerTextWithFormat", "_key": "coins", "_values": ["3", "7"]})", "3 coins of 7", "3 монет из 7"},
        {R"({"type": "LocalizerText", "_key": "missing"})", "missing", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localizer);
        // The previous case ended in Russian, so English is set again before the new label is
        // made.
        Sources::Game::Localization->Set(DeviceLanguage::English);
        engine::Text* text = Label(c.localizer);
        EXPECT_EQ(text->text, c.english);
        Sources::Game::Localization->Set(DeviceLanguage::Russian);
        EXPECT_EQ(text->text, c.russian);
        // Removes the label so that it doesn't follow the language changes of later cases.
        world.Destroy(text->gameObject());
    }
}

// The two warnings come from the label's creation and from the change to Russian.
TEST_F(LocalizerTest, AMissingKeyIsLoggedEachTimeTheLabelIsLocalized) {
    engine::Text* text = Label(R"({"type": "LocalizerText", "_key": "missing"})");
    Sources::Game::Localization->Set(DeviceLanguage::Russian);
    EXPECT_EQ(text->text, "missing");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
}

// The text is right after the two setters with no language change, so they refresh the label
// themselves. The later change to Russian must use the key and values set here, not the "hello"
// from the JSON.
TEST_F(LocalizerTest, CodeCanChangeTheKeyAndTheValuesOfALiveLabel) {
    engine::Text* text = Label(R"({"type": "LocalizerTextWithFormat", "_key": "hello"})");
    auto* localizer = text->GetComponent<Sources::LocalizerTextWithFormat>();
    localizer->SetKey("coins");
    localizer->SetValues({"1", "2"});
    EXPECT_EQ(text->text, "1 coins of 2");
    Sources::Game::Localization->Set(DeviceLanguage::Russian);
    EXPECT_EQ(text->text, "1 монет из 2");
}

// The driver has no text component of its own; "_text" names its target as an object path from the
// root, a colon and the component type.
TEST_F(LocalizerTest, ALocalizerCanWriteALabelOnAnotherObject) {
    content.Write("templates/Pair.json", R"({"name": "Pair", "children": [
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Driver", "components": [{"type": "LocalizerText", "_key": "hello", "_text": "Pair/Label:Text"}]}]})");
    engine::GameObject* pair = world.Instantiate(world.resources().Template("templates/Pair"));
    EXPECT_EQ(pair->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "Hello");
}

} // namespace
} // namespace loctest
