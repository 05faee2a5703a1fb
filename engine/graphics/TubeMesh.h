#pragma once
// A tube bent along a spline, in the spline's local space: rings of `sides` corners and `radius`
// units around the curve, at `samplesPerSegment` even steps of curve time per segment, joined by
// flat-shaded quads and closed by a flat cap at each end. A ring lies in the plane across the
// curve's direction; from one ring to the next its frame turns only as much as the direction does,
// so the tube does not twist, even where the curve runs along the spline's up vector. With fewer
// than two nodes the tube is empty.
#include "engine/graphics/Mesh.h"

namespace engine {

class Spline;

/// Replaces mesh's triangles with the tube along spline (see the header comment).
void BuildTube(const Spline& spline, float radius, int sides, int samplesPerSegment, Mesh& mesh);

} // namespace engine
