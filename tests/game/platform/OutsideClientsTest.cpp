// The local outside-service clients: the game-analytics client's event lines, the attribution
// client's connection records, and the social client's initialisation on a later frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/platform/AttributionService.h"
#include "game/platform/GameAnalyticsClient.h"
#include "game/platform/OutsideServices.h"
#include "game/platform/SocialClient.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace Sources::Platform;

// Parses line by line, and parse throws on anything that is not a complete JSON value. An event
// spread over two lines would thus fail the test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class Clients : public ::testing::Test {
protected:
    void SetUp() override { world.app().dataFolder = data.Path("data"); }
    engine::testing::TempFolder data;
    engine::testing::TestWorld world;
};

TEST_F(Clients, EachAnalyticsEventIsAppendedAsOneJsonLineEvenBeforeTheClientStarts) {
    GameAnalyticsClient client;
    client.AddProgressionEvent(EProgressionStatus::Start, "0");
    client.Initialize();
    // Repeated on purpose: the count of three lines below holds only if the second call adds no
    // other session_start.
    client.Initialize();
    // Quotes and a line break in the text must be escaped. Written raw, the line break would split
    // the event into two lines.
    client.AddProgressionEvent(EProgressionStatus::Fail, "say \"12\"\n");

    std::vector<nlohmann::json> lines = Lines(data.Read("data/analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["category"], "progression");
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["progression"], "0");
    // The session start stands second because the first event was written before Initialize.
    EXPECT_EQ(lines[1]["category"], "session_start");
    EXPECT_EQ(lines[2]["status"], "Fail");
    EXPECT_EQ(lines[2]["progression"], "say \"12\"\n");
    EXPECT_TRUE(client.IsInitialized());
}

TEST_F(Clients, LinesAlreadyInTheFileAreKept) {
    // Stands for the events of an earlier run. Opening the file for writing instead of appending
    // would lose them.
    data.Write("data/analytics.jsonl", "{\"category\":\"progression\",\"status\":\"Start\",\"progression\":\"4\"}\n");
    // The client is a temporary, gone by the end of the statement, so the line has to be in the
    // file by then.
    GameAnalyticsClient().AddProgressionEvent(EProgressionStatus::Start, "5");

    std::vector<nlohmann::json> lines = Lines(data.Read("data/analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["progression"], "4");
    EXPECT_EQ(lines[1]["progression"], "5");
}

TEST_F(Clients, WithoutADataFolderAnEventIsLoggedAsNotWritten) {
    world.app().dataFolder = "";
    engine::LogCapture log;
    GameAnalyticsClient().AddProgressionEvent(EProgressionStatus::Start, "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics.jsonl: no data folder, line not written"));
}

TEST_F(Clients, AnUnwritableEventsFileIsLoggedByItsPath) {
    data.Write("data/analytics.jsonl/blocker", "");  // a folder where the file should be
    // A folder at the file's path makes opening fail even for a root user, whom read-only
    // permissions would not stop.
    engine::LogCapture log;
    GameAnalyticsClient().AddProgressionEvent(EProgressionStatus::Start, "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, data.Path("data/analytics.jsonl") + ": cannot open for appending"));
}

TEST_F(Clients, TheSameAttributionKeyGivesTheSameClientAndEveryConnectionIsRecorded) {
    AttributionService service;
    AttributionClient& first = service.GetClient(SecretText("key-one"));
    first.Connect();
    // A new SecretText with equal content has to find the same client, so the lookup goes by value
    // and not by object.
    service.GetClient(SecretText("key-one")).Connect();
    service.GetClient(SecretText("key-two")).Connect();

    // The address is compared after the client for "key-two" was added: references handed out
    // earlier must stay valid as the service gains clients.
    EXPECT_EQ(&service.GetClient(SecretText("key-one")), &first);
    // Both connections through "key-one" count for its client, while the service's total of 3
    // includes the one through "key-two".
    EXPECT_EQ(first.ConnectionCount(), 2);
    EXPECT_EQ(service.ConnectionCount(), 3);
    std::string file = data.Read("data/attribution.jsonl");
    EXPECT_EQ(Lines(file).size(), 3u);
    // The records must not reveal the keys. The search is for "key-", the part that both keys
    // share.
    EXPECT_EQ(file.find("key-"), std::string::npos);
}

TEST_F(Clients, TheSocialClientReportsItselfInitialisedOnTheNextFrameNotAtOnce) {
    SocialClient client;
    std::vector<bool> seenByCallback;
    // Storing the state seen inside the callback shows two things at once: how often it ran, and
    // that the client already counted as initialised by then.
    client.Init([&] { seenByCallback.push_back(client.IsInitialized()); });

    EXPECT_FALSE(client.IsInitialized());
    EXPECT_TRUE(seenByCallback.empty());
    world.Frames(1);
    EXPECT_TRUE(client.IsInitialized());
    world.Frames(2);
    // Exactly one entry after three frames: the completion does not repeat.
    EXPECT_EQ(seenByCallback, (std::vector<bool>{true}));
}

TEST_F(Clients, ActivatingBeforeInitialisationIsRefusedWithAWarning) {
    SocialClient client;
    engine::LogCapture log;
    client.ActivateApp();
    // Init accepts a null callback. The activation right after it is still refused, because
    // initialisation completes on the next frame.
    client.Init(nullptr);
    client.ActivateApp();
    EXPECT_EQ(client.ActivationCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Social platform: activation asked for before initialisation"));

    world.Frames(1);
    client.ActivateApp();
    EXPECT_EQ(client.ActivationCount(), 1);
}

TEST_F(Clients, ASocialClientGoneBeforeItsCompletionIsNotTouched) {
    bool called = false;
    {
        // The inner scope destroys the client while its completion is pending. called lives
        // outside it, so a callback that ran anyway could be seen.
        SocialClient client;
        client.Init([&] { called = true; });
    }
    world.Frames(2);
    EXPECT_FALSE(called);
}

TEST_F(Clients, TheServicesAreTheLocalClientsUntilOthersAreUsed) {
    // The services are static and shared by the tests of this process, so one used earlier is
    // dropped first. The reset at the end does the same for Counting.
    OutsideServices::ResetStatics();
    EXPECT_NE(dynamic_cast<GameAnalyticsClient*>(&OutsideServices::GameAnalytics()), nullptr);
    struct Counting : IGameAnalyticsClient {
        void Initialize() override {}
        void AddProgressionEvent(EProgressionStatus, const std::string& p) override { seen += p; }
        std::string seen;
    };
    auto counting = std::make_unique<Counting>();
    // Taken before the move, which leaves counting empty. It is read before the final
    // ResetStatics, while the service is still in use.
    Counting* raw = counting.get();
    OutsideServices::Use(std::move(counting));
    OutsideServices::GameAnalytics().AddProgressionEvent(EProgressionStatus::Start, "9");

    EXPECT_EQ(raw->seen, "9");
    // The event went to the replacement alone; the local client would have written this file.
    EXPECT_FALSE(data.Exists("data/analytics.jsonl"));
    OutsideServices::ResetStatics();
}

} // namespace
