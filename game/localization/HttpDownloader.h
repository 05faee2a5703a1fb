#pragma once
// HttpDownloader: HTTP(S) GET requests that run on a worker thread of its own through libcurl's
// multi interface, any number at a time, so the frame never waits for the network.
//
// Each body is written to an exclusively created temporary file beside its target
// ("<target>.part-XXXXXX") and renamed over the target only once the whole body has arrived: a
// broken or cancelled transfer never leaves a torn file under the target's name. An HTTP error
// status, a connection failure, a body shorter than announced, a transfer that stalls and a
// redirect to anything but HTTP(S) are failures.
//
// The requester polls its Download between frames; results are only read on the requester's
// thread once Done() says so.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Sources {

class HttpDownloader {
public:
    /// What a temporary file's name adds to its target's, before six unique letters and digits.
    static constexpr std::string_view kPartInfix = ".part-";

    struct Options {
        long connectTimeoutSeconds = 15;
        /// A transfer that receives nothing for this long fails.
        double stallSeconds = 30;
    };

    class Download {
    public:
        /// True once the transfer has ended, well or not.
        bool Done() const { return _done.load(std::memory_order_acquire); }
        /// Empty when the file is complete at its target; otherwise what went wrong. Read after Done().
        const std::string& Error() const { return _error; }
        /// Asks the worker to stop the transfer (its temporary file is removed).
        void Cancel() { _cancelled.store(true, std::memory_order_release); }

    private:
        friend class HttpDownloader;
        std::string _url;
        std::string _target;
        std::string _error;
        std::atomic<bool> _done{false};
        std::atomic<bool> _cancelled{false};
    };

    explicit HttpDownloader(Options options);
    /// Stops every transfer under way (their temporary files are removed) and the worker.
    ~HttpDownloader();
    HttpDownloader(const HttpDownloader&) = delete;
    HttpDownloader& operator=(const HttpDownloader&) = delete;

    /// Starts fetching url into the file target (its folders are made when missing).
    std::shared_ptr<Download> Start(std::string url, std::string target);

private:
    struct Transfer;
    void Run();
    void Begin(std::vector<std::unique_ptr<Transfer>>& running, std::shared_ptr<Download> download);
    void Finish(std::unique_ptr<Transfer> transfer, std::string error);

    Options _options;
    void* _multi = nullptr;  // CURLM*
    std::mutex _mutex;
    std::deque<std::shared_ptr<Download>> _queue;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Sources
