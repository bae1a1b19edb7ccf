#pragma once
// GLSL bodies shared by the desktop and the phone builds (GlProgram adds the version preamble). Only
// features common to GLSL 3.30 and GLSL ES 3.00 are used: explicit attribute and output locations,
// gl_VertexID, sampler2DShadow, no texture arrays or geometry stages.
#include <string_view>

namespace ShaderSources {

// Sun, hemispheric ambient, specular by smoothness and distance fog, used by both lit stages so the
// per-vertex variant lights exactly like the per-pixel one.
inline constexpr std::string_view Lighting = R"(
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, 1 / (end - start)
uniform float uSmoothness;

vec3 Ambient(vec3 n) { return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5); }
float Diffuse(vec3 n) { return max(dot(n, uSunDirection), 0.0); }
float Specular(vec3 n, vec3 toEye) {
    vec3 h = normalize(uSunDirection + toEye);
    float power = exp2(uSmoothness * 9.0 + 1.0);
    return uSmoothness * (0.25 + uSmoothness) * pow(max(dot(n, h), 0.0), power) * step(0.0, dot(n, uSunDirection));
}
float Fog(vec3 world) { return clamp((distance(world, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0); }
)";

inline constexpr std::string_view LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vAmbient;
out vec3 vSun;
out vec3 vSpecular;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(uModel) * aNormal);
    vColor = aColor * uColor;
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#else
    vShadow = vec4(0.0);
#endif
#ifdef PIXEL_LIGHTING
    vAmbient = vec3(0.0); vSun = vec3(0.0); vSpecular = vec3(0.0);
#else
    vAmbient = Ambient(vNormal);
    vSun = uSunColor * Diffuse(vNormal);
    vSpecular = uSunColor * Specular(vNormal, normalize(uCameraPosition - vWorld));
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view LitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vSpecular;
layout(location = 0) out vec4 oColor;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float Lit() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, p));
}
#else
float Lit() { return 1.0; }
#endif
void main() {
    float lit = Lit();
#ifdef PIXEL_LIGHTING
    vec3 n = normalize(vNormal);
    vec3 light = Ambient(n) + uSunColor * Diffuse(n) * lit;
    vec3 specular = uSunColor * Specular(n, normalize(uCameraPosition - vWorld)) * lit;
#else
    vec3 light = vAmbient + vSun * lit;
    vec3 specular = vSpecular * lit;
#endif
    vec3 c = vColor.rgb * light + specular;
    oColor = vec4(mix(c, uFogColor, Fog(vWorld)), vColor.a);
}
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
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor * uColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view UnlitFragment = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uRound;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (uRound > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.4, 1.0, r);
    }
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    oColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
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

// The sky's triangle carries the view ray to the far plane, so each pixel only normalises it.
inline constexpr std::string_view SkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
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
