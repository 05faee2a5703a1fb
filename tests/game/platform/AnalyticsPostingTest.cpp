// Posting analytics batches: off without settings, batches of the set size to the set address as
// JSON arrays, and failures that are logged without losing the local lines.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/platform/GameAnalyticsClient.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace Sources::Platform;

// A one-thread HTTP server on the loopback interface that records each request's body and
// answers with a fixed status.
class LoopbackServer {
public:
    // Once the constructor returns, the port is known and listening, so Address() can be used at
    // once and a client may connect before the thread reaches accept.
    explicit LoopbackServer(int status = 200) : _status(status) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the port, which asks the system to pick a free one. A fixed port could
        // clash with another process.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 4);
        // Must hold the buffer's size on the way in. getsockname then fills in the address,
        // including the port that bind was given.
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the members that Serve uses have been
        // constructed.
        _thread = std::thread([this] { Serve(); });
    }
    // Shutting the listener down wakes the accept that Serve is blocked in. It then fails, and the
    // thread returns and can be joined.
    ~LoopbackServer() {
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        // Destroying a std::thread that is still joinable would terminate the program.
        _thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
    // Returns a copy made under the lock, so the caller can inspect it while the server thread
    // goes on.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(_mutex);
        return _bodies;
    }

private:
    // Takes one connection at a time and closes it after a single request and reply.
    void Serve() {
        for (;;) {
            int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[4096];
            // headerEnd stays npos until the blank line after the headers has arrived. Until then
            // the body length in wanted is not known.
            size_t headerEnd = std::string::npos, wanted = 0;
            // TCP may deliver a request in several pieces, so reading goes on until the headers
            // and the announced body are complete.
            for (;;) {
                ssize_t n = ::read(connection, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
                if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                    // The searched text is 16 characters long, hence the offset below. stoul stops
                    // at the line end after the digits, and a request without this header counts
                    // as having no body.
                    size_t at = request.find("Content-Length: ");
                    wanted = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                }
                // The 4 is the length of the blank-line mark. With headerEnd 120 and a body of 50
                // bytes, the request is complete at 174 bytes.
                if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + wanted) break;
            }
            {
                // The body is stored before the reply goes out, so a client that has its answer
                // can rely on Bodies() showing the request.
                std::lock_guard lock(_mutex);
                _bodies.push_back(request.substr(headerEnd + 4, wanted));
            }
            // An empty body and "Connection: close" tell the client that the reply is complete and
            // that the connection will not be reused.
            std::string reply = "HTTP/1.1 " + std::to_string(_status) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::write(connection, reply.data(), reply.size());
            ::close(connection);
        }
    }
    int _status;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
};

class Posting : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
    }
    // The address is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    void Settings(const std::string& address, int batchSize) {
        content.Write("resources/GameAnalyticsSettings.json",
                      R"({"postAddress": ")" + address + R"(", "batchSize": )" + std::to_string(batchSize) + "}");
    }
    // Each event ends in a line break, so counting these counts the events, whether they were
    // posted or not.
    int LocalLines() {
        std::string text = data.Read("analytics.jsonl");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    engine::testing::TempFolder content, data;
    // Declared after the folders and therefore destroyed before them, so the world does not
    // outlive the folders it was pointed at.
    engine::testing::TestWorld world;
};

TEST_F(Posting, FullBatchesArePostedAsJsonArraysOfTheEventsInOrder) {
    LoopbackServer server;
    Settings(server.Address(), 2);
    GameAnalyticsClient client;
    client.Initialize();
    // Initialize has already added the session start, so these four make five events: two batches
    // of two, with one left over.
    for (const char* level : {"0", "1", "2", "3"}) client.AddProgressionEvent(EProgressionStatus::Start, level);
    // Has to come before Bodies() is read, or batches still under way could be missed.
    client.WaitForPosts();

    std::vector<std::string> bodies = server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);  // session start + "0", then "1" + "2"; "3" waits for its batch
    nlohmann::json first = nlohmann::json::parse(bodies[0]), second = nlohmann::json::parse(bodies[1]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["category"], "session_start");
    EXPECT_EQ(first[1]["progression"], "0");
    EXPECT_EQ(second[0]["progression"], "1");
    EXPECT_EQ(second[1]["progression"], "2");
    // Includes event "3", which was not posted: the local line does not wait for a batch to fill.
    EXPECT_EQ(LocalLines(), 5);
}

TEST_F(Posting, WithoutSettingsOrAnAddressNothingIsPosted) {
    LoopbackServer server;
    // The first round has no settings file, the second one with an empty address. Its batch size
    // of 1 would send the very first event if posting were on.
    for (bool withFile : {false, true}) {
        if (withFile) Settings("", 1);
        GameAnalyticsClient client;
        client.Initialize();
        client.AddProgressionEvent(EProgressionStatus::Start, "0");
        client.WaitForPosts();
    }
    EXPECT_TRUE(server.Bodies().empty());
    // Two rounds of a session start and one progression event, all kept locally although posting
    // is off.
    EXPECT_EQ(LocalLines(), 4);
}

TEST_F(Posting, AFailedPostIsLoggedAndTheLocalLinesStay) {
    struct Case {
        const char* label;
        int status;
        const char* fragment;
    };
    for (Case c : {Case{"refused by the server", 503, "HTTP status 503"}, Case{"no server", 0, "not posted to"}}) {
        SCOPED_TRACE(c.label);
        std::string address;
        std::unique_ptr<LoopbackServer> server;
        if (c.status) {
            server = std::make_unique<LoopbackServer>(c.status);
            address = server->Address();
        } else {
            // The temporary server is destroyed at the end of this statement, after its address
            // has been copied.
            address = LoopbackServer().Address();  // a port nobody listens on any more
        }
        // With a batch size of 1 the session start alone fills a batch, so Initialize is enough to
        // cause a post, and the warning speaks of 1 events.
        Settings(address, 1);
        engine::LogCapture log;
        GameAnalyticsClient client;
        client.Initialize();
        client.WaitForPosts();

        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics batch of 1 events not posted to " + address));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.fragment));
    }
    EXPECT_EQ(LocalLines(), 2);
}

TEST_F(Posting, BadSettingsAreLoggedByFileAndLeavePostingOff) {
    struct Case {
        const char* label;
        std::string text;
        std::string fragment;
    };
    // A working server, so that a post made in spite of the bad settings would show up in its
    // bodies.
    LoopbackServer server;
    // The second case misspells the address member on purpose: an unknown member has to be
    // reported, not passed over as if no address were set.
    for (const Case& c : {Case{"batch size 0", R"({"postAddress": ")" + server.Address() + R"(", "batchSize": 0})",
                               "GameAnalyticsSettings.json: batchSize: must be at least 1, not 0; analytics posting off"},
                          Case{"unknown member", R"({"postAdress": "x"})", "GameAnalyticsSettings.json"}}) {
        SCOPED_TRACE(c.label);
        content.Write("resources/GameAnalyticsSettings.json", c.text);
        engine::LogCapture log;
        GameAnalyticsClient client;
        client.Initialize();
        client.WaitForPosts();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.fragment));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics posting off"));
    }
    EXPECT_TRUE(server.Bodies().empty());
    // One session start per case: bad settings stop the posting but not the local lines.
    EXPECT_EQ(LocalLines(), 2);
}

} // namespace
