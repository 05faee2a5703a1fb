// The file cache against a real HTTP server on the loopback interface: at most five downloads at
// a time, one handle per address, files already on disk, delays, and servers that fail, drop the
// connection half way or stall — retried until every file is complete and correct, none torn.
// Also the addresses whose file names would leave the cache folder.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/localization/FileCache.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Sources::FileCache;
using State = Sources::FileCache::State;
namespace fs = std::filesystem;

// The body served for a name: 96 KiB that differ from name to name.
std::string Body(const std::string& name) {
    std::string body(96 * 1024, '\0');
    // Setting the lowest bit keeps the seed from being zero, a value the shifts and xors below
    // could never leave. The seed depends only on the name, so server and test build the same
    // bytes separately.
    uint32_t x = static_cast<uint32_t>(std::hash<std::string>()(name)) | 1u;
    for (char& c : body) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    return body;
}

// Paths: /files/NAME answers after a short wait; /fail/NAME answers 500 twice, then the file;
// /drop/NAME and /stall/NAME send half the file and then close the connection or go quiet, the
// first time; /slow/NAME trickles the file out in pieces; /hold/NAME waits until Release().
class TestServer {
public:
    // The handlers run on the server's own threads while the test reads the counters, so shared
    // state is touched only under the mutex.
    TestServer() {
        _server.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Enter(req);
            // The wait makes simultaneous downloads overlap, without which MostAtOnce could miss
            // the real peak.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content(Body(req.matches[1]), "application/octet-stream");
            Leave();
        });
        _server.Get(R"(/fail/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Enter returns the visit number for this path, so visits 1 and 2 fail and the third
            // delivers the file.
            if (Enter(req) <= 2) res.status = 500;
            else res.set_content(Body(req.matches[1]), "application/octet-stream");
            Leave();
        });
        _server.Get(R"(/(drop|stall)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            bool first = Enter(req) == 1;
            // The body is sent after this handler returns, so these requests leave the count
            // before their transfer begins. The shared pointer keeps the body alive until then.
            Leave();
            auto body = std::make_shared<std::string>(Body(req.matches[2]));
            bool stall = req.matches[1] == "stall";
            // The full size is announced even when only half will be sent, which lets the client
            // notice that bytes are missing.
            res.set_content_provider(body->size(), "application/octet-stream",
                                     [body, first, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                         // On the first visit three pieces of 16 KiB bring the
                                         // offset to 48 KiB, half of the 96 KiB, and returning
                                         // false then breaks off the response. A stall first stays
                                         // silent for 1.5 seconds, longer than the 0.5 seconds the
                                         // fixture allows.
                                         if (first && offset >= body->size() / 2) {
                                             if (stall) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                             return false;
                                         }
                                         size_t end = first ? body->size() / 2 : body->size();
                                         sink.write(body->data() + offset, std::min<size_t>(end - offset, 16 * 1024));
                                         return true;
                                     });
        });
        _server.Get(R"(/slow/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Enter(req);
            Leave();
            auto body = std::make_shared<std::string>(Body(req.matches[1]));
            res.set_content_provider(body->size(), "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The 96 KiB go out as twelve pieces of 8 KiB with 40 ms
                                         // before each, so no single pause comes near the stall
                                         // limit.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                         sink.write(body->data() + offset, std::min<size_t>(body->size() - offset, 8 * 1024));
                                         return true;
                                     });
        });
        _server.Get(R"(/hold/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Enter(req);
            std::unique_lock lock(_mutex);
            // The predicate covers a Release that came before the wait. The flag is not cleared
            // again, so later /hold requests are answered without waiting.
            _changed.wait(lock, [&] { return _released; });
            // Leave locks the same mutex, which is not recursive, so holding it here would
            // deadlock.
            lock.unlock();
            res.set_content(Body(req.matches[1]), "application/octet-stream");
            Leave();
        });
        // Binding happens before the thread starts, so the port is known by the time Url is used.
        // Letting the system pick the port avoids clashes with other processes.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // A handler still waiting in /hold would keep the listening thread from ending, and join
        // would then block forever.
        Release();
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        // A path that was not requested gets a fresh entry of 0. Paths are counted without their
        // query.
        return _hits[path];
    }
    int MostAtOnce() {
        std::lock_guard lock(_mutex);
        return _mostAtOnce;
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    // Counts the request as running, updates the peak and returns how often this path has been
    // asked for, starting at 1. A handler that calls it must also call Leave, or the running count
    // stays too high.
    int Enter(const httplib::Request& req) {
        std::lock_guard lock(_mutex);
        _mostAtOnce = std::max(_mostAtOnce, ++_atOnce);
        return ++_hits[req.path];
    }
    void Leave() {
        std::lock_guard lock(_mutex);
        --_atOnce;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Guards the hit counts, both running counts and the released flag.
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, int> _hits;
    int _atOnce = 0, _mostAtOnce = 0;
    bool _released = false;
};

class FileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlast a single test, so they are reset before the folder, network check and
        // time limits are set, and all of that happens before the first Get.
        FileCache::ResetStatics();
        world.app().dataFolder = data.Path();
        // The check reads the field at call time, so a test switches the network off and on by
        // changing networkUp.
        FileCache::SetNetworkCheck([this] { return networkUp; });
        FileCache::SetDownloadOptions({.connectTimeoutSeconds = 5, .stallSeconds = 0.5});
    }
    void TearDown() override { FileCache::ResetStatics(); }

    /// Steps frames (sleeping a little between them) until done() holds; false after 20 s.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is in real time because the server works in real time, whereas the world's
        // clock advances only by the frames stepped here.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Frames(1);
            CheckNothingTorn();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Every file in the cache is whole: what the server sends for its name.
    void CheckNothingTorn() {
        // The folder does not exist until something has been stored, and iterating a missing
        // folder would throw.
        if (!fs::exists(FileCache::Folder())) return;
        for (const auto& entry : fs::recursive_directory_iterator(FileCache::Folder())) {
            // Part files are incomplete by nature and are skipped. Anything else a test puts in
            // the cache must hold Body of its own file name, or this check fails on the next step.
            if (!entry.is_regular_file() || entry.path().filename().string().find(".part-") != std::string::npos) continue;
            EXPECT_EQ(data.Read(fs::relative(entry.path(), data.Path()).string()), Body(entry.path().filename().string()))
                << entry.path() << " is torn";
        }
    }
    /// Files in the cache folder other than whole files (temporary ones left behind).
    std::vector<std::string> Leftovers() {
        // The cache folder must exist by now, so tests call this after a download has finished.
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(FileCache::Folder()))
            if (entry.is_regular_file() && entry.path().filename().string().find(".part-") != std::string::npos)
                left.push_back(entry.path().string());
        return left;
    }

    // Members are destroyed from the bottom up: the server stops first, and the data folder goes
    // last, after the world that uses it.
    engine::testing::TempFolder data;
    engine::testing::TestWorld world;
    engine::LogCapture log;
    TestServer server;
    bool networkUp = true;
};

