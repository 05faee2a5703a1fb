/*
 * Downloads addresses to files on one worker thread that drives several curl transfers at once.
 * Start queues a Download and wakes the worker; Run takes the queue, Begin opens a temporary file
 * beside the target and hands the transfer to curl, and Finish renames that file to the target or
 * deletes it. The mutex guards the queue and the stop flag, while the list of running transfers
 * belongs to the worker alone. A result reaches the caller through the Download's atomic done
 * flag, and its error text is complete once that flag is set.
 */
#include "game/localization/HttpDownloader.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <curl/curl.h>
#include <fmt/format.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"

namespace Sources {

namespace {

// How long the worker sleeps at most before it looks for cancelled transfers again.
constexpr int kPollMilliseconds = 50;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

} // namespace

// The worker's state for one download. curl keeps pointers to this object and to curlError, so it
// must stay at one address until the easy handle is cleaned up; holding it by unique_ptr allows
// the running list to move entries freely.
struct HttpDownloader::Transfer {
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<Download> download;
    CURL* easy = nullptr;
    int fd = -1;
    std::string temp;
    char curlError[CURL_ERROR_SIZE] = {};
    std::string stalled;  // why Progress stopped the transfer
    double stallSeconds = 0;
    curl_off_t received = 0;
    // Counts from construction, so time spent connecting is part of the first stall period.
    Clock::time_point lastReceived = Clock::now();

    // Fails the transfer once nothing has arrived for stallSeconds (also before the first byte).
    static int Progress(void* self, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(self);
        // Any change of the count restarts the stall clock, including a count that begins again
        // from a lower value.
        if (now != transfer->received) {
            transfer->received = now;
            transfer->lastReceived = Clock::now();
            return 0;
        }
        if (std::chrono::duration<double>(Clock::now() - transfer->lastReceived).count() < transfer->stallSeconds) return 0;
        // The nonzero return makes curl abort with a general callback error, so the real reason is
        // kept here for Run to prefer.
        transfer->stalled = fmt::format("nothing received for {} seconds", transfer->stallSeconds);
        return 1;
    }

    // Appends received bytes to the temporary file; a short count makes curl fail the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        size_t total = size * count;
        // write may take only part of the data, so the loop goes on from where it stopped. An
        // interrupted call is repeated and does not count as a failure.
        for (size_t done = 0; done < total;) {
            ssize_t n = ::write(transfer->fd, data + done, total - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return 0;
            done += static_cast<size_t>(n);
        }
        return total;
    }
};

HttpDownloader::HttpDownloader(Options options) : _options(options) {
    // A function-local static makes the process-wide curl setup run once, however many downloaders
    // are built.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK) engine::Log::Error("Downloads: curl could not start: {}", curl_easy_strerror(globalInit));
    _multi = curl_multi_init();
    // Started last, because Run uses _multi from its first round.
    _worker = std::thread(&HttpDownloader::Run, this);
}

HttpDownloader::~HttpDownloader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Wakes the worker from its poll so that it sees the flag at once. The join must come before
    // the cleanup, as the worker still uses the multi handle to finish its transfers.
    curl_multi_wakeup(Multi(_multi));
    _worker.join();
    curl_multi_cleanup(Multi(_multi));
}

std::shared_ptr<HttpDownloader::Download> HttpDownloader::Start(std::string url, std::string target) {
    auto download = std::make_shared<Download>();
    download->_url = std::move(url);
    download->_target = std::move(target);
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(download);
    }
    curl_multi_wakeup(Multi(_multi));
    return download;
}

