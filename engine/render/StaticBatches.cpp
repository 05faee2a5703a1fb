/*
 * Keeps solid static renderers in one batch per static tree and culls them tree by tree. Take
 * files a renderer under its topmost static ancestor and freezes its mesh, matrix and box at that
 * moment; Collect then tests the tree's box first and the members' boxes only if that one is in
 * view. A renderer's key sits both in _taken and in its batch's member, and the two have to be
 * added and removed together.
 */
#include "engine/render/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

namespace {
// Generation 2 and slot 5 give 0x200000005, so ids that differ in either part have different keys.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.slot; }
} // namespace

bool StaticBatches::Take(Renderer& renderer) {
    GameObject* object = renderer.gameObject();
    if (!object->isStatic()) return false;
    const uint64_t key = Key(renderer.Id());
    if (_taken.contains(key)) return true;
    // The refusals here and below record nothing, so the renderer can be offered again and is
    // taken once it has a mesh with indices.
    if (renderer.material.color.a < 1) return false;
    const Mesh* mesh = renderer.GetMesh();
    if (!mesh || mesh->indices.empty()) return false;
    Transform* root = object->transform();
    while (root->parent() && root->parent()->gameObject()->isStatic()) root = root->parent();
    Batch& batch = _batches[Key(root->gameObject()->Id())];
    const glm::mat4 matrix = renderer.MeshToWorldMatrix();
    const Bounds bounds = mesh->bounds().Transformed(matrix);
    // The box starts as the first member's own, so it spans nothing but members; adding both
    // corners of each later box is enough to enclose it.
    if (batch.members.empty()) {
        batch.root = root->gameObject();
        batch.bounds = bounds;
    }
    batch.bounds.Encapsulate(bounds.min);
    batch.bounds.Encapsulate(bounds.max);
    batch.members.push_back(Member{&renderer, mesh, matrix, bounds, key});
    _taken.insert(key);
    return true;
}

int StaticBatches::Collect(const Frustum& frustum,
                           const std::function<void(Renderer&, const Mesh&, const glm::mat4&, const Bounds&)>& draw) {
    int culled = 0;
    for (auto it = _batches.begin(); it != _batches.end();) {
        Batch& batch = it->second;
        const GameObject* root = batch.root.Get();
        if (!root) {  // gone with its scene
            // The keys have to go with the batch: Take would otherwise go on answering true for
            // renderers that no batch draws.
            for (const Member& member : batch.members) _taken.erase(member.key);
            it = _batches.erase(it);
            continue;
        }
        // Stepping on here lets the checks below use continue; batch still refers to the current
        // entry.
        ++it;
        if (!root->activeInTree()) continue;
        if (!frustum.Intersects(batch.bounds)) {
            culled += static_cast<int>(batch.members.size());
            continue;
        }
        for (const Member& member : batch.members) {
            Renderer* renderer = member.renderer.Get();
            if (!renderer || !renderer->enabled() || !renderer->gameObject()->activeInTree()) continue;
            if (frustum.Intersects(member.bounds)) draw(*renderer, *member.mesh, member.matrix, member.bounds);
            else ++culled;
        }
    }
    return culled;
}

} // namespace engine
