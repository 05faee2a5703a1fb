/*
 * Keeps a tube mesh in step with a spline lazily: a curve change only sets a dirty flag, and
 * GetMesh rebuilds when next asked. Enabling subscribes to the spline, disabling unsubscribes, and
 * GetMesh moves the subscription if the source has changed meanwhile.
 */
#include "engine/graphics/SplineTube.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/TubeMesh.h"
#include "engine/motion/Spline.h"

namespace engine {

void SplineTube::Reflect(Fields<SplineTube>& f) {
    f.Inherit<Renderer>();
    f("spline", &SplineTube::spline);
    f("radius", &SplineTube::radius);
    f("sides", &SplineTube::sides);
    f("samplesPerSegment", &SplineTube::samplesPerSegment);
}

Spline* SplineTube::Source() const {
    if (Spline* s = spline.Get()) return s;
    return GetComponent<Spline>();
}

// Drops the old subscription first, so that at most one is held, and marks the mesh dirty because
// changes made while not following went unseen.
void SplineTube::Follow(Spline* source) {
    Unfollow();
    _dirty = true;
    if (!source) return;
    _followed.Reset(source);
    _subscription = source->curveChanged.Subscribe(this, [this] { _dirty = true; });
}

void SplineTube::Unfollow() {
    // Must come before the reset, which forgets the spline that the subscription belongs to.
    if (Spline* followed = _followed.Get()) followed->curveChanged.Unsubscribe(_subscription);
    _followed.Reset();
    _subscription = {};
}

void SplineTube::OnEnable() { Follow(Source()); }

void SplineTube::OnDisable() { Unfollow(); }

const Mesh* SplineTube::GetMesh() {
    Spline* source = Source();
    if (!source) return nullptr;
    // Only a live, enabled tube subscribes (OnDisable unsubscribes it); otherwise it rebuilds on
    // every call, as nothing tells it about changes.
    bool following = source == _followed.Get();
    if (!following && IsActiveAndEnabled()) {
        Follow(source);
        following = true;
    }
    // Comparing with the built values catches direct writes to the public fields, say sides from 8
    // to 12, which raise no event.
    if (!following || _dirty || _builtRadius != radius || _builtSides != sides || _builtSamples != samplesPerSegment) {
        BuildTube(*source, radius, sides, samplesPerSegment, _mesh);
        _dirty = false;
        _builtRadius = radius;
        _builtSides = sides;
        _builtSamples = samplesPerSegment;
    }
    return &_mesh;
}

glm::mat4 SplineTube::MeshToWorldMatrix() const {
    const Spline* source = Source();
    return (source ? source->transform() : transform())->localToWorldMatrix();
}

} // namespace engine

ENGINE_COMPONENT(engine::SplineTube, "SplineTube")
