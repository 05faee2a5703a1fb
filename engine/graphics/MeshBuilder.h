#pragma once
// MeshBuilder: collects flat-shaded triangles into a Mesh. Each triangle gets its own three
// vertices carrying the face normal, which gives the hard-edged low-poly look. Corners go in
// clockwise seen from the front (Mesh.h); triangles without area are left out.
#include "engine/graphics/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    /// Adds triangle a, b, c with texture coordinates ua, ub, uc.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = Vec2(0), Vec2 ub = Vec2(0), Vec2 uc = Vec2(0));
    /// Adds the planar quad a, b, c, d (clockwise from the front) as triangles a, b, c and a, c, d
    /// sharing four vertices (a quad with two equal corners becomes one triangle).
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua = Vec2(0), Vec2 ub = Vec2(0), Vec2 uc = Vec2(0), Vec2 ud = Vec2(0));
    /// Moves what was added into mesh (replacing its arrays) and marks it changed; the builder is
    /// empty afterwards.
    void BuildInto(Mesh& mesh);
    /// A new mesh of what was added.
    Mesh Build();

private:
    Mesh _mesh;
};

} // namespace engine
