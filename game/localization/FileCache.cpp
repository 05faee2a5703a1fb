/*
 * Keeps one handle per requested address and fills the cache folder in the background. Get makes a
 * handle and queues it unless its file is already on disk; Update walks the queue and starts
 * routines, and each routine passes its transfer to the shared downloader and waits for the
 * result. Later passes drop cached handles from the queue and put failed ones back to None for
 * another try. The handles and the queue are static, so they outlive the component that schedules
 * them.
 */
#include "game/localization/FileCache.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/localization/NetworkReachability.h"

ENGINE_COMPONENT(Sources::FileCache, "FileCache")

namespace Sources {

engine::Ref<FileCache> FileCache::_handle;
std::vector<std::shared_ptr<FileCache::FileHandler>> FileCache::_files;
std::vector<std::shared_ptr<FileCache::FileHandler>> FileCache::_loading;

namespace {

std::function<bool()> g_networkCheck = &NetworkReachability::IsReachable;
HttpDownloader::Options g_downloadOptions;
std::unique_ptr<HttpDownloader> g_downloader;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

/// True for the name of a downloader's temporary file: "<target>.part-" and six letters or digits.
bool IsPartFile(const std::string& name) {
    constexpr size_t kUnique = 6;
    const size_t infix = HttpDownloader::kPartInfix.size();
    // "a.png.part-x1Y2z3" has 17 characters, so the infix is looked for at 17 - 6 - 6 = 5. The
    // name must be longer than infix and suffix together, which means something has to stand
    // before them.
    if (name.size() <= infix + kUnique || name.compare(name.size() - kUnique - infix, infix, HttpDownloader::kPartInfix) != 0) return false;
    return std::all_of(name.end() - kUnique, name.end(), [](unsigned char c) { return std::isalnum(c); });
}

/// Removes the temporary files of downloads in folder and its subfolders: regular files only,
/// never through a link (linked folders are not entered). Returns how many.
int RemoveStaleParts(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one failed removal from ending the walk, since the loop
        // stops on ec. A folder that does not exist sets ec at once and gives 0.
        std::error_code status;
        if (std::filesystem::is_regular_file(it->symlink_status(status)) && IsPartFile(it->path().filename().string()) &&
            std::filesystem::remove(it->path(), status))
            ++removed;
    }
    return removed;
}

} // namespace

// ---- handles ----------------------------------------------------------------------------------

FileCache::FileHandler::FileHandler(std::string url, WebAddress uri, std::string path, float delay)
    : _loadDelay(delay), _path(std::move(path)), _url(std::move(url)), _uri(std::move(uri)) {
    _state = FileExists(_path) ? FileCache::State::Cached : FileCache::State::None;
}

// Download is static and takes the handle by value, so the suspended coroutine itself keeps the
// handle alive. shared_from_this requires that a shared_ptr already owns the handle.
engine::Routine FileCache::FileHandler::Load() { return Download(shared_from_this()); }

engine::Routine FileCache::FileHandler::Download(std::shared_ptr<FileHandler> self) {
    // Set on the first attempt only, so TotalLoadTime includes failed attempts and the waits
    // between them.
    if (self->_attempt == 0) self->_startLoadTime = engine::Time::unscaledTime();
    self->_state = FileCache::State::Loading;
    // The file may have appeared since the handle was made, for instance through another address
    // that differs only in its query and so shares the path.
    if (FileExists(self->_path)) {
        self->_state = FileCache::State::Cached;
        co_return;
    }
    std::shared_ptr<HttpDownloader::Download> download = Downloader().Start(self->_uri.Absolute(), self->_path);
    self->_download = download;
    self->_attempt += 1;
    engine::Log::Info("Loading: {}", self->_uri.Absolute());
    auto finished = [download] { return download->Done(); };  // named: it holds a shared_ptr (see WaitCondition)
    co_await engine::WaitUntil(finished);
    self->_download.reset();
    // The delay applies to the first attempt only; a retry is not held back by it.
    self->_loadDelay = 0;
    if (!download->Error().empty()) {
        self->_state = FileCache::State::Error;
        std::string name = self->_uri.LastSegment();
        // Searching again from the same position also catches a repeated ending: "a.zip.zip"
        // becomes "a.zip", then "a". Only the log line uses this name.
        for (size_t zip = name.find(".zip"); zip != std::string::npos; zip = name.find(".zip", zip)) name.erase(zip, 4);
        engine::Log::Error("[{}]Image {} download failed: {}", self->_attempt, name, download->Error());
        co_return;
    }
    self->_state = FileCache::State::Cached;
    self->_endLoadTime = engine::Time::unscaledTime();
}

// ---- the cache ----------------------------------------------------------------------------------

std::string FileCache::Folder() { return engine::Application::DataFolder() + "/cache"; }