TEST_F(FileCacheTest, SevenRequestsRunAtMostFiveAtATimeAndAllArriveWhole) {
    std::vector<std::shared_ptr<FileCache::FileHandler>> files;
    for (int i = 0; i < 7; ++i) files.push_back(FileCache::Get(server.Url("/files/f" + std::to_string(i) + ".bin")));
    // Downloads start when a frame is stepped, not inside Get. One frame fills the five places and
    // leaves two requests in state None.
    world.Frames(1);
    int loading = 0, waiting = 0;
    for (const auto& file : files) {
        loading += file->State() == State::Loading;
        waiting += file->State() == State::None;
    }
    EXPECT_EQ(loading, 5);
    EXPECT_EQ(waiting, 2);
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(files, [](auto& f) { return f->State() == State::Cached; }); }));
    EXPECT_EQ(server.MostAtOnce(), 5);
    for (int i = 0; i < 7; ++i) {
        std::string name = "f" + std::to_string(i) + ".bin";
        EXPECT_EQ(files[i]->Path(), FileCache::Folder() + "/files/" + name);
        EXPECT_EQ(data.Read("cache/files/" + name), Body(name));
        // Waiting for a free place does not count as an attempt.
        EXPECT_EQ(files[i]->Attempt(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading: " + server.Url("/files/" + name)));
    }
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileCacheTest, TheSameAddressGivesTheSameHandleAndTheHostAndQueryTakeNoPart) {
    auto first = FileCache::Get(server.Url("/files/same.bin?v=1"));
    // The handle is looked up by address alone, so asking again with a delay of 5 still returns
    // the first one.
    EXPECT_EQ(FileCache::Get(server.Url("/files/same.bin?v=1"), 5), first);
    ASSERT_TRUE(RunUntil([&] { return first->State() == State::Cached; }));
    EXPECT_EQ(server.Hits("/files/same.bin"), 1);
    // Position 7 follows the scheme and its slashes, and the nine characters replaced are the
    // numeric host. The new host and query make a different handle, but the path on disk is the
    // same, so it is cached at once.
    auto other = FileCache::Get(server.Url("/files/same.bin?v=2").replace(7, 9, "localhost"));
    EXPECT_NE(other, first);
    EXPECT_EQ(other->Path(), first->Path());
    EXPECT_EQ(other->State(), State::Cached);
}

TEST_F(FileCacheTest, AFileAlreadyOnDiskIsCachedAtOnceWithoutARequest) {
    data.Write("cache/files/kept.bin", Body("kept.bin"));
    auto file = FileCache::Get(server.Url("/files/kept.bin"));
    EXPECT_EQ(file->State(), State::Cached);
    // These frames give a mistaken request the chance to start before the hit count is read.
    world.Frames(10);
    EXPECT_EQ(server.Hits("/files/kept.bin"), 0);
    EXPECT_EQ(file->Attempt(), 0);
}

TEST_F(FileCacheTest, TheFirstDownloadOfARunRemovesThePartFilesAKilledRunLeftAndNothingElse) {
    // A stale name has something before ".part-" and exactly six letters or digits after it, at
    // the very end. The names in the second list each miss one condition: five or seven
    // characters, an underscore, nothing in front, a further extension, or a place outside the
    // cache.
    const std::vector<std::string> stale = {"cache/files/a.bin.part-Ab12Cd", "cache/files/deep/er/b.bin.part-000000"};
    const std::vector<std::string> kept = {"cache/files/c.bin.part-Ab12C",  "cache/files/d.bin.part-Ab12Cde",
                                           "cache/files/e.bin.part-Ab_2Cd", "cache/files/.part-Ab12Cd",
                                           "cache/files/f.part-Ab12Cd.bin", "session.json.part-Ab12Cd",
                                           "outside/g.bin.part-Ab12Cd"};
    for (const std::string& file : stale) data.Write(file, "half a body");
    for (const std::string& file : kept) data.Write(file, "not ours");
    data.Write("cache/files/kept.bin", Body("kept.bin"));
    // A link named like a part file, and a linked folder holding one: neither is followed.
    fs::create_symlink(data.Path("outside/g.bin.part-Ab12Cd"), data.Path("cache/files/link.bin.part-Ab12Cd"));
    fs::create_directory_symlink(data.Path("outside"), data.Path("cache/linked"));

    auto file = FileCache::Get(server.Url("/files/new.bin"));
    ASSERT_TRUE(RunUntil([&] { return file->State() == State::Cached; }));
    for (const std::string& gone : stale) EXPECT_FALSE(data.Exists(gone)) << gone;
    for (const std::string& left : kept) EXPECT_EQ(data.Read(left), "not ours") << left;
    EXPECT_TRUE(fs::is_symlink(data.Path("cache/files/link.bin.part-Ab12Cd")));
    EXPECT_EQ(data.Read("cache/files/kept.bin"), Body("kept.bin"));
    EXPECT_EQ(data.Read("cache/files/new.bin"), Body("new.bin"));
    // The count equals the two stale files, so neither the link nor the file behind the linked
    // folder was included.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Removed 2 part file(s) that interrupted downloads left in " + FileCache::Folder()));
}

TEST_F(FileCacheTest, FailuresAreLoggedWithTheirAttemptAndRetriedUntilTheFileIsWhole) {
    // The logged name can differ from the file name: logo.png.zip is reported as logo.png, while
    // drop.bin keeps its extension.
    struct Case {
        const char* path;
        int attempts;
        const char* logged;  // the name in the error lines
        const char* error;   // part of the error text
    };
    const Case cases[] = {
        {"/fail/logo.png.zip", 3, "logo.png", "500"},
        {"/drop/drop.bin", 2, "drop.bin", "bytes remaining"},
        {"/stall/stall.bin", 2, "stall.bin", "nothing received for 0.5 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing the log leaves only this file's errors for the count below.
        log.Clear();
        auto file = FileCache::Get(server.Url(c.path));
        ASSERT_TRUE(RunUntil([&] {
            // Between attempts nothing may exist at the final path, not even a partial file.
            if (file->State() == State::Error) {
                EXPECT_FALSE(fs::exists(file->Path()));
            }
            return file->State() == State::Cached;
        }));
        EXPECT_EQ(file->Attempt(), c.attempts);
        std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        // The last attempt succeeds and logs no error. For /fail that means three attempts and two
        // lines, numbered [1] and [2].
        ASSERT_EQ(errors.size(), static_cast<size_t>(c.attempts - 1));
        for (int i = 0; i < c.attempts - 1; ++i) {
            std::string start = "[" + std::to_string(i + 1) + "]Image " + c.logged + " download failed: ";
            EXPECT_EQ(errors[i].substr(0, start.size()), start);
            EXPECT_NE(errors[i].find(c.error), std::string::npos) << errors[i];
        }
        std::string name = fs::path(c.path).filename().string();
        EXPECT_EQ(data.Read("cache" + std::string(c.path)), Body(name));
    }
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileCacheTest, ASlowServerIsWaitedFor) {
    auto file = FileCache::Get(server.Url("/slow/slow.bin"));
    ASSERT_TRUE(RunUntil([&] { return file->State() == State::Cached; }));
    // One attempt is enough because the limit applies to silence between pieces, not to the length
    // of the whole download.
    EXPECT_EQ(file->Attempt(), 1);
    EXPECT_EQ(data.Read("cache/slow/slow.bin"), Body("slow.bin"));
}

TEST_F(FileCacheTest, ADelayHoldsADownloadBackOnlyWhileAnotherIsAhead) {
    auto held = FileCache::Get(server.Url("/hold/first.bin"));
    // The first download must already be running, since a delay matters only when another is
    // ahead.
    world.Frames(1);
    ASSERT_EQ(held->State(), State::Loading);
    auto delayed = FileCache::Get(server.Url("/files/delayed.bin"), 10);
    // Delays run on the world's clock: after 9.5 seconds the request still waits, and at 10.1 it
    // has started although the held one is unfinished.
    world.RunSeconds(9.5);
    EXPECT_EQ(delayed->State(), State::None);
    world.RunSeconds(0.6);
    EXPECT_EQ(delayed->State(), State::Loading);
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return held->State() == State::Cached && delayed->State() == State::Cached; }));

    auto alone = FileCache::Get(server.Url("/files/alone.bin"), 10);
    // With nothing else in progress the same delay of 10 is ignored and the next frame starts the
    // download.
    world.Frames(1);
    EXPECT_EQ(alone->State(), State::Loading);
}

