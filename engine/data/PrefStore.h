#pragma once
// The preference store: integers and texts by key, kept in a flat JSON object in one file
// ("prefs.json" in the data folder). Changes flush at the end of the frame and at quit; every write
// is atomic. A corrupt file is reported, kept beside as "prefs.json.corrupt", and never overwritten
// before the store has sound content to write.
#include <map>
#include <string>
#include <variant>

namespace engine {

class PrefStore {
public:
    /// Reads the store from path (empty: keep in memory only). A missing file is an empty store.
    /// Not writable: the file is read, and changes are kept in memory only.
    void Open(std::string path, bool writable = true);
    const std::string& Path() const { return _path; }

    /// The integer under key; fallback when absent or holding a text.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    /// The text under key; fallback when absent or holding an integer.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);

    /// Writes the store now if it changed since the last write.
    void FlushIfChanged();
    /// Writes the store now.
    void Flush();
    bool IsDirty() const { return _dirty; }

private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value> _values;
    std::string _path;
    bool _writable = true;
    bool _dirty = false;
    bool _corruptKept = true;  // false while a corrupt file on disk still needs its copy
};

} // namespace engine
