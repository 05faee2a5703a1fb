#pragma once
// Scene: a set of root objects loaded together from one scene file (or made in code).
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path)
        : name(std::move(name)), buildIndex(buildIndex), path(std::move(path)) {}

    std::string name;
    int buildIndex = -1;  // place in the build list; -1 for scenes made in code
    std::string path;     // content path of the scene file; empty for scenes made in code
    bool isLoaded = true;

    /// The root objects in sibling order (destroyed ones included until they are freed).
    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class ObjectWorld;
    friend class Transform;
    std::vector<GameObject*> _roots;
};

} // namespace engine
