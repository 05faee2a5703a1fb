#pragma once
// StaticBatches: the renderers of static objects (GameObject::isStatic: road tiles and their
// scenery, which never move), taken in when first drawn, batched by static tree (the topmost static
// object and what is below it) with their mesh-to-world matrices and world boxes worked out once. A
// tree out of view is culled as a whole by the box around all of its meshes, without looking at
// its renderers; the renderers of a tree in view are culled by their kept boxes. A batch lasts as
// long as its tree's topmost object and is drawn while that object is active. See-through
// renderers keep being drawn as the others (they need their order).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Ref.h"
#include "engine/graphics/Bounds.h"

namespace engine {

class Frustum;
class GameObject;
class Mesh;
class Renderer;

class StaticBatches {
public:
    /// Takes a static object's solid renderer into its tree's batch the first time it is offered;
    /// true when the renderer is drawn from a batch (so the caller skips it).
    bool Take(Renderer& renderer);
    /// Calls draw for every renderer of an active tree whose box meets the frustum (with its kept
    /// mesh, matrix and box); returns how many renderers were culled.
    int Collect(const Frustum& frustum, const std::function<void(Renderer&, const Mesh&, const glm::mat4&, const Bounds&)>& draw);

private:
    struct Member {
        Ref<Renderer> renderer;
        const Mesh* mesh;  // the renderer's, as it was taken in
        glm::mat4 matrix;
        Bounds bounds;     // in world space
        uint64_t key;
    };
    struct Batch {
        Ref<GameObject> root;
        Bounds bounds;  // around every member's
        std::vector<Member> members;
    };

    std::unordered_map<uint64_t, Batch> _batches;  // by the root's object id
    std::unordered_set<uint64_t> _taken;           // renderers' object ids
};

} // namespace engine