// The error must come in empty, because any text in it counts as a refusal. When several of the
// early checks fail, the last one's reason is kept.
std::string FileCache::LocalPath(const WebAddress& uri, std::string& error) {
    const std::string& path = uri.Path();
    if (path.find('\\') != std::string::npos) error = "its path holds a backslash";
    if (std::any_of(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        error = "its path holds a NUL or another control character";
    if (path.empty() || path.front() != '/' || path.back() == '/') error = "its path names no file";
    else if (IsPartFile(uri.LastSegment())) error = "its file would be taken for a download's temporary file";
    // For "/a/../b" the segments are "", "a" and then "..", which is refused. Whole segments are
    // compared, so a name such as "..a" passes.
    for (size_t start = 0; start < path.size() && error.empty();) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view segment(path.data() + start, end - start);
        if (segment == "." || segment == "..") error = "its path climbs with \"" + std::string(segment) + "\"";
        start = end + 1;
    }
    // The path starts with a slash, so it joins the folder without a separator.
    return error.empty() ? Folder() + path : std::string();
}

std::shared_ptr<FileCache::FileHandler> FileCache::Get(const std::string& url, float loadDelay) {
    if (!_handle) Initialize();
    for (const std::shared_ptr<FileHandler>& file : _files)
        if (file->_url == url) return file;
    std::string error;
    std::optional<WebAddress> uri = WebAddress::Parse(url, error);
    std::string path = uri ? LocalPath(*uri, error) : std::string();
    if (path.empty()) {
        engine::Log::Error("File cache: refused {}: {}", url, error);
        return nullptr;
    }
    // With the clock at 10 and a loadDelay of 3, the stored value is 10 - 2 + 3 = 11. Update adds
    // the 2 back and starts the download once the clock passes 13.
    float delay = loadDelay > 0 ? engine::Time::unscaledTime() - DELAY_BETWEEN_LOAD_TRY + loadDelay : loadDelay;
    auto file = std::make_shared<FileHandler>(url, std::move(*uri), std::move(path), delay);
    _files.push_back(file);
    if (file->_state != State::Cached) _loading.push_back(file);
    return file;
}

void FileCache::Initialize() {
    engine::GameObject* host = engine::World::Current().CreateObject("CacheBehaviour");
    host->world().MakePersistent(host);
    _handle = host->AddComponent<FileCache>();
}

HttpDownloader& FileCache::Downloader() {
    if (!g_downloader) {
        // No download of this run is under way before the downloader starts (one that stopped
        // removed its own file): a temporary file found now was left by a run cut short.
        if (int stale = RemoveStaleParts(Folder()))
            engine::Log::Info("Removed {} part file(s) that interrupted downloads left in {}", stale, Folder());
        g_downloader = std::make_unique<HttpDownloader>(g_downloadOptions);
    }
    return *g_downloader;
}

void FileCache::SetNetworkCheck(std::function<bool()> reachable) { g_networkCheck = std::move(reachable); }

// The downloader takes its options when it is built, so the old one is dropped and the next call
// to Downloader builds another. Dropping it waits for its worker thread, and transfers it was
// running end with the error "stopped".
void FileCache::SetDownloadOptions(HttpDownloader::Options options) {
    g_downloadOptions = options;
    g_downloader.reset();
}

void FileCache::ResetStatics() {
    if (_handle) _handle->gameObject()->world().Destroy(_handle->gameObject());
    _handle.Reset();
    _files.clear();
    _loading.clear();
    g_downloader.reset();
    g_networkCheck = &NetworkReachability::IsReachable;
    g_downloadOptions = HttpDownloader::Options();
}

void FileCache::Update() {
    // Without a network nothing new starts and failed handles keep their Error state; transfers
    // already under way are not stopped here.
    if (!g_networkCheck()) return;
    const float now = engine::Time::unscaledTime();
    int active = 0;
    std::vector<std::shared_ptr<FileHandler>> done;
    // The pass walks a copy, so a change to _loading while a routine starts cannot invalidate the
    // loop.
    const std::vector<std::shared_ptr<FileHandler>> pass = _loading;
    for (const std::shared_ptr<FileHandler>& file : pass) {
        // Handles behind the fifth active one are not looked at in this pass, whatever their
        // state.
        if (active >= MAX_LOADING_THREADS) break;
        switch (file->_state) {
        case State::None:
            // A delayed handle may start early when no handle before it in the queue is active, so
            // a delay never leaves the downloader idle for its sake.
            if (file->_loadDelay <= 0 || active == 0 || now > file->_loadDelay + DELAY_BETWEEN_LOAD_TRY) {
                StartRoutine(file->Load());
                ++active;
            }
            break;
        case State::Loading: ++active; break;
        case State::Cached: done.push_back(file); break;
        // Resetting takes this pass; the new attempt starts in a later one.
        case State::Error: file->ResetError(); break;
        }
    }
    // Erasing from the live list, instead of replacing it with the copy, keeps handles that were
    // queued during the pass.
    std::erase_if(_loading, [&](const std::shared_ptr<FileHandler>& file) { return std::count(done.begin(), done.end(), file) > 0; });
}

void FileCache::OnDestroy() {
    for (const std::shared_ptr<FileHandler>& file : _loading) {
        if (file->_state != State::Loading) continue;
        if (file->_download) file->_download->Cancel();
        file->_download.reset();
        // Update only counts a Loading handle against the limit and never starts it, so going back
        // to None is what lets it run again. It is still in _loading for the next component.
        file->_state = State::None;
    }
}

} // namespace Sources
