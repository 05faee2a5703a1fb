#pragma once
// SnippetWorld: a test world whose content folder is a fresh temporary folder. Load writes a scene
// made of the given JSON objects into it and loads it in place of what was loaded.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {

class SnippetWorld : public TestWorld {
public:
    explicit SnippetWorld(double frameDelta = 1.0 / 60.0) : TestWorld(frameDelta) { app().contentPath = content.Path(); }

    /// Loads a scene of these comma-separated JSON objects (the members of its "objects" list).
    Scene* Load(const std::string& objects) {
        std::string path = "scenes/Snippet" + std::to_string(_scenes.size());
        content.Write(path + ".json", R"({"objects": [)" + objects + "]}");
        _scenes.push_back(path);
        sceneManager().SetBuildList(_scenes);
        return sceneManager().LoadScene(static_cast<int>(_scenes.size()) - 1);
    }
    /// The component T of the active object at this path, or nullptr.
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    TempFolder content;

private:
    std::vector<std::string> _scenes;
};

} // namespace engine::testing
