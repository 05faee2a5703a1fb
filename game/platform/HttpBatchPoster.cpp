/*
 * Posts queued bodies from one worker thread, in order. Post adds to the queue and wakes the
 * worker; Run takes one batch at a time and hands it to Send. The mutex guards the queue and both
 * flags, and one condition variable signals every change of them, to the worker as well as to
 * WaitIdle.
 */
#include "game/platform/HttpBatchPoster.h"

#include <curl/curl.h>

#include "engine/base/Log.h"

namespace Sources::Platform {

namespace {
constexpr long POST_TIMEOUT_SECONDS = 10;

// The response body is not needed.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
} // namespace

HttpBatchPoster::HttpBatchPoster(std::string address) : _address(std::move(address)) {
    // A static local runs curl's global start-up once per process, however many posters are made.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK) engine::Log::Error("Analytics posting: curl could not start: {}", curl_easy_strerror(globalInit));
    _worker = std::thread(&HttpBatchPoster::Run, this);
}

HttpBatchPoster::~HttpBatchPoster() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void HttpBatchPoster::Post(std::string body, int events) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(Batch{std::move(body), events});
    }
    // The worker and WaitIdle sleep on the same variable, so waking just one could wake the wrong
    // one.
    _changed.notify_all();
}

void HttpBatchPoster::WaitIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _queue.empty() && !_sending; });
}

void HttpBatchPoster::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
        // Tested before the queue is touched, so stopping drops whatever is still queued.
        if (_stopping) return;
        Batch batch = std::move(_queue.front());
        _queue.pop_front();
        // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue while
        // this batch is still unsent.
        _sending = true;
        // Unlocked during the transfer so that Post never waits for the network.
        lock.unlock();
        Send(batch);
        lock.lock();
        _sending = false;
        _changed.notify_all();
    }
}

void HttpBatchPoster::Send(const Batch& batch) const {
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::Log::Warning("Analytics batch of {} events not posted to {}: curl could not start", batch.events, _address);
        return;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, _address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps this pointer without copying the text, so the batch must outlive
    // curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, batch.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(batch.body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, POST_TIMEOUT_SECONDS);
    // Keeps curl from using signals for timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // curl reports success for any completed exchange, even a 404, so the HTTP status is checked
    // separately.
    if (result != CURLE_OK)
        engine::Log::Warning("Analytics batch of {} events not posted to {}: {}", batch.events, _address, curl_easy_strerror(result));
    else if (status < 200 || status >= 300)
        engine::Log::Warning("Analytics batch of {} events not posted to {}: HTTP status {}", batch.events, _address, status);
}

} // namespace Sources::Platform
