#include "engine/render/Shaders.h"

namespace engine {

std::string ShaderSource(const char* body, bool es, const char* defines) {
    return std::string(es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + defines + body;
}

const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;  // xyz
    vec4 uCameraForward;   // xyz, unit length
    vec4 uLightDirection;  // xyz: the way the light travels, unit length
    vec4 uLightColor;      // rgb: colour × intensity; black without a light
    vec4 uAmbient;         // rgb
    vec4 uFog;             // start, end, 1 with fog or 0 without
    vec4 uFogColor;        // rgb
};
// Per instance (MeshInstances):
layout(location = 3) in mat4 aModel;        // mesh space → world
layout(location = 7) in mat3 aNormalMatrix; // mesh normals → world directions
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
layout(location = 12) in vec4 aRim;         // rgb: colour × intensity (black: none), a: power
layout(location = 13) in vec4 aUvTransform; // xy: scale, zw: offset
out vec4 vColor;
out vec3 vLight;     // what multiplies the base colour
out vec3 vEmission;  // what adds to it
out float vDepth;    // along the camera's forward axis
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The meshes are flat-shaded (a face's corners share its normal), so lighting a face's
    // corners lights the whole face.
    vec3 n = normalize(aNormalMatrix * aNormal);
    // Sky above, ground below: faces turned up catch more of the ambient light.
    float sky = mix(0.65, 1.1, n.y * 0.5 + 0.5);
    float direct = max(dot(n, -uLightDirection.xyz), 0.0);
    vLight = uAmbient.rgb * sky + uLightColor.rgb * direct;
    vec3 toCamera = uCameraPosition.xyz - world.xyz;
    float edge = 1.0 - max(dot(n, normalize(toCamera)), 0.0);
    vColor = aColor;
    vEmission = aEmission + aRim.rgb * pow(edge, aRim.a);
    vDepth = dot(-toCamera, uCameraForward.xyz);
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec4 vColor;
in vec3 vLight;
in vec3 vEmission;
in float vDepth;
in vec2 vUv;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;
    vec4 uCameraForward;
    vec4 uLightDirection;
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFog;
    vec4 uFogColor;
};
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 lit = base.rgb * vLight + vEmission;
    float fog = uFog.z * smoothstep(uFog.x, uFog.y, vDepth);
    fragColor = vec4(mix(lit, uFogColor.rgb, fog), base.a);
}
)";

const char* const kBatchVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kBatchFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace engine
