#include "engine/render/Shaders.h"

namespace engine {

std::string ShaderSource(const char* body, bool es) {
    return std::string(es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + body;
}

const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy: scale, zw: offset
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels, unit length
uniform vec3 uLightColor;      // colour × intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;             // start, end, 1 with fog or 0 without
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor * texture(uTexture, vUv);
    // Sky above, ground below: faces turned up catch more of the ambient light.
    float sky = mix(0.65, 1.1, n.y * 0.5 + 0.5);
    float direct = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient * sky + uLightColor * direct) + uEmission;
    float fog = uFog.z * smoothstep(uFog.x, uFog.y, distance(vWorld, uCameraPosition));
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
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
