#pragma once
// The renderer's GLSL sources, written in the common part of GLSL 330 core and GLSL 300 es.
#include <string>

namespace engine {

/// A shader stage's full source: the version line for desktop GL 3.3 core or GLES 3.0 (with
/// its default precision), then body.
std::string ShaderSource(const char* body, bool es);

/// Lit meshes: flat normals, a directional light over a sky/ground ambient, a base colour times an
/// optional texture, emission, and distance fog.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
/// Coloured, textured triangles given in any space through one matrix (UI, particles, shadows).
extern const char* const kBatchVertexShader;
extern const char* const kBatchFragmentShader;

} // namespace engine
