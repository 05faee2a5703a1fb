// A runner's speech bubble: each showing puts the next designer line on its label.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/actors/BeerMan.h"
#include "game/actors/RunnerLines.h"
#include "game/localization/LocalizationFixture.h"
#include "game/localization/LocalizerText.h"
#include "support/TestWorld.h"

namespace {

// One run of the component: the lines and start index it is given, and the label text expected
// after each of its showings.
struct LinesCase {
    std::vector<std::string> lines;
    // Taken round the list, so it may lie outside it on either side. With three lines, 7 means 7 -
    // 2 * 3 = 1, "Wheee!", and -1 means the last one, "Mine!". The C++ remainder of -1 by 3 is -1,
    // so a negative start has to be brought back into range before it is used as an index.
    int first;
    std::vector<std::string> shown;  // the label after each of four showings
};

TEST(RunnerLines, EachShowingTakesTheNextLineFromTheFirstOneRoundAndRound) {
    // The last row has no lines at all: the label then keeps the text it already had, and nothing
    // is divided by the zero line count.
    const LinesCase cases[] = {
        {{"Hic!", "Wheee!", "Mine!"}, 0, {"Hic!", "Wheee!", "Mine!", "Hic!"}},
        {{"Hic!", "Wheee!", "Mine!"}, 2, {"Mine!", "Hic!", "Wheee!", "Mine!"}},
        {{"Hic!", "Wheee!", "Mine!"}, 7, {"Wheee!", "Mine!", "Hic!", "Wheee!"}},
        {{"Hic!", "Wheee!", "Mine!"}, -1, {"Mine!", "Hic!", "Wheee!", "Mine!"}},
        {{}, 0, {"as drawn", "as drawn", "as drawn", "as drawn"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.first);
        engine::testing::TestWorld world;
        engine::GameObject* bubble = world.CreateObject("Bubble");
        // The bubble is hidden before the component is added, so that lines and first are both set
        // by the time the first showing reads them.
        bubble->SetActive(false);
        engine::GameObject* label = world.CreateObject("Label", bubble->transform());
        label->AddComponent<engine::Text>()->text = "as drawn";
        auto* lines = bubble->AddComponent<Sources::RunnerLines>();
        lines->lines = c.lines;
        lines->first = c.first;
        for (const std::string& expected : c.shown) {
            // No frame runs between this and the check, so the line has to be on the label by the
            // time the activation returns.
            bubble->SetActive(true);
            EXPECT_EQ(label->GetComponent<engine::Text>()->text, expected);
            // Hiding does not move the text on; it makes the next activation count as a new
            // showing.
            bubble->SetActive(false);
        }
    }
}

TEST(RunnerLines, ALineFadesOutOverTheLastOfItsRunnersTimeAndIsWholeAgainAtTheNextShowing) {
    engine::testing::TestWorld world(0.05);
    engine::GameObject* runner = world.CreateObject("Runner");
    // The fade is timed from the duration of the runner above the bubble. With a duration of 1 and
    // a fadeOut of 0.4 the line stays whole for 1 - 0.4 = 0.6 seconds.
    runner->AddComponent<Sources::BeerMan>()->textDuration = 1;
    engine::GameObject* bubble = world.CreateObject("Bubble", runner->transform());
    bubble->SetActive(false);
    auto* text = world.CreateObject("Label", bubble->transform())->AddComponent<engine::Text>();
    // An alpha below 1 shows that the fade scales the label's own alpha instead of running down
    // from 1.
    text->color = engine::Color(1, 1, 1, 0.8f);
    auto* lines = bubble->AddComponent<Sources::RunnerLines>();
    lines->lines = {"Hic!"};
    lines->fadeOut = 0.4f;
    // The first showing leaves the alpha near 0. The second is whole only if the component puts
    // back the alpha the label had at first, rather than taking the faded value as its new start.
    for (int showing = 0; showing < 2; ++showing) {
        bubble->SetActive(true);
        EXPECT_FLOAT_EQ(text->color.a, 0.8f) << "shown whole, showing " << showing;
        world.RunSeconds(0.6);
        EXPECT_FLOAT_EQ(text->color.a, 0.8f) << "whole until the fade begins";
        // This reaches 0.8 seconds, with 0.2 of the 0.4 seconds of fade left: 0.8 * 0.2 / 0.4 =
        // 0.4.
        world.RunSeconds(0.2);
        EXPECT_NEAR(text->color.a, 0.4f, 0.01f) << "half way through the fade";
        world.RunSeconds(0.2);
        EXPECT_NEAR(text->color.a, 0, 0.01f) << "gone when the runner hides it";
        bubble->SetActive(false);
    }
}

TEST(RunnerLines, ABubbleWithoutALabelSaysSo) {
    engine::testing::TestWorld world;
    engine::LogCapture log;
    engine::GameObject* bubble = world.CreateObject("Bubble");
    // The bubble is active here, so the search for a label happens while the component is being
    // added. The error is logged without a frame being run.
    bubble->AddComponent<Sources::RunnerLines>()->lines = {"Hic!"};
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"RunnerLines on 'Bubble': no label (a Text on it or below it); no line is shown"});
}

class LocalizedLines : public loctest::LocalizationFixture {};

TEST_F(LocalizedLines, ALabelWithALocalizerShowsEachLineInTheCurrentLanguage) {
    // With a localizer on the label the lines are translation keys, not the text to show.
    WriteTranslation("English", {"hic=Hic!", "mine=Mine!"});
    WriteTranslation("Russian", {"hic=Ик!", "mine=Моё!"});
    WriteAsset({"English", "Russian"}, "English");
    Sources::Localization& service = StartService(Sources::DeviceLanguage::English);
    engine::GameObject* bubble = world.CreateObject("Bubble");
    bubble->SetActive(false);
    engine::GameObject* label = world.CreateObject("Label", bubble->transform());
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<Sources::LocalizerText>();
    bubble->AddComponent<Sources::RunnerLines>()->lines = {"hic", "mine"};
    // The position in the list moves on whatever the language is: the third showing comes round to
    // "hic" again and finds it in Russian.
    const struct {
        Sources::DeviceLanguage language;
        const char* shown;
    } showings[] = {{Sources::DeviceLanguage::English, "Hic!"},
                    {Sources::DeviceLanguage::English, "Mine!"},
                    {Sources::DeviceLanguage::Russian, "Ик!"},
                    {Sources::DeviceLanguage::Russian, "Моё!"}};
    for (const auto& showing : showings) {
        // The language changes while the bubble is hidden, so the translation has to be looked up
        // for the language in force at the showing.
        service.Set(showing.language);
        bubble->SetActive(true);
        EXPECT_EQ(text->text, showing.shown);
        bubble->SetActive(false);
    }
    // The fifth showing takes "hic" again, first in Russian. The switch to English then has to
    // reach the label without another showing.
    bubble->SetActive(true);
    service.Set(Sources::DeviceLanguage::English);
    EXPECT_EQ(text->text, "Hic!") << "a shown line follows a change of language";
}

} // namespace