TEST_F(FileCacheTest, WithoutANetworkNothingStarts) {
    networkUp = false;
    auto file = FileCache::Get(server.Url("/files/later.bin"));
    world.Frames(30);
    EXPECT_EQ(file->State(), State::None);
    // The request made while offline is still queued, so it goes ahead without a second Get.
    networkUp = true;
    ASSERT_TRUE(RunUntil([&] { return file->State() == State::Cached; }));
}

TEST_F(FileCacheTest, ADestroyedCacheObjectIsMadeAgainAndItsDownloadsStartOver) {
    auto held = FileCache::Get(server.Url("/hold/again.bin"));
    world.Frames(1);
    ASSERT_EQ(held->State(), State::Loading);
    // Destroying the object abandons the running download, and the handle falls back from Loading
    // to None instead of being lost.
    world.Destroy(world.Find("CacheBehaviour"));
    world.Frames(1);
    EXPECT_EQ(held->State(), State::None);
    server.Release();
    // A new Get brings the cache object back, and that object also takes up the abandoned request.
    // Its second start is why the attempt count ends at 2.
    auto other = FileCache::Get(server.Url("/files/other.bin"));
    ASSERT_NE(world.Find("CacheBehaviour"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return held->State() == State::Cached && other->State() == State::Cached; }));
    EXPECT_EQ(held->Attempt(), 2);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileCacheTest, AddressesWhoseFileWouldLeaveTheCacheAreRefused) {
    // These cover parent steps written plainly, percent-encoded or with backslashes, an encoded
    // zero byte, a single-dot step, addresses with no file name, and a name that would look like a
    // part file.
    const char* refused[] = {
        "/../escape.bin",         "/a/../../escape.bin",   "/%2e%2e/escape.bin", "/a/%2E%2e/%2e%2E/escape.bin",
        "/a%5c..%5cescape.bin",   "/a\\..\\escape.bin",     "/a%00.bin",          "/a/./b.bin",
        "/dir/",                  "/",                      "/a.bin.part-Ab12Cd",
    };
    for (const char* path : refused) {
        log.Clear();
        EXPECT_EQ(FileCache::Get(server.Url(path)), nullptr) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "File cache: refused")) << path;
    }
    for (const char* url : {"ftp://127.0.0.1/x.bin", "file:///etc/passwd", "no address", "/etc/passwd"})
        EXPECT_EQ(FileCache::Get(url), nullptr) << url;
    world.Frames(5);
    EXPECT_FALSE(fs::exists(data.Path("escape.bin")));
    // A refusal happens before anything touches the disk, so not even the cache folder has been
    // created.
    EXPECT_FALSE(fs::exists(data.Path("cache")));
    // An encoded slash is decoded into an ordinary subfolder, which is accepted because the path
    // stays inside the cache.
    auto decodedSlash = FileCache::Get(server.Url("/files/sub%2Finner.bin"));
    ASSERT_NE(decodedSlash, nullptr);
    EXPECT_EQ(decodedSlash->Path(), FileCache::Folder() + "/files/sub/inner.bin");
}

} // namespace
