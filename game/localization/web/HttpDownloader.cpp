// HttpDownloader in the browser: each download is the browser's own request (emscripten's fetch),
// any number at a time, answered between frames. The body arrives whole in memory and is then
// written to its target atomically, so a broken or cancelled transfer never leaves a file there.
// The browser follows redirects itself; a transfer fails when it takes longer than stallSeconds
// in all (the browser's request has one timeout for the whole transfer).
#include "game/localization/HttpDownloader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <emscripten/fetch.h>

#include "engine/data/AtomicFile.h"

namespace Sources {

namespace {

struct Request {
    std::shared_ptr<HttpDownloader::Download> download;
};

} // namespace

// The callbacks reach a Download only through its own handle: a downloader gone meanwhile has
// marked its downloads as stopped, and they stay so.
struct HttpDownloader::Transfer {
    static void Done(emscripten_fetch_t* fetch) {
        auto* request = static_cast<Request*>(fetch->userData);
        Download& download = *request->download;
        if (!download.Done()) {
            std::string error;
            if (download._cancelled.load())
                error = "cancelled";
            else if (fetch->status < 200 || fetch->status >= 300)
                error = fetch->status ? "HTTP status " + std::to_string(fetch->status) : "no answer from " + download._url;
            else
                engine::WriteTextFileAtomic(download._target, std::string(fetch->data, fetch->numBytes), &error);
            download._error = std::move(error);
            download._done.store(true);
        }
        delete request;
        emscripten_fetch_close(fetch);
    }
};

HttpDownloader::HttpDownloader(Options options) : _options(options) {}

HttpDownloader::~HttpDownloader() {
    for (std::shared_ptr<Download>& download : _queue) {
        if (download->Done()) continue;
        download->_error = "stopped";
        download->_done.store(true);
    }
}

std::shared_ptr<HttpDownloader::Download> HttpDownloader::Start(std::string url, std::string target) {
    std::erase_if(_queue, [](const std::shared_ptr<Download>& download) { return download->Done(); });
    auto download = std::make_shared<Download>();
    download->_url = std::move(url);
    download->_target = std::move(target);
    _queue.push_back(download);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(0.0, _options.stallSeconds) * 1000);
    attr.userData = new Request{download};
    attr.onsuccess = &Transfer::Done;
    attr.onerror = &Transfer::Done;
    emscripten_fetch(&attr, download->_url.c_str());
    return download;
}

} // namespace Sources
