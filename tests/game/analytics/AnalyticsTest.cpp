// Analytics events: their JSON text, the three stamped values, and how logged events reach the
// registered providers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "game/analytics/Analytics.h"
#include "game/app/Game.h"
#include "support/PrintedName.h"
#include "support/TestWorld.h"

namespace {

using Sources::AnalyticEvent;
using Sources::AnalyticValue;
using Sources::Analytics;

// Two enumerations that differ in one respect: EColor gets a name table below and EUnnamed gets
// none, so each takes its own way into the event text.
enum class EColor { Red, Green };
enum class EUnnamed { First, Second };

} // namespace

// A specialisation has to stand in a namespace enclosing the template, which is why the unnamed
// namespace is closed before it and opened again after. It must also come before the first use of
// EColor as an event value.
template <>
struct engine::EnumNames<EColor> {
    // The names stand in the order of the enumerators, so that Green, whose value is 1, finds
    // "Green" at index 1.
    static constexpr const char* values[] = {"Red", "Green"};
    static constexpr const char* const* names = values;
    // Must equal the number of entries in values; a new enumerator needs a name there and a higher
    // count here.
    static constexpr int count = 2;
};

namespace {

// An event with the exact text it must give; the label says which rule the case shows.
struct JsonCase {
    const char* label;
    AnalyticEvent event;
    std::string json;
};

// Lets GoogleTest print a case by its label instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const JsonCase& c) { return out << c.label; }

class EventJson : public ::testing::TestWithParam<JsonCase> {};

// The whole text is compared, so blanks, commas and the order of the values count as well.
TEST_P(EventJson, IsWrittenInItsTextForm) { EXPECT_EQ(GetParam().event.ToJson(), GetParam().json); }

INSTANTIATE_TEST_SUITE_P(
    Forms, EventJson,
    ::testing::Values(
        JsonCase{"one whole number", AnalyticEvent("start", {AnalyticValue("level", 3)}),
                 R"({"event": "start", "values": [{"level": "3"}]})"},
        JsonCase{"no values is a bare member", AnalyticEvent("start", {}), R"("event": "start")"},
        JsonCase{"values joined by a comma and a blank",
                 AnalyticEvent("shop", {AnalyticValue("item", "hat"), AnalyticValue("price", -12),
                                        AnalyticValue("rate", 1.5), AnalyticValue("share", 0.1f)}),
                 R"({"event": "shop", "values": [{"item": "hat"}, {"price": "-12"}, {"rate": "1.5"}, {"share": "0.1"}]})"},
        JsonCase{"nothing is an empty text", AnalyticEvent("e", {AnalyticValue("none", nullptr)}),
                 R"({"event": "e", "values": [{"none": ""}]})"},
        JsonCase{"enumeration values by name, or by number without names",
                 AnalyticEvent("e", {AnalyticValue("color", EColor::Green), AnalyticValue("kind", EUnnamed::Second)}),
                 R"({"event": "e", "values": [{"color": "Green"}, {"kind": "1"}]})"},
        JsonCase{"quotes and backslashes are escaped in names and values",
                 AnalyticEvent("say \"hi\"", {AnalyticValue("pa\\th", "C:\\temp \"x\"")}),
                 R"({"event": "say \"hi\"", "values": [{"pa\\th": "C:\\temp \"x\""}]})"},
        JsonCase{"control characters are escaped",
                 AnalyticEvent("e", {AnalyticValue("text", std::string("a\nb\tc\x01"))}),
                 R"({"event": "e", "values": [{"text": "a\nb\tc\u0001"}]})"},
        JsonCase{"a bare member escapes its name too", AnalyticEvent("a\"b", {}), R"("event": "a\"b")"},
        JsonCase{"other characters are kept as they are", AnalyticEvent("ü/€ 'x'", {}), R"("event": "ü/€ 'x'")"}),
    engine::testing::PrintedName());

