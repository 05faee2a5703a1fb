#pragma once
// FileCache: downloads files named by web addresses into the data folder's cache/, at most five at
// a time, retries failed downloads without end, and never downloads a file again once it is on
// disk. Callers ask for a file with Get and poll its handle's State between frames; the file is
// then read from the handle's Path. The scheduling runs every frame on a persistent object
// "CacheBehaviour" that the cache makes on first use (and again if it was destroyed).
//
// A file's place in the cache is the path of its address, unescaped; the host, the query and the
// fragment take no part. An address whose path would leave cache/ or cannot name a file there
// ("." or ".." segments, also escaped as %2e%2e; a backslash; a NUL or other control character;
// no file name; a name like a download's temporary file) is refused: Get logs an error and gives
// no handle. The temporary files a killed run left are removed when the downloader starts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/core/Routine.h"
#include "game/localization/HttpDownloader.h"
#include "game/localization/WebAddress.h"

namespace Sources {

class FileCache : public engine::Component {
public:
    enum class State {
        None = 0,     // waiting to be downloaded
        Loading = 1,
        Cached = 2,   // the file is on disk
        Error = 3,    // the last attempt failed
    };

    /// Seconds: the offset Get subtracts from a delayed handle's not-before time and the
    /// scheduling adds back.
    static constexpr float DELAY_BETWEEN_LOAD_TRY = 2.0f;
    /// The most downloads under way at once.
    static constexpr int MAX_LOADING_THREADS = 5;

    class FileHandler : public std::enable_shared_from_this<FileHandler> {
    public:
        FileHandler(std::string url, WebAddress uri, std::string path, float delay);

        /// Unscaled seconds before which the download does not start while others run; 0 once
        /// the first attempt is made.
        float LoadDelay() const { return _loadDelay; }
        FileCache::State State() const { return _state; }
        /// The local file.
        const std::string& Path() const { return _path; }
        /// The address as requested.
        const std::string& Url() const { return _url; }
        const WebAddress& Uri() const { return _uri; }
        /// Downloads started so far.
        int Attempt() const { return _attempt; }
        /// Unscaled seconds from the first attempt's start to the file being written.
        float TotalLoadTime() const { return _endLoadTime - _startLoadTime; }

        /// The download routine (started by the cache's scheduling).
        engine::Routine Load();
        /// Back to None after an error, to be tried again.
        void ResetError() { _state = FileCache::State::None; }

    private:
        friend class FileCache;
        static engine::Routine Download(std::shared_ptr<FileHandler> self);

        float _startLoadTime = 0;
        float _endLoadTime = 0;
        float _loadDelay = 0;
        FileCache::State _state = FileCache::State::None;
        std::string _path;
        std::string _url;
        WebAddress _uri;
        int _attempt = 0;
        std::shared_ptr<HttpDownloader::Download> _download;  // while loading
    };

    /// The cache folder: the data folder followed by "/cache".
    static std::string Folder();
    /// The handle for an address: the one made before for exactly this address (whatever its
    /// state; loadDelay is ignored then), or a new one, Cached at once when its file is on disk.
    /// A loadDelay above 0 holds the download back that many seconds while other downloads are
    /// counted ahead of it. Null (and an error logged) for an address the cache refuses.
    static std::shared_ptr<FileHandler> Get(const std::string& url, float loadDelay = 0);

    /// Replaces the check that a network is reachable (tests).
    static void SetNetworkCheck(std::function<bool()> reachable);
    /// Timeouts of downloads started from now on.
    static void SetDownloadOptions(HttpDownloader::Options options);
    /// Forgets every handle, stops every download and restores the defaults (a new run in the
    /// same process, tests).
    static void ResetStatics();

    /// The scheduling pass.
    void Update() override;
    /// Downloads under way stop; their handles go back to None to start again once the cache
    /// object is made anew.
    void OnDestroy() override;

private:
    static void Initialize();
    /// The local file for an address's path, or empty (and why in error) when it is refused.
    static std::string LocalPath(const WebAddress& uri, std::string& error);
    static HttpDownloader& Downloader();

    static engine::Ref<FileCache> _handle;
    static std::vector<std::shared_ptr<FileHandler>> _files;
    static std::vector<std::shared_ptr<FileHandler>> _loading;
};

} // namespace Sources
