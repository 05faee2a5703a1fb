// HttpBatchPoster in the browser: each batch is posted by the browser's own request (emscripten's
// fetch) as soon as it is given; the browser sends them in order and the frame never waits. There
// is no waiting in a browser: WaitIdle returns at once, and batches still under way when the page
// closes are lost (their events stay in the local file).
#include "game/platform/HttpBatchPoster.h"

#include <cstring>

#include <emscripten/fetch.h>

#include "engine/base/Log.h"

namespace Sources::Platform {

namespace {
constexpr unsigned POST_TIMEOUT_MILLISECONDS = 10000;

struct Sending {
    std::string address;
    int events;
};

void Posted(emscripten_fetch_t* fetch) {
    auto* sending = static_cast<Sending*>(fetch->userData);
    if (fetch->status < 200 || fetch->status >= 300)
        engine::Log::Warning("Analytics batch of {} events not posted to {}: {}", sending->events, sending->address,
                             fetch->status ? "HTTP status " + std::to_string(fetch->status) : std::string("no answer"));
    delete sending;
    emscripten_fetch_close(fetch);
}
} // namespace

HttpBatchPoster::HttpBatchPoster(std::string address) : _address(std::move(address)) {}

HttpBatchPoster::~HttpBatchPoster() = default;

void HttpBatchPoster::Post(std::string body, int events) { Send(Batch{std::move(body), events}); }

void HttpBatchPoster::WaitIdle() {}

void HttpBatchPoster::Send(const Batch& batch) const {
    static const char* const headers[] = {"Content-Type", "application/json", nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = headers;
    attr.requestData = batch.body.data();  // copied by the browser's request when it starts
    attr.requestDataSize = batch.body.size();
    attr.timeoutMSecs = POST_TIMEOUT_MILLISECONDS;
    attr.userData = new Sending{_address, batch.events};
    attr.onsuccess = &Posted;
    attr.onerror = &Posted;
    emscripten_fetch(&attr, _address.c_str());
}

} // namespace Sources::Platform