// Writes "provider:event" for each event it hears. It holds the log by reference, and the
// fixture's analytics outlives the vectors local to the tests, so nothing may be logged after such
// a vector has gone.
struct Recording : Sources::IAnalyticProvider {
    explicit Recording(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Log(const AnalyticEvent& event) override { log.push_back(name + ":" + event.Name()); }
    std::string name;
    std::vector<std::string>& log;
};

// Throws on every event, to show what a provider's error does to the caller and to the providers
// after it.
struct Failing : Sources::IAnalyticProvider {
    void Log(const AnalyticEvent&) override { throw std::runtime_error("provider down"); }
};

// Gives the three stamped values known sources: platform and version come from the app, the launch
// count from the session record.
class AnalyticsBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().platform = "headless";
        world.app().version = "1.4.2";
        Sources::Game::Session = std::make_unique<Sources::Session>();
        Sources::Game::Session->LaunchedCount = 7;
    }
    // The session is static and would otherwise stay behind for the next test.
    void TearDown() override { Sources::Game::ResetStatics(); }
    // Flattens the values to "name=text" in their order, so that one comparison checks names,
    // texts and order.
    static std::vector<std::string> Names(const AnalyticEvent& event) {
        std::vector<std::string> names;
        for (const AnalyticValue& v : event.Values()) names.push_back(v.Name() + "=" + v.Text());
        return names;
    }
    engine::testing::TestWorld world;
    Analytics analytics;
};

TEST_F(AnalyticsBuilder, AnEventWithoutValuesGetsPlatformLaunchCountAndVersionInThatOrder) {
    AnalyticEvent event = analytics.Build("e", {});

    EXPECT_EQ(event.Name(), "e");
    EXPECT_EQ(Names(event), (std::vector<std::string>{"platform=headless", "launched=7", "version=1.4.2"}));
}

TEST_F(AnalyticsBuilder, TheCallersValuesComeFirstInTheirOrder) {
    // The names are deliberately not in alphabetical order, so sorting them would show in the
    // result.
    std::vector<AnalyticValue> given{AnalyticValue("b", 2), AnalyticValue("a", "one")};

    AnalyticEvent event = analytics.Build("e", given);

    EXPECT_EQ(Names(event), (std::vector<std::string>{"b=2", "a=one", "platform=headless", "launched=7", "version=1.4.2"}));
    // The stamps are added to the event's own list; the caller's vector still has its two values.
    EXPECT_EQ(given.size(), 2u);
}

TEST_F(AnalyticsBuilder, TheLaunchCountIsReadWhenTheEventIsBuilt) {
    // SetUp stored 7 after the analytics object was constructed; changing it again here shows that
    // Build reads the record itself each time.
    Sources::Game::Session->LaunchedCount = 8;
    // With no values from the caller the stamps start at index 0, so index 1 is the launch count,
    // between platform and version.
    EXPECT_EQ(analytics.Build("e", {}).Values()[1].Text(), "8");
}

TEST_F(AnalyticsBuilder, BuildingWithoutASessionRecordIsAnInvalidOperation) {
    // The launch count has nowhere to come from now, and Build throws instead of leaving the stamp
    // out.
    Sources::Game::Session.reset();
    EXPECT_THROW(analytics.Build("e", {}), engine::InvalidOperationError);
}

TEST_F(AnalyticsBuilder, LoggingWithoutProvidersReturnsTheBuiltEvent) {
    AnalyticEvent event = analytics.Log("level", {AnalyticValue("n", 4)});

    EXPECT_EQ(event.ToJson(),
              R"({"event": "level", "values": [{"n": "4"}, {"platform": "headless"}, {"launched": "7"}, {"version": "1.4.2"}]})");
}

TEST_F(AnalyticsBuilder, ProvidersReceiveEachEventInRegistrationOrderOncePerRegistration) {
    std::vector<std::string> log;
    auto first = std::make_shared<Recording>("first", log);
    auto second = std::make_shared<Recording>("second", log);
    analytics.Register(first);
    analytics.Register(second);
    // A second registration of the same provider is not merged with the first: it hears each event
    // twice, at both of its places in the order.
    analytics.Register(first);

    analytics.Log("a", {});
    const AnalyticEvent given("b", {});
    const AnalyticEvent& returned = analytics.Log(given);

    // Compares addresses: given a finished event, Log hands back that very object and not a copy.
    EXPECT_EQ(&returned, &given);
    EXPECT_EQ(log, (std::vector<std::string>{"first:a", "second:a", "first:a", "first:b", "second:b", "first:b"}));
}

TEST_F(AnalyticsBuilder, AFailingProviderPassesItsErrorOnAndTheLaterOnesMissTheEvent) {
    std::vector<std::string> log;
    analytics.Register(std::make_shared<Recording>("before", log));
    analytics.Register(std::make_shared<Failing>());
    analytics.Register(std::make_shared<Recording>("after", log));

    // The exception leaves Log in the middle of its round through the providers. The one before
    // has already recorded the event, and the one after is not reached.
    EXPECT_THROW(analytics.Log("a", {}), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"before:a"}));
}

} // namespace
