/*
 * Holds the GLSL text of the renderer's stages and puts the header before it. The bodies carry no
 * version line, so each has to pass through ShaderSource before it is compiled. The two mesh
 * stages are one unit: their Frame block and the values handed from one to the other must be
 * declared alike, and TEXTURED has to be defined for both or for neither. The mesh vertex stage
 * does the lighting and its fragment stage adds texture and fog; the edge filter's fragment stage
 * needs no inputs from a vertex stage, only the pixel's position.
 */
#include "engine/render/Shaders.h"

namespace engine {

std::string ShaderSource(const char* body, bool es, const char* defines) {
    // The version line has to come first in a shader, and the defines have to precede the body for
    // its #ifdef lines to see them. GLSL ES gives fragment shaders no default float precision,
    // hence the extra line there.
    return std::string(es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + defines + body;
}

// A matrix attribute takes one location per column: aModel fills 3 to 6 and aNormalMatrix 7 to 9,
// so aColor starts at 10. The sky factor is 1.1 for a face turned straight up, 0.875 for a wall
// and 0.65 for one turned down. vFog is handed on unclamped: with fog from 10 to 30, a face
// reaching from depth 0 to 40 has -0.5 and 1.5 at its ends and rightly gets 0 at depth 10, where
// ends clamped to 0 and 1 would interpolate to 0.25.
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
// The fragments only add the texture and the fog to what is worked out here: the fewer values to
// interpolate and the less to do per pixel, the cheaper the pixel (on software renderers above all).
out vec4 vLit;       // rgb: the base colour lit (without a texture, with the emission added), a: its alpha
#ifdef TEXTURED
out vec3 vEmission;  // what adds to the lit texel
out vec2 vUv;
#endif
out float vFog;      // where the point lies on the way from the fog's start (0) to its end (1); below 0 without fog
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The meshes are flat-shaded (a face's corners share its normal), so lighting a face's
    // corners lights the whole face.
    vec3 n = normalize(aNormalMatrix * aNormal);
    // Sky above, ground below: faces turned up catch more of the ambient light.
    float sky = mix(0.65, 1.1, n.y * 0.5 + 0.5);
    float direct = max(dot(n, -uLightDirection.xyz), 0.0);
    vec3 light = uAmbient.rgb * sky + uLightColor.rgb * direct;
    vec3 toCamera = uCameraPosition.xyz - world.xyz;
    float edge = 1.0 - max(dot(n, normalize(toCamera)), 0.0);
    vec3 emission = aEmission + aRim.rgb * pow(edge, aRim.a);
#ifdef TEXTURED
    vLit = vec4(aColor.rgb * light, aColor.a);
    vEmission = emission;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
#else
    vLit = vec4(aColor.rgb * light + emission, aColor.a);
#endif
    // Depth along the camera's forward axis is linear over a face, and so is this.
    float depth = dot(-toCamera, uCameraForward.xyz);
    vFog = uFog.z > 0.0 ? (depth - uFog.x) / (uFog.y - uFog.x) : -1.0;
    gl_Position = uViewProjection * world;
}
)";

// The texel scales only the lit colour; emission and rim are added afterwards, so they show on
// dark texels too. Clamping turns the -1 of a scene without fog into 0, which leaves the colour
// alone. The curve eases in and out: t = 0.25 gives 0.0625 * 2.5, about 0.16 of the fog colour,
// and t = 0.5 gives half. Alpha is left out of the fog, so see-through meshes keep their blending.
const char* const kMeshFragmentShader = R"(
in vec4 vLit;
#ifdef TEXTURED
in vec3 vEmission;
in vec2 vUv;
#endif
in float vFog;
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
    vec4 texel = texture(uTexture, vUv);
    vec4 lit = vec4(texel.rgb * vLit.rgb + vEmission, texel.a * vLit.a);
#else
    vec4 lit = vLit;
#endif
    float t = clamp(vFog, 0.0, 1.0);
    fragColor = vec4(mix(lit.rgb, uFogColor.rgb, t * t * (3.0 - 2.0 * t)), lit.a);
}
)";

// Positions may be in any space as long as uMatrix takes that space to clip space; nothing here is
// lit or fogged.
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

// Colour and texel are multiplied, so a white texel leaves the vertex colour as it is, and white
// text takes on the vertex colour.
const char* const kBatchFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Indices 0, 1 and 2 give the corners (0, 0), (2, 0) and (0, 2), which become (-1, -1), (3, -1)
// and (-1, 3) in clip space. What reaches beyond 1 is clipped, and the rest covers the screen
// without the diagonal seam of two triangles.
const char* const kScreenVertexShader = R"(
// One triangle that covers the screen, its corners made from their index.
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The pixel's window position is used directly as a texel index, so view and texture must line up
// from (0, 0). Neighbour positions are clamped because a texel fetch outside the texture has no
// defined result. A contrast below 0.125 is left alone where the brightest luma is 1, and below
// 0.05 where it is 0.4 or less; past that test range is above zero, so dividing by it works. A
// black pixel with only its upper neighbour white has standsOut of about 0.16 and blends by the
// minimum 0.25; a lone white pixel on black has 1 and blends by 0.5.
const char* const kEdgeFilterFragmentShader = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its four neighbours (texel fetches: the cheapest reads on software renderers).
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 c = texelFetch(uFrame, p, 0).rgb;
    vec3 n = texelFetch(uFrame, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
    vec3 s = texelFetch(uFrame, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uFrame, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
    vec3 w = texelFetch(uFrame, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lc = Luma(c), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lowest = min(lc, min(min(ln, ls), min(le, lw)));
    float highest = max(lc, max(max(ln, ls), max(le, lw)));
    float range = highest - lowest;
    // Flat areas and soft gradients stay as they are.
    if (range < max(0.05, highest * 0.125)) {
        fragColor = vec4(c, 1.0);
        return;
    }
    // An edge: blend towards the neighbour across it (above or below on a flat edge, beside on a
    // steep one, on the side of the steeper step), a quarter of the way, up to half where the
    // pixel stands out from all four (a step's corner, a thin line).
    bool horizontal = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);
    vec3 a = horizontal ? n : e, b = horizontal ? s : w;
    float la = horizontal ? ln : le, lb = horizontal ? ls : lw;
    vec3 across = abs(la - lc) >= abs(lb - lc) ? a : b;
    float standsOut = smoothstep(0.0, 1.0, clamp(abs((ln + ls + le + lw) * 0.25 - lc) / range, 0.0, 1.0));
    fragColor = vec4(mix(c, across, max(0.5 * standsOut * standsOut, 0.25)), 1.0);
}
)";

} // namespace engine
