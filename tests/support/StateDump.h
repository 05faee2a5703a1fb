#pragma once
// StateDump: reading the scene graph that --dump-state writes, in whole-run tests.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::testing {

using Json = nlohmann::ordered_json;

/// The object at a "/" path of names in the dump's first scene.
inline const Json* Find(const Json& dump, const std::string& path) {
    const Json* list = &dump["scenes"][0]["objects"];
    const Json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, end - start);
        found = nullptr;
        for (const Json& object : *list)
            if (object["name"] == name) found = &object;
        if (!found) return nullptr;
        list = &(*found)["children"];
        start = end + 1;
    }
    return found;
}

/// The first component of this type in a dumped object.
inline const Json& ComponentOf(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(object["name"].get<std::string>() + " has no " + type);
}

} // namespace engine::testing
