/*
 * Keeps preferences in a map in memory and writes the whole map back as one JSON object. Open
 * resets the store and loads the file; the setters and DeleteKey mark it dirty only when something
 * really changes, and FlushIfChanged writes only then. Two flags guard the file on disk: _writable
 * turns writing off, and _corruptKept holds it back until a copy of unreadable content has been
 * put aside.
 */
#include "engine/data/PrefStore.h"

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"

namespace engine {

namespace {
/// The most of a key an error quotes.
constexpr size_t kMaxQuotedKey = 60;
} // namespace

void PrefStore::Open(std::string path, bool writable) {
    _path = std::move(path);
    _writable = writable;
    // The old state is cleared first, so the early returns below leave an empty store and nothing
    // carries over from an earlier Open.
    _values.clear();
    _dirty = false;
    _corruptKept = true;
    if (_path.empty()) return;
    std::optional<Json> json;
    try {
        json = ReadJsonFile(_path);
    } catch (const JsonTextError& e) {
        Log::Error("Preferences file {}; starting with empty preferences", e.what());
        // The bad file stays where it is for now; the next Flush that may write copies it aside
        // before replacing it.
        _corruptKept = false;
        return;
    } catch (const DataError& e) {
        // There is a file, but not one this run can read: it is never written over.
        Log::Error("Preferences file {}; changes are kept in memory only", e.what());
        _writable = false;
        return;
    }
    if (!json) return;
    if (!json->is_object()) {
        Log::Error("Preferences file {} is not a JSON object; starting with empty preferences", _path);
        _corruptKept = false;
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        // For example, 3 is kept as an integer, 3000000000 is reported as out of range where int
        // has 32 bits, and 2.5 or true is reported as the wrong kind.
        if (it->is_number_integer() && FitsIn<int>(*it)) _values[it.key()] = it->get<int>();
        else if (it->is_string()) _values[it.key()] = it->get<std::string>();
        else {
            Log::Error("Preferences file {}: {}: {}; ignored", _path, Clipped(it.key(), kMaxQuotedKey),
                       it->is_number_integer() ? "number out of range: " + FoundText(*it)
                                               : "expected a whole number or a text, found " + FoundText(*it));
            _corruptKept = false;  // the next write drops it: keep the file aside first
        }
    }
}

int PrefStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

void PrefStore::SetInt(const std::string& key, int value) {
    auto it = _values.find(key);
    // The comparison covers the kind as well as the content: setting 5 over the text "5" counts as
    // a change, setting 5 over 5 does not.
    if (it != _values.end() && it->second == Value(value)) return;
    _values[key] = value;
    _dirty = true;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == Value(value)) return;
    _values[key] = value;
    _dirty = true;
}

void PrefStore::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing and so causes no write.
    if (_values.erase(key) != 0) _dirty = true;
}


void PrefStore::FlushIfChanged() {
    if (_dirty) Flush();
}

void PrefStore::Flush() {
    if (_path.empty() || !_writable) {
        // Nothing will be written, so the flag is cleared to keep FlushIfChanged from coming back
        // here until the next change.
        _dirty = false;
        return;
    }
    if (!_corruptKept) {
        std::string copy = KeepCorruptCopy(_path);
        if (copy.empty()) {
            Log::Error("Preferences file {} is corrupt and cannot be copied aside; not overwriting it", _path);
            // _dirty stays as it was, so unsaved changes make a later FlushIfChanged try the copy
            // again.
            return;
        }
        Log::Warning("Corrupt preferences file kept as {}", copy);
        _corruptKept = true;
    }
    Json json = Json::object();
    // visit stores each value as its own JSON kind, number or text, which is how Open tells them
    // apart.
    for (const auto& [key, value] : _values)
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    std::string error;
    if (!WriteTextFileAtomic(_path, json.dump(), &error)) {
        Log::Error("Preferences not saved: {}", error);
        return;
    }
    // Reached only after a successful write; a failed one leaves the changes dirty for another
    // try.
    _dirty = false;
}

} // namespace engine
