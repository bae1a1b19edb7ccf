#pragma once
// GLSL bodies shared by the desktop and the phone builds (GlProgram adds the version preamble). Only
// features common to GLSL 3.30 and GLSL ES 3.00 are used: explicit attribute and output locations,
// gl_VertexID, sampler2DShadow, no texture arrays or geometry stages.
#include <string_view>

namespace ShaderSources {

// Sun, hemispheric ambient, specular by smoothness and distance fog, used by both lit stages so the
// per-vertex variant lights exactly like the per-pixel one. Fog follows the depth along the view, which
// changes linearly across a triangle: worked out per vertex and only clamped per pixel, it is exact even on
// a ground of two huge triangles, and a software rasteriser pays for every per-pixel instruction.
inline constexpr std::string_view Lighting = R"(
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;  // unit view direction
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, 1 / (end - start)

vec3 Ambient(vec3 n) { return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5); }
float Diffuse(vec3 n) { return max(dot(n, uSunDirection), 0.0); }
// power: exp2(smoothness * 9 + 1), worked out per vertex.
float Specular(vec3 n, vec3 toEye, float smoothness, float power) {
    vec3 h = normalize(uSunDirection + toEye);
    return smoothness * (0.25 + smoothness) * pow(max(dot(n, h), 0.0), power) * step(0.0, dot(n, uSunDirection));
}
// Unclamped: 0 at the fog's start, 1 at its end.
float Fog(vec3 world) { return (dot(world - uCameraPosition, uCameraForward) - uFogRange.x) * uFogRange.y; }
)";

// Per vertex, the fragment stage gets the lighting already folded into two colours: what ambient light
// gives (vBase) and what the sun adds where it is not shadowed (vLit), and no vertex colour: every varying
// costs a software rasteriser work on each pixel, and opaque passes need no alpha. The shadow map is
// orthographic, so its coordinates need no division. Merged static scenery brings each surface's
// smoothness in the vertex (aUv.x, uVertexSmoothness 1), so surfaces of every finish share a draw.
inline constexpr std::string_view LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uColor;
uniform float uSmoothness;
uniform float uVertexSmoothness;
out float vFog;
#ifdef SHADOWS
out vec3 vShadow;
#endif
#ifdef PIXEL_LIGHTING
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vSpecular; // smoothness, power
#else
out vec3 vBase;
out vec3 vLit;
#endif
// The same depth with and without the shadow look-up, so the second pass can skip what the first drew.
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(uModel) * aNormal);
    vec4 color = aColor * uColor;
    float smoothness = mix(uSmoothness, aUv.x, uVertexSmoothness);
    float power = exp2(smoothness * 9.0 + 1.0);
    vFog = Fog(world.xyz);
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef PIXEL_LIGHTING
    vColor = color;
    vWorld = world.xyz;
    vNormal = normal;
    vSpecular = vec2(smoothness, power);
#else
    vBase = color.rgb * Ambient(normal);
    vLit = uSunColor * (color.rgb * Diffuse(normal) + Specular(normal, normalize(uCameraPosition - world.xyz), smoothness, power));
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view LitFragment = R"(
in float vFog;
layout(location = 0) out vec4 oColor;
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float Lit() {
    vec2 edge = abs(vShadow.xy - 0.5);
    if (max(edge.x, edge.y) >= 0.5) return 1.0;
    return 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0))));
}
#else
float Lit() { return 1.0; }
#endif
#ifdef PIXEL_LIGHTING
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vSpecular;
void main() {
    float lit = Lit();
    vec3 n = normalize(vNormal);
    vec3 light = Ambient(n) + uSunColor * Diffuse(n) * lit;
    vec3 specular = uSunColor * Specular(n, normalize(uCameraPosition - vWorld), vSpecular.x, vSpecular.y) * lit;
    oColor = vec4(mix(vColor.rgb * light + specular, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a);
}
#else
in vec3 vBase;
in vec3 vLit;
void main() { oColor = vec4(mix(vBase + vLit * Lit(), uFogColor, clamp(vFog, 0.0, 1.0)), 1.0); }
#endif
)";

// Depth only, for the sun's shadow map.
inline constexpr std::string_view DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr std::string_view DepthFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// Flat colour with fog: unlit materials, particles (uRound: soft discs), trails and lines.
inline constexpr std::string_view UnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vFog = (dot(world.xyz - uCameraPosition, uCameraForward) - uFogRange.x) * uFogRange.y;
    vUv = aUv;
    vColor = aColor * uColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view UnlitFragment = R"(
uniform float uRound;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (uRound > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.4, 1.0, r);
    }
    oColor = vec4(mix(c.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), c.a);
}
)";

// A triangle covering the screen, from the vertex index alone.
inline constexpr std::string_view FullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is the part of the screen above the horizon, a fan of up to five corners in normalised device
// coordinates (below the horizon it is the horizon colour, which the camera clears to). Each corner
// carries the view ray to the far plane, so each pixel only normalises it.
inline constexpr std::string_view SkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCorners[5];
out vec3 vRay;
void main() {
    vec2 p = uCorners[gl_VertexID];
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Sky gradient from the view direction: horizon colour low, top colour high.
inline constexpr std::string_view SkyFragment = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
in vec3 vRay;
layout(location = 0) out vec4 oColor;
void main() {
    float up = clamp(normalize(vRay).y, 0.0, 1.0);
    oColor = vec4(mix(uSkyHorizon, uSkyTop, sqrt(up)), 1.0);
}
)";

// Four diagonal taps at uOffset texels: one pass of the blur (offset 0 copies).
inline constexpr std::string_view BlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uOffset;   // in texture coordinates
in vec2 vNdc;
layout(location = 0) out vec4 oColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec4 sum = texture(uSource, uv + vec2(uOffset.x, uOffset.y)) + texture(uSource, uv + vec2(-uOffset.x, uOffset.y)) +
               texture(uSource, uv + vec2(uOffset.x, -uOffset.y)) + texture(uSource, uv + vec2(-uOffset.x, -uOffset.y));
    oColor = vec4(sum.rgb * 0.25, 1.0);
}
)";

} // namespace ShaderSources
