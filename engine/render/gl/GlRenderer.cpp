#include "engine/render/gl/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int ShadowTextureUnit = 1;
// Triangles submitted between hand-overs of the queued work to the driver (see DrawItemWith).
constexpr int FlushTriangles = 8000;

// The GL states of the passes, one place each: the warm-up draws under exactly these.
void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // our faces wind clockwise seen from the front
    glDisable(GL_BLEND);
}
void ShadowCasterState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // open shapes (planes, bodies without bottoms) still cast
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}
void SkyState() {
    // Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}
void SeeThroughState() {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
}
void EffectsState() {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}
void EffectRangeState(bool additive, bool ground) {
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Marks on the road sit on it without fighting its depth.
    if (ground) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}
void FullScreenState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void SetMatrix(int location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}
void SetVector(int location, const Vector3& v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void SetColor3(int location, const Color& c, float scale = 1.0f) {
    if (location >= 0) glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}
void SetColor4(int location, const Color& c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

std::string Defines(bool pixelLighting, bool shadows) {
    std::string d;
    if (pixelLighting) d += "#define PIXEL_LIGHTING 1\n";
    if (shadows) d += "#define SHADOWS 1\n";
    return d;
}

// Squared distance from the camera to the nearest point of a box, m^2 (0 inside it).
float ViewDepth(const Camera& camera, const Bounds& box) {
    const Vector3 eye = camera.transform()->position();
    const Vector3 nearest{Mathf::Clamp(eye.x, box.min.x, box.max.x),
                          Mathf::Clamp(eye.y, box.min.y, box.max.y),
                          Mathf::Clamp(eye.z, box.min.z, box.max.z)};
    return (nearest - eye).sqrMagnitude();
}

// Sort depth of the backdrop: ground or sea reaching the horizon. Nearest to every camera, yet behind
// almost everything standing on it, so it is drawn after the rest.
constexpr float BackdropDepth = 1e12f;
constexpr float BackdropSize = 1500.0f; // m across, either way

float SortDepth(const Camera& camera, const Bounds& box) {
    const Vector3 size = box.size();
    return std::max(size.x, size.z) >= BackdropSize ? BackdropDepth : ViewDepth(camera, box);
}

// Normalised device x, y range a world box covers, the box first cut at the camera's near side (w = 0+)
// along its twelve edges. Grows `lo`/`hi`; nothing when the box lies wholly behind the camera.
void GrowScreenRange(const Bounds& box, const Matrix4x4& viewProjection, Vector2& lo, Vector2& hi) {
    constexpr float NearestW = 1e-2f; // clip-space w of the cut, m in front of the eye
    float clip[8][4];
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                        corner & 4 ? box.max.z : box.min.z};
        const auto& m = viewProjection.m;
        for (int row = 0; row < 4; ++row)
            clip[corner][row] = m[0][row] * p.x + m[1][row] * p.y + m[2][row] * p.z + m[3][row];
    }
    auto add = [&](float x, float y, float w) {
        lo = {std::min(lo.x, x / w), std::min(lo.y, y / w)};
        hi = {std::max(hi.x, x / w), std::max(hi.y, y / w)};
    };
    for (int corner = 0; corner < 8; ++corner) {
        const float* a = clip[corner];
        if (a[3] >= NearestW) add(a[0], a[1], a[3]);
        for (int axis = 1; axis < 8; axis <<= 1) {
            if (corner & axis) continue; // each edge once, from its lower corner
            const float* b = clip[corner | axis];
            if ((a[3] >= NearestW) == (b[3] >= NearestW)) continue;
            const float t = (NearestW - a[3]) / (b[3] - a[3]);
            add(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, NearestW);
        }
    }
}

// The pixels of `viewport` inside a normalised device range, with a pixel of margin for rounding.
PixelRect ToPixels(Vector2 lo, Vector2 hi, const PixelRect& viewport) {
    lo = {std::max(lo.x, -1.0f), std::max(lo.y, -1.0f)};
    hi = {std::min(hi.x, 1.0f), std::min(hi.y, 1.0f)};
    if (lo.x >= hi.x || lo.y >= hi.y) return {};
    const auto px = [](float ndc, int origin, int size) {
        return static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    };
    const int x0 = static_cast<int>(std::floor(px(lo.x, viewport.x, viewport.width))) - 1;
    const int y0 = static_cast<int>(std::floor(px(lo.y, viewport.y, viewport.height))) - 1;
    const int x1 = static_cast<int>(std::ceil(px(hi.x, viewport.x, viewport.width))) + 1;
    const int y1 = static_cast<int>(std::ceil(px(hi.y, viewport.y, viewport.height))) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool Contains(const Bounds& outer, const Bounds& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

Bounds Union(Bounds a, const Bounds& b) {
    a.Encapsulate(b.min);
    a.Encapsulate(b.max);
    return a;
}

// Where the casters' shadows can fall: their box swept along the light down to a little below their
// lowest point (the ground under them).
Bounds ShadowReach(const Bounds& casters, const Vector3& lightDirection) {
    constexpr float BelowCasters = 2.0f;  // m under the lowest caster still receiving (slopes, kerbs)
    constexpr float FlattestLight = 0.2f; // steepness below which shadows are cut short
    const float drop = casters.size().y + BelowCasters;
    const Vector3 sweep = lightDirection * (drop / std::max(-lightDirection.y, FlattestLight));
    Bounds reach = casters;
    reach.Encapsulate(casters.min + sweep);
    reach.Encapsulate(casters.max + sweep);
    reach.min.y -= BelowCasters;
    return reach;
}

// The part of the viewport where the view ray points above the horizon, as a convex polygon of up to five
// corners in normalised device coordinates; returns their count (0: no sky in view). The ray's height
// changes linearly across the far plane, so one cut of the viewport's quad finds the horizon exactly.
int SkyCorners(const Matrix4x4& inverseViewProjection, const Vector3& eye, float (&out)[5][2]) {
    constexpr float Quad[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    float rise[4];
    for (int i = 0; i < 4; ++i)
        rise[i] = inverseViewProjection.MultiplyPoint({Quad[i][0], Quad[i][1], 1}).y - eye.y;
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (rise[i] >= 0) {
            out[count][0] = Quad[i][0];
            out[count][1] = Quad[i][1];
            ++count;
        }
        if ((rise[i] >= 0) != (rise[j] >= 0)) {
            const float t = rise[i] / (rise[i] - rise[j]);
            out[count][0] = Quad[i][0] + (Quad[j][0] - Quad[i][0]) * t;
            out[count][1] = Quad[i][1] + (Quad[j][1] - Quad[i][1]) * t;
            ++count;
        }
    }
    return count;
}

bool InMask(const Camera& camera, const Renderer& renderer) {
    return camera.cullingMask() & (1u << static_cast<unsigned>(renderer.gameObject()->layer()));
}

} // namespace

bool GlRenderer::Program::Load(std::unique_ptr<GlProgram> built) {
    if (!built) return false;
    program = std::move(built);
    const GlProgram& p = *program;
    model = p.Uniform("uModel");
    viewProjection = p.Uniform("uViewProjection");
    color = p.Uniform("uColor");
    smoothness = p.Uniform("uSmoothness");
    vertexSmoothness = p.Uniform("uVertexSmoothness");
    sunDirection = p.Uniform("uSunDirection");
    sunColor = p.Uniform("uSunColor");
    skyAmbient = p.Uniform("uSkyAmbient");
    groundAmbient = p.Uniform("uGroundAmbient");
    cameraPosition = p.Uniform("uCameraPosition");
    cameraForward = p.Uniform("uCameraForward");
    fogColor = p.Uniform("uFogColor");
    fogRange = p.Uniform("uFogRange");
    shadowMatrix = p.Uniform("uShadowMatrix");
    shadowMap = p.Uniform("uShadowMap");
    shadowStrength = p.Uniform("uShadowStrength");
    round = p.Uniform("uRound");
    inverseViewProjection = p.Uniform("uInverseViewProjection");
    skyTop = p.Uniform("uSkyTop");
    skyHorizon = p.Uniform("uSkyHorizon");
    source = p.Uniform("uSource");
    offset = p.Uniform("uOffset");
    corners = p.Uniform("uCorners[0]");
    return true;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(bool embedded) {
    std::unique_ptr<GlRenderer> gl(new GlRenderer());
    namespace S = ShaderSources;
    const std::string litVertex = std::string(S::Lighting) + std::string(S::LitVertex);
    const std::string litFragment = std::string(S::Lighting) + std::string(S::LitFragment);
    bool ok = true;
    for (int pixel = 0; pixel < 2; ++pixel)
        for (int shadows = 0; shadows < 2; ++shadows)
            ok &= gl->m_Lit[pixel][shadows].Load(
                GlProgram::Build("Lit", embedded, Defines(pixel != 0, shadows != 0), litVertex, litFragment));
    ok &= gl->m_Unlit.Load(GlProgram::Build("Unlit", embedded, "", S::UnlitVertex, S::UnlitFragment));
    ok &= gl->m_Depth.Load(GlProgram::Build("Depth", embedded, "", S::DepthVertex, S::DepthFragment));
    ok &= gl->m_Sky.Load(GlProgram::Build("Sky", embedded, "", S::SkyVertex, S::SkyFragment));
    ok &= gl->m_Blur.Load(GlProgram::Build("Blur", embedded, "", S::FullScreenVertex, S::BlurFragment));
    if (!ok) return nullptr;
    glGenVertexArrays(1, &gl->m_EmptyVao);
    gl->PrimeDriver(false, true);
    return gl;
}

void GlRenderer::PrepareScene(const RenderWorld& world) {
    // Everything a race draws is on the GPU before its first frame: a mesh uploaded, a shadow map or a
    // blur target made mid-lap would show as a stutter.
    m_PreparedVersion = world.staticVersion();
    const QualityLevel& level = world.quality().current();
    m_PreparedShadowResolution = level.shadowResolution;
    for (const Renderer* renderer : world.renderers())
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(renderer);
            mr && !mr->isStatic() && mr->mesh()) {
            GlMesh::Of(*mr->mesh());
            GlMesh::Of(*mr->shadowMesh());
        }
    // The driver's code also depends on how the map is filtered: a level with hard shadows has its
    // look-ups primed once (the window's passes are primed with filtered ones at creation).
    if (level.shadows && !level.softShadows && !m_HardShadowsPrimed) {
        PrimeDriver(false, false);
        m_HardShadowsPrimed = true;
    }
    if (level.shadows) m_ShadowMap.Ensure(level.shadowResolution, level.softShadows);
    for (const Camera* camera : world.cameras()) {
        if (!camera->GetComponent<BlurEffect>() || !level.blur) continue;
        const int w =
            std::max(1, static_cast<int>(camera->rect().width * static_cast<float>(world.screenWidth())));
        const int h =
            std::max(1, static_cast<int>(camera->rect().height * static_cast<float>(world.screenHeight())));
        m_Scene.Ensure(w, h, true);
        m_BlurA.Ensure(std::max(1, w / 2), std::max(1, h / 2), false);
        m_BlurB.Ensure(std::max(1, w / 2), std::max(1, h / 2), false);
        if (!m_BlurPrimed) PrimeDriver(true, level.softShadows);
        m_BlurPrimed = true;
    }
}

void GlRenderer::PrimeDriver(bool blurTarget, bool softShadows) {
    // A software driver builds its code for a program the first time it draws with it under a given
    // state and into a given kind of target, which takes tens of milliseconds each: every program draws
    // here once under each state, on one pixel, so no race frame pays for it. The window's passes are
    // primed at creation; those into the blur's target only for a scene whose camera can blur, since
    // they cost a third of a second at launch on a small machine.
    constexpr int PrimeSize = 4; // texels of the throw-away targets (resized on first real use)
    const std::vector<RenderVertex> corner = {
        RenderVertex::Make({-1, -1, 0.5f}, Vector3::up(), {}, Color::white()),
        RenderVertex::Make({3, -1, 0.5f}, Vector3::up(), {}, Color::white()),
        RenderVertex::Make({-1, 3, 0.5f}, Vector3::up(), {}, Color::white())};
    GlMesh prime;
    prime.Upload(corner, {0, 1, 2, 0, 2, 1}, false); // both windings: culled either way or not
    const Matrix4x4 identity;
    auto draw = [&](Program& p) {
        glUseProgram(p.program->id());
        SetMatrix(p.model, identity);
        SetMatrix(p.viewProjection, identity);
        SetMatrix(p.shadowMatrix, identity);
        if (p.shadowMap >= 0) glUniform1i(p.shadowMap, ShadowTextureUnit);
        prime.Draw();
    };
    auto fullScreen = [&](Program& p) {
        glUseProgram(p.program->id());
        glBindVertexArray(m_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };

    if (blurTarget) {
        m_Scene.Bind(); // made by PrepareScene at the camera's size
    } else {
        m_ShadowMap.Ensure(PrimeSize, softShadows);
        m_ShadowMap.Begin({0, 0, PrimeSize, PrimeSize});
        ShadowCasterState();
        draw(m_Depth);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, m_ShadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    OpaqueState();
    for (auto& byLighting : m_Lit)
        for (Program& p : byLighting)
            draw(p);
    draw(m_Unlit);
    // The see-through pass (unshadowed programs only): depth alone, then blended.
    auto seeThrough = [&] {
        for (Program* p : {&m_Lit[0][0], &m_Lit[1][0], &m_Unlit})
            draw(*p);
    };
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    seeThrough();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    SeeThroughState();
    seeThrough();
    OpaqueState();
    SkyState();
    glUseProgram(m_Sky.program->id());
    constexpr float Screen[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glUniform2fv(m_Sky.corners, 4, &Screen[0][0]);
    glBindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    EffectsState();
    for (const bool additive : {false, true})
        for (const bool ground : {false, true}) {
            EffectRangeState(additive, ground);
            draw(m_Unlit);
        }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (blurTarget) {
        FullScreenState();
        glBindTexture(GL_TEXTURE_2D, m_Scene.texture());
        m_BlurA.Bind();
        fullScreen(m_Blur);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, m_BlurA.texture());
        fullScreen(m_Blur);
        glEnable(GL_DEPTH_TEST);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Wait for the driver here, while nothing is timed.
    glFinish();
}

GlRenderer::~GlRenderer() {
    if (m_EmptyVao) glDeleteVertexArrays(1, &m_EmptyVao);
}

void GlRenderer::BeginFrame(const RenderWorld& world) {
    m_DrawCalls = 0;
    m_Triangles = 0;
    m_FlushedTriangles = 0;
    m_Static.Refresh(world);
    const QualityLevel& level = world.quality().current();
    if (m_PreparedVersion != world.staticVersion() || m_PreparedShadowResolution != level.shadowResolution)
        PrepareScene(world);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, world.screenWidth(), world.screenHeight());
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlRenderer::Program& GlRenderer::LitProgram(ShaderKind shader, bool pixelLighting, bool shadows) {
    return shader == ShaderKind::Unlit ? m_Unlit : m_Lit[pixelLighting ? 1 : 0][shadows ? 1 : 0];
}

void GlRenderer::Use(Program& p, const CameraState& camera, const RenderWorld& world) {
    glUseProgram(p.program->id());
    if (p.cameraStamp == m_CameraStamp) return;
    p.cameraStamp = m_CameraStamp;
    const RenderEnvironment& env = world.environment();
    const Light* sun = world.sun();
    SetMatrix(p.viewProjection, camera.viewProjection);
    SetVector(p.cameraPosition, camera.position);
    SetVector(p.cameraForward, camera.forward);
    SetVector(p.sunDirection, sun ? -sun->direction() : Vector3::up());
    SetColor3(p.sunColor, sun ? sun->color() : Color::black(), sun ? sun->intensity() : 0.0f);
    SetColor3(p.skyAmbient, env.skyTop, env.ambientIntensity);
    SetColor3(p.groundAmbient, env.groundAmbient, env.ambientIntensity);
    SetColor3(p.fogColor, env.skyHorizon);
    if (p.fogRange >= 0)
        glUniform2f(p.fogRange, env.fogStart, 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f));
    if (camera.shadows) {
        SetMatrix(p.shadowMatrix, camera.shadowMatrix);
        if (p.shadowMap >= 0) glUniform1i(p.shadowMap, ShadowTextureUnit);
        if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, sun ? sun->shadowStrength() : 0.0f);
    }
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderWorld& world) {
    ++m_CameraStamp;
    const int screenW = world.screenWidth(), screenH = world.screenHeight();
    const ViewportRect& r = camera.rect();
    const int x = static_cast<int>(r.x * static_cast<float>(screenW)),
              y = static_cast<int>(r.y * static_cast<float>(screenH));
    const int w = std::max(1, static_cast<int>(r.width * static_cast<float>(screenW)));
    const int h = std::max(1, static_cast<int>(r.height * static_cast<float>(screenH)));

    const GraphicsQuality& quality = world.quality();
    const Light* sun = world.sun();
    CameraState state;
    state.viewProjection = camera.viewProjectionMatrix();
    state.position = camera.transform()->position();
    state.forward = camera.transform()->forward();
    state.shadows = quality.shadows() && sun && sun->shadows();
    const Frustum frustum(state.viewProjection);
    if (state.shadows) {
        const float reach = quality.current().shadowDistance;
        state.shadows = DrawShadows(world, frustum,
                                    state.position + camera.transform()->forward() * (reach * 0.45f), state);
    }
    Gather(camera, world, frustum, quality, state);

    const BlurEffect* blur = camera.GetComponent<BlurEffect>();
    const bool blurred =
        blur && blur->isActiveAndEnabled() && blur->iterations() > 0 && quality.current().blur;
    if (blurred) {
        m_Scene.Ensure(w, h, true);
        m_Scene.Bind();
        state.viewport = {0, 0, w, h};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(x, y, w, h);
        state.viewport = {x, y, w, h};
    }
    const PixelRect& v = state.viewport;
    glScissor(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    if (state.shadows)
        for (ShadowFootprint& footprint : m_ShadowFootprints) {
            Vector2 lo{1, 1}, hi{-1, -1};
            GrowScreenRange(footprint.reach, state.viewProjection, lo, hi);
            footprint.rect = ToPixels(lo, hi, v);
        }
    glDepthMask(GL_TRUE);
    // Below the horizon the sky is its horizon colour, so a sky camera clears to that and draws the
    // gradient only above the horizon: clearing costs a software renderer far less than a pass.
    const bool sky = camera.clear() == CameraClear::Sky;
    const Color& bg = sky ? world.environment().skyHorizon : camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_DEPTH_BUFFER_BIT |
            (camera.clear() == CameraClear::SolidColor || sky || blurred ? GL_COLOR_BUFFER_BIT : 0));

    DrawOpaque(state, world);
    if (sky) DrawSky(state, world);
    DrawSeeThrough(state, world);
    DrawEffects(camera, state, world);
    glDisable(GL_SCISSOR_TEST);
    if (blurred) ApplyBlur(blur->iterations(), blur->blurSpread(), x, y, w, h);
}

void GlRenderer::Gather(const Camera& camera, const RenderWorld& world, const Frustum& frustum,
                        const GraphicsQuality& quality, const CameraState& state) {
    m_Opaque.clear();
    m_SeeThrough.clear();
    m_EffectRenderers.clear();
    // Only what the casters' shadows can reach pays for the shadow map look-up.
    auto shadowed = [&](ShaderKind shader, bool pixelLighting, const Bounds& b) -> Program* {
        if (!state.shadows || shader == ShaderKind::Unlit || !Overlaps(b, state.shadowReach)) return nullptr;
        return &LitProgram(shader, pixelLighting, true);
    };
    for (const StaticBatches::Batch& batch : m_Static.batches()) {
        if (!(camera.cullingMask() & (1u << static_cast<unsigned>(batch.layer))) ||
            !frustum.Intersects(batch.bounds))
            continue;
        const bool pixel = quality.pixelLightingScenery();
        m_Opaque.push_back({&LitProgram(batch.shader, pixel, false),
                            shadowed(batch.shader, pixel, batch.bounds), batch.mesh.get(), nullptr,
                            Color::white(), -1.0f, SortDepth(camera, batch.bounds), batch.bounds});
    }
    for (const Renderer* renderer : world.renderers()) {
        if (!InMask(camera, *renderer) || !frustum.Intersects(renderer->bounds())) continue;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(renderer)) {
            if (mr->isStatic() || !mr->mesh()) continue;
            if (mr->opacity() <= 0) continue;
            const ShaderKind shader = mr->sharedMaterial() ? mr->sharedMaterial()->shader : ShaderKind::Lit;
            const Bounds bounds = mr->bounds();
            const bool pixel = quality.pixelLighting();
            DrawItem item{&LitProgram(shader, pixel, false),
                          shadowed(shader, pixel, bounds),
                          &GlMesh::Of(*mr->mesh()),
                          &mr->transform()->localToWorldMatrix(),
                          mr->color(),
                          mr->smoothness(),
                          SortDepth(camera, bounds),
                          bounds};
            item.opacity = mr->opacity();
            (item.opacity < 1 ? m_SeeThrough : m_Opaque).push_back(item);
        } else {
            m_EffectRenderers.push_back(renderer);
        }
    }
    // Nearest first so hidden pixels fail the depth test before they are shaded (what a software
    // rasteriser spends its time on): moving things (cars, on the road in front of the scenery) before
    // the static scenery, whose nearest cell holds the camera itself, and the backdrop last. Among
    // equals by program, so shaders switch a few times a frame.
    std::sort(m_Opaque.begin(), m_Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool aBack = a.depth >= BackdropDepth, bBack = b.depth >= BackdropDepth;
        if (aBack != bBack) return bBack;
        const bool aStatic = a.model == nullptr, bStatic = b.model == nullptr;
        if (aStatic != bStatic) return bStatic;
        return a.program != b.program ? a.program < b.program : a.depth < b.depth;
    });
}

void GlRenderer::AddFootprint(Bounds reach) {
    // Overlapping footprints (the parts of one car, cars side by side) become one, so what lies under
    // them is drawn once.
    for (std::size_t i = 0; i < m_ShadowFootprints.size();) {
        if (Overlaps(m_ShadowFootprints[i].reach, reach)) {
            reach = Union(reach, m_ShadowFootprints[i].reach);
            m_ShadowFootprints[i] = m_ShadowFootprints.back();
            m_ShadowFootprints.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    m_ShadowFootprints.push_back({reach, {}});
}

bool GlRenderer::DrawShadows(const RenderWorld& world, const Frustum& view, const Vector3& center,
                             CameraState& state) {
    const QualityLevel& level = world.quality().current();
    const Light& sun = *world.sun();
    m_ShadowMap.Ensure(level.shadowResolution, level.softShadows);
    const Matrix4x4 lightVp = ShadowMap::LightViewProjection(
        sun.direction(), center, level.shadowDistance * 0.6f, level.shadowResolution);
    state.shadowMatrix = ShadowMap::TextureMatrix(lightVp);
    const Frustum lightFrustum(lightVp);

    // A caster is drawn when it is in the map and its shadow can fall where this camera looks.
    m_ShadowCasters.clear();
    m_ShadowFootprints.clear();
    Vector2 lo{1, 1}, hi{-1, -1}; // the casters in the map, normalised device coordinates
    Bounds casters;
    auto consider = [&](const GlMesh& mesh, const Matrix4x4* model, const Bounds& b) {
        if (!lightFrustum.Intersects(b)) return;
        const Bounds reach = ShadowReach(b, sun.direction());
        if (!view.Intersects(reach)) return;
        m_ShadowCasters.push_back({&mesh, model});
        GrowScreenRange(b, lightVp, lo, hi);
        casters = m_ShadowFootprints.empty() ? b : Union(casters, b);
        AddFootprint(reach);
    };
    if (level.staticShadows)
        for (const StaticBatches::Batch& batch : m_Static.batches())
            if (batch.castShadows) consider(*batch.mesh, nullptr, batch.bounds);
    for (const Renderer* renderer : world.renderers()) {
        const auto* mr = dynamic_cast<const MeshRenderer*>(renderer);
        if (!mr || mr->isStatic() || !mr->mesh() || !mr->castShadows()) continue;
        consider(GlMesh::Of(*mr->shadowMesh()), &mr->transform()->localToWorldMatrix(), mr->bounds());
    }
    if (m_ShadowCasters.empty()) return false;

    const int size = m_ShadowMap.resolution();
    m_ShadowMap.Begin(ToPixels(lo, hi, {0, 0, size, size}));
    ShadowCasterState();
    glUseProgram(m_Depth.program->id());
    SetMatrix(m_Depth.viewProjection, lightVp);
    const Matrix4x4 identity;
    for (const ShadowCaster& caster : m_ShadowCasters) {
        SetMatrix(m_Depth.model, caster.model ? *caster.model : identity);
        caster.mesh->Draw();
        m_Triangles += caster.mesh->indexCount() / 3;
        ++m_DrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, m_ShadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    state.shadowReach = ShadowReach(casters, sun.direction());
    return true;
}

void GlRenderer::DrawOpaque(const CameraState& state, const RenderWorld& world) {
    OpaqueState();
    const Program* current = nullptr;
    // First, inside each caster's screen rectangle, what its shadow can fall on, with the look-up. Later
    // passes find those pixels already at their depth and skip them before shading. Where shadows can fall
    // on most of the view anyway (static scenery casting), one pass with the look-up costs less.
    const PixelRect& v = state.viewport;
    long long footprintArea = 0;
    for (const ShadowFootprint& footprint : m_ShadowFootprints)
        footprintArea += footprint.rect.area();
    const bool onePass = state.shadows && footprintArea * 2 > v.area();
    if (onePass) {
        for (const DrawItem& item : m_Opaque)
            DrawItemWith(item.shadowed ? *item.shadowed : *item.program, item, current, state, world);
        return;
    }
    if (state.shadows) {
        for (const ShadowFootprint& footprint : m_ShadowFootprints) {
            const PixelRect& r = footprint.rect;
            if (r.empty()) continue;
            glScissor(r.x, r.y, r.width, r.height);
            for (DrawItem& item : m_Opaque)
                if (item.shadowed && Overlaps(item.bounds, footprint.reach)) {
                    DrawItemWith(*item.shadowed, item, current, state, world);
                    // Wholly inside, it is wholly inside the rectangle too (the casters themselves).
                    item.done = item.done || Contains(footprint.reach, item.bounds);
                }
        }
        glScissor(v.x, v.y, v.width, v.height);
    }
    for (const DrawItem& item : m_Opaque)
        if (!item.done) DrawItemWith(*item.program, item, current, state, world);
}

void GlRenderer::DrawSeeThrough(const CameraState& state, const RenderWorld& world) {
    if (m_SeeThrough.empty()) return;
    // First their depth alone, then their colour blended where that depth is theirs: each see-through
    // mesh shows only its nearest surface (no inner faces of a car), whatever order they come in.
    const Program* current = nullptr;
    OpaqueState();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawItem& item : m_SeeThrough)
        DrawItemWith(*item.program, item, current, state, world);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    SeeThroughState();
    for (const DrawItem& item : m_SeeThrough) {
        glBlendColor(0, 0, 0, item.opacity);
        DrawItemWith(*item.program, item, current, state, world);
    }
    OpaqueState();
}

void GlRenderer::DrawItemWith(Program& program, const DrawItem& item, const Program*& current,
                              const CameraState& state, const RenderWorld& world) {
    if (&program != current) {
        Use(program, state, world);
        current = &program;
    }
    static const Matrix4x4 identity;
    SetMatrix(program.model, item.model ? *item.model : identity);
    SetColor4(program.color, item.color);
    if (program.smoothness >= 0) glUniform1f(program.smoothness, std::max(item.smoothness, 0.0f));
    if (program.vertexSmoothness >= 0)
        glUniform1f(program.vertexSmoothness, item.smoothness < 0 ? 1.0f : 0.0f);
    if (program.round >= 0) glUniform1f(program.round, 0.0f);
    item.mesh->Draw();
    m_Triangles += item.mesh->indexCount() / 3;
    ++m_DrawCalls;
    // A software renderer bins the whole frame before its raster threads start on it; handing it what
    // is queued every so often lets them draw the near things while this thread submits the rest.
    if (m_Triangles - m_FlushedTriangles >= FlushTriangles) {
        glFlush();
        m_FlushedTriangles = m_Triangles;
    }
}

void GlRenderer::DrawSky(const CameraState& state, const RenderWorld& world) {
    SkyState();
    glUseProgram(m_Sky.program->id());
    const Matrix4x4 inverse = state.viewProjection.inverse();
    float corners[5][2];
    const int count = SkyCorners(inverse, state.position, corners);
    if (count >= 3) {
        SetMatrix(m_Sky.inverseViewProjection, inverse);
        SetVector(m_Sky.cameraPosition, state.position);
        SetColor3(m_Sky.skyTop, world.environment().skyTop);
        SetColor3(m_Sky.skyHorizon, world.environment().skyHorizon);
        glUniform2fv(m_Sky.corners, count, &corners[0][0]);
        glBindVertexArray(m_EmptyVao);
        glDrawArrays(GL_TRIANGLE_FAN, 0, count);
        ++m_DrawCalls;
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::DrawEffects(const Camera& camera, const CameraState& state, const RenderWorld& world) {
    if (m_EffectRenderers.empty()) return;
    m_EffectVertices.clear();
    m_EffectIndices.clear();
    m_EffectRanges.clear();
    const Quaternion view = camera.transform()->rotation();
    const Vector3 right = view * Vector3::right(), up = view * Vector3::up(), back = view * Vector3::back();
    const float viewHeightPerDepth = 2.0f * std::tan(camera.fieldOfView() * Mathf::Deg2Rad * 0.5f);
    const double now = Time::time();
    const float particleCap = world.quality().current().particleScreenSize;
    for (const Renderer* renderer : m_EffectRenderers) {
        const int first = static_cast<int>(m_EffectIndices.size());
        bool additive = false, round = false, ground = false;
        if (const auto* ps = dynamic_cast<const ParticleSystem*>(renderer)) {
            additive = ps->settings().additive;
            round = true;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const std::optional<ParticleSystem::Look> look =
                    ps->LookFrom(p, Vector3::Dot(p.position - state.position, state.forward),
                                 viewHeightPerDepth, particleCap);
                if (!look) continue;
                const float half = look->size * 0.5f;
                const Color& c = look->color;
                const auto base = static_cast<std::uint32_t>(m_EffectVertices.size());
                const Vector3 a = right * half, b = up * half;
                m_EffectVertices.push_back(RenderVertex::Make(p.position - a - b, back, {0, 0}, c));
                m_EffectVertices.push_back(RenderVertex::Make(p.position - a + b, back, {0, 1}, c));
                m_EffectVertices.push_back(RenderVertex::Make(p.position + a + b, back, {1, 1}, c));
                m_EffectVertices.push_back(RenderVertex::Make(p.position + a - b, back, {1, 0}, c));
                m_EffectIndices.insert(m_EffectIndices.end(),
                                       {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        } else {
            m_RibbonPoints.clear();
            RibbonAlignment alignment = RibbonAlignment::View;
            bool loop = false;
            if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer)) {
                trail->AppendRibbon(m_RibbonPoints, now);
                alignment = trail->alignment();
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
                line->AppendRibbon(m_RibbonPoints);
                alignment = line->alignment();
                loop = line->loop();
            }
            ground = alignment == RibbonAlignment::Ground;
            Ribbon::Append(m_RibbonPoints, alignment, state.position, loop, m_EffectVertices,
                           m_EffectIndices);
        }
        const int count = static_cast<int>(m_EffectIndices.size()) - first;
        if (count > 0) m_EffectRanges.push_back({first, count, additive, round, ground});
    }
    if (m_EffectRanges.empty()) return;
    m_Effects.Upload(m_EffectVertices, m_EffectIndices, true);

    EffectsState();
    Use(m_Unlit, state, world);
    const Matrix4x4 identity;
    SetMatrix(m_Unlit.model, identity);
    SetColor4(m_Unlit.color, Color::white());
    for (const EffectRange& range : m_EffectRanges) {
        EffectRangeState(range.additive, range.ground);
        glUniform1f(m_Unlit.round, range.round ? 1.0f : 0.0f);
        m_Effects.Draw(range.first, range.count);
        ++m_DrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::ApplyBlur(int iterations, float spread, int x, int y, int width, int height) {
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    m_BlurA.Ensure(hw, hh, false);
    m_BlurB.Ensure(hw, hh, false);
    FullScreenState();
    glUseProgram(m_Blur.program->id());
    glUniform1i(m_Blur.source, 0);
    glBindVertexArray(m_EmptyVao);
    glActiveTexture(GL_TEXTURE0);
    // Each pass reads the last result and samples a little further out.
    const GlTarget* source = &m_Scene;
    GlTarget* targets[2] = {&m_BlurA, &m_BlurB};
    for (int i = 0; i < iterations; ++i) {
        GlTarget* target = targets[i % 2];
        target->Bind();
        const float reach = 0.5f + static_cast<float>(i) * spread;
        glUniform2f(m_Blur.offset, reach / static_cast<float>(hw), reach / static_cast<float>(hh));
        glBindTexture(GL_TEXTURE_2D, source->texture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_DrawCalls;
        source = target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
    glUniform2f(m_Blur.offset, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, source->texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_DrawCalls;
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::ReadPixels(int width, int height, Image& out) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_ReadBack.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the one read format every context (phones too) must offer.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_ReadBack.data());
    if (out.width() != width || out.height() != height) out.Resize(width, height);
    std::uint8_t* dst = out.data();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = m_ReadBack.data() + static_cast<std::size_t>(height - 1 - row) *
                                                          static_cast<std::size_t>(width) * 4;
        for (int col = 0; col < width; ++col, src += 4, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
}
