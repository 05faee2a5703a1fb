#pragma once
// SplineTube: draws a tube bent along a Spline (TubeMesh.h), in the spline object's space. The
// tube is rebuilt when the spline raises curveChanged or one of the fields below changes, at the
// next draw (several changes in one frame rebuild once).
//
// Designer fields (defaults in brackets), besides Renderer's material: spline [none: the Spline on
// this object]; radius [0.1] units; sides [8] corners around; samplesPerSegment [8] rings per
// segment of the spline.
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class Spline;

class SplineTube : public Renderer {
public:
    Ref<Spline> spline;
    float radius = 0.1f;
    int sides = 8;
    int samplesPerSegment = 8;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<SplineTube>& f);

    /// The tube, rebuilt first when the spline or the fields changed; nullptr without a spline.
    const Mesh* GetMesh() override;
    /// The spline object's space → world space.
    glm::mat4 MeshToWorldMatrix() const override;

    /// Starts following the spline's changes.
    void OnEnable() override;
    /// Stops following the spline's changes.
    void OnDisable() override;

private:
    /// The spline the tube follows: the field, else the one on this object.
    Spline* Source() const;
    void Follow(Spline* source);
    void Unfollow();

    Mesh _mesh;
    bool _dirty = true;
    Ref<Spline> _followed;
    Subscription _subscription;
    float _builtRadius = 0;
    int _builtSides = 0;
    int _builtSamples = 0;
};

} // namespace engine
