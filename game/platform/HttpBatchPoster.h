#pragma once
// HttpBatchPoster: posts texts (batches of events) to one address on a worker thread of its own,
// one after another in the order given, so the frame never waits for the network. A batch that
// cannot be posted is logged as a warning and dropped.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace Sources::Platform {

class HttpBatchPoster {
public:
    explicit HttpBatchPoster(std::string address);
    /// Waits for the batch being posted; batches still queued are dropped (their events stay in
    /// the local file).
    ~HttpBatchPoster();
    HttpBatchPoster(const HttpBatchPoster&) = delete;
    HttpBatchPoster& operator=(const HttpBatchPoster&) = delete;

    /// Queues a JSON body of `events` events for posting.
    void Post(std::string body, int events);
    /// Blocks until every queued batch has been posted or dropped.
    void WaitIdle();

private:
    struct Batch {
        std::string body;
        int events;
    };
    void Run();
    void Send(const Batch& batch) const;

    std::string _address;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Batch> _queue;
    bool _sending = false;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Sources::Platform
