/*
 * Bridges the C++ calls to JavaScript that syncs a mounted folder with IndexedDB, asynchronously
 * in both directions. Load creates Module.webStorage, whose flags let one write run at a time, so
 * it has to be called before Persist.
 */
#include "engine/platform/web/WebStorage.h"

#include <cstdint>

#include <emscripten.h>

namespace engine {

namespace {

// ready: the function's index in the wasm table, which is what a function pointer is there.
EM_JS(void, MountAndLoad, (const char* folder, uintptr_t ready), {
    const path = UTF8ToString(folder);
    Module.webStorage = {path: path, busy: false, again: false, saved: 0};
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn('[warning] The browser storage could not be read (' + error + '): starting without saved progress');
        // 'v' is the signature of a function with no arguments and no result. It is called after a
        // read error too.
        dynCall('v', ready, []);
    });
});

EM_JS(void, WriteBack, (), {
    const storage = Module.webStorage;
    if (storage.busy) {
        // A flag, not a count: three requests during one write lead to a single further write.
        storage.again = true;
        return;
    }
    storage.busy = true;
    const write = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn('[warning] Saving to the browser storage failed: ' + error);
            else storage.saved++;
            // busy stays true through the repeat, so a request arriving then sets again instead of
            // starting a second write.
            if (storage.again) {
                storage.again = false;
                write();
            } else {
                storage.busy = false;
            }
        });
    };
    write();
});

} // namespace

void WebStorage::Load(const std::string& folder, void (*ready)()) { MountAndLoad(folder.c_str(), reinterpret_cast<uintptr_t>(ready)); }

void WebStorage::Persist() { WriteBack(); }

} // namespace engine