void HttpDownloader::Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<std::shared_ptr<Download>> fresh;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            // Swapping the queue out keeps the lock short: Begin touches the disk, and Start would
            // otherwise wait for it.
            fresh.swap(_queue);
        }
        for (std::shared_ptr<Download>& download : fresh) Begin(running, std::move(download));
        for (size_t i = 0; i < running.size();) {
            if (!running[i]->download->_cancelled.load(std::memory_order_acquire)) {
                ++i;
                continue;
            }
            std::unique_ptr<Transfer> cancelled = std::move(running[i]);
            // The index stays put after an erase, because the next transfer has moved into this
            // place.
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            Finish(std::move(cancelled), "cancelled");
        }
        int active = 0;
        curl_multi_perform(Multi(_multi), &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (size_t i = 0; i < running.size(); ++i) {
                if (running[i]->easy != message->easy_handle) continue;
                std::unique_ptr<Transfer> done = std::move(running[i]);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                // Read before Finish, since removing the easy handle from the multi handle
                // invalidates the message.
                CURLcode result = message->data.result;
                // The most specific reason wins: the stall text, then curl's detailed message,
                // then the general text for the code.
                std::string error = result == CURLE_OK        ? ""
                                    : !done->stalled.empty() ? done->stalled
                                    : done->curlError[0]     ? done->curlError
                                                             : curl_easy_strerror(result);
                Finish(std::move(done), error);
                break;
            }
        }
        curl_multi_poll(Multi(_multi), nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Marks the remaining transfers as done too, so that whoever waits on them is released, and
    // removes their temporary files.
    for (std::unique_ptr<Transfer>& transfer : running) Finish(std::move(transfer), "stopped");
}

void HttpDownloader::Begin(std::vector<std::unique_ptr<Transfer>>& running, std::shared_ptr<Download> download) {
    auto transfer = std::make_unique<Transfer>();
    transfer->download = std::move(download);
    const std::string& target = transfer->download->_target;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    // mkostemp replaces the six X's in place, so temp then holds the real name. Being in the
    // target's folder keeps the later rename within one file system.
    transfer->temp = target + std::string(kPartInfix) + "XXXXXX";
    transfer->fd = ec ? -1 : ::mkostemp(transfer->temp.data(), O_CLOEXEC);
    if (transfer->fd < 0) {
        std::string why = ec ? ec.message() : std::strerror(errno);
        // No file was made, and with fd below 0 and no easy handle Finish only records the error.
        transfer->temp.clear();
        Finish(std::move(transfer), "cannot create a file beside " + target + ": " + why);
        return;
    }
    ::fchmod(transfer->fd, 0644);
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, transfer->download->_url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Turns HTTP statuses of 400 and above into failures; otherwise a server's error page would be
    // stored as the file.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds);
    transfer->stallSeconds = _options.stallSeconds;
    // Progress is called only when this is 0, so stall detection depends on it.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_multi_add_handle(Multi(_multi), easy);
    running.push_back(std::move(transfer));
}

void HttpDownloader::Finish(std::unique_ptr<Transfer> transfer, std::string error) {
    if (transfer->easy) {
        // Detached from curl before the descriptor is closed, so no callback can write to it
        // afterwards.
        curl_multi_remove_handle(Multi(_multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    const std::string& target = transfer->download->_target;
    if (transfer->fd >= 0) {
        // The data is flushed before the rename, so that after a crash the target name does not
        // stand for a file whose contents never reached the disk.
        if (error.empty() && ::fsync(transfer->fd) != 0) error = "cannot write " + transfer->temp + ": " + std::strerror(errno);
        // close runs even after an earlier error, but its own failure does not replace the first
        // reason.
        if (::close(transfer->fd) != 0 && error.empty()) error = "cannot write " + transfer->temp + ": " + std::strerror(errno);
        if (error.empty() && std::rename(transfer->temp.c_str(), target.c_str()) != 0)
            error = "cannot rename " + transfer->temp + " to " + target + ": " + std::strerror(errno);
        if (error.empty())
            engine::SyncFolder(std::filesystem::path(target).parent_path().string());
        else
            ::unlink(transfer->temp.c_str());
    }
    transfer->download->_error = std::move(error);
    // The release store comes after the error is written, so a thread that sees the flag with an
    // acquire load also sees the finished text.
    transfer->download->_done.store(true, std::memory_order_release);
}

} // namespace Sources
