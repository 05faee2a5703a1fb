#pragma once
// The renderer's GLSL sources, written in the common part of GLSL 330 core and GLSL 300 es.
#include <string>

namespace engine {

/// A shader stage's full source: the version line for desktop GL 3.3 core or GLES 3.0 (with
/// its default precision), then defines (lines of "#define NAME"), then body.
std::string ShaderSource(const char* body, bool es, const char* defines = "");

/// Lit meshes: flat normals, a directional light over a sky/ground ambient, a base colour (times a
/// texture where TEXTURED is defined), emission, a rim light, and fog by depth along the camera's
/// forward axis. The camera, the light and the fog come from the uniform block "Frame"
/// (FrameUniforms), set once per camera and frame.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
/// Coloured, textured triangles given in any space through one matrix (UI, particles, shadows).
extern const char* const kBatchVertexShader;
extern const char* const kBatchFragmentShader;
/// A triangle that covers the screen, drawn with no vertex buffers (three vertices).
extern const char* const kScreenVertexShader;
/// The 3D view's texture ("uFrame", one texel a pixel) drawn over the screen with its edges
/// smoothed (EdgeFilter).
extern const char* const kEdgeFilterFragmentShader;

} // namespace engine
