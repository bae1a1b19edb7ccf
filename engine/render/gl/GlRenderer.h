#pragma once
// Draws a render world's cameras with OpenGL: every shader variant compiled at creation; per camera the
// sun's shadow map (when the quality has shadows), opaque meshes sorted by program and mesh, the sky
// gradient behind them, see-through meshes over all that, then particles, trails and lines, and the blur when
// the camera has one. Lists and buffers are kept between frames, so a steady scene allocates nothing.
#include "engine/render/Image.h"
#include "engine/render/Ribbon.h"
#include "engine/render/gl/FrameFence.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/StaticBatches.h"

#include <memory>
#include <vector>

class Camera;
class Frustum;
class GraphicsQuality;
class RenderWorld;
class Renderer;

class GlRenderer {
public:
    // Null (errors logged) when a shader does not build.
    static std::unique_ptr<GlRenderer> Create(bool embedded);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(const RenderWorld& world);
    void DrawCamera(const Camera& camera, const RenderWorld& world);
    // Call once the frame is shown: waits until the one before it is drawn, so at most two are in flight.
    void FrameShown() { m_Fence.FrameSubmitted(); }
    // The window's current picture (before it is shown), RGB, top row first.
    void ReadPixels(int width, int height, Image& out);

    // Draw calls of the last frame (meshes, batches, effects), for benchmarks.
    int drawCalls() const { return m_DrawCalls; }
    // Triangles submitted in the last frame, shadow map included, for benchmarks.
    int triangles() const { return m_Triangles; }

private:
    // A program with its uniform locations (-1 for those it lacks).
    struct Program {
        std::unique_ptr<GlProgram> program;
        int model = -1, viewProjection = -1, color = -1, smoothness = -1, vertexSmoothness = -1,
            sunDirection = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1, cameraPosition = -1,
            cameraForward = -1, fogColor = -1, fogRange = -1, shadowMatrix = -1, shadowMap = -1,
            shadowStrength = -1, round = -1, inverseViewProjection = -1, skyTop = -1, skyHorizon = -1,
            source = -1, offset = -1, corners = -1;
        int cameraStamp = -1; // camera for which the per-camera uniforms were last set
        bool Load(std::unique_ptr<GlProgram> built);
    };
    struct DrawItem {
        Program* program;  // without the shadow look-up
        Program* shadowed; // with it, for the pixels shadows can reach; null when none can

        const GlMesh* mesh;
        const Matrix4x4* model; // null: identity (static batches)
        Color color;
        float smoothness; // negative: each vertex brings its own (merged static scenery)
        float depth;      // squared distance from the camera to the nearest point of its bounds, m^2 (huge:
                          // backdrop)
        Bounds bounds;
        bool done = false; // wholly drawn by a shadowed pass already
        float opacity = 1; // below 1: drawn see-through after the sky
    };
    struct EffectRange {
        int first, count;
        bool additive, round, ground;
    };
    // What a camera's per-camera uniforms are built from.
    struct CameraState {
        Matrix4x4 viewProjection;
        Matrix4x4 shadowMatrix;
        Vector3 position;
        Vector3 forward;      // unit view direction
        bool shadows = false; // the shadow map holds casters this frame
        Bounds shadowReach;   // where their shadows can fall, world space
        PixelRect viewport;   // the camera's part of its target
    };
    // Where the shadow of some casters can fall, in the world and on screen.
    struct ShadowFootprint {
        Bounds reach;
        PixelRect rect;
    };
    struct ShadowCaster {
        const GlMesh* mesh;
        const Matrix4x4* model; // null: the mesh is in world space
    };

    GlRenderer() = default;
    // Draws every program under every state it is used with once, into the window or into the blur's
    // target, with the shadow map filtered or not, so the driver builds its code now.
    void PrimeDriver(bool blurTarget, bool softShadows);
    // Uploads the meshes and makes the shadow map and blur targets a new scene or quality level needs.
    void PrepareScene(const RenderWorld& world);
    Program& LitProgram(ShaderKind shader, bool pixelLighting, bool shadows);
    void Use(Program& p, const CameraState& camera, const RenderWorld& world);
    void Gather(const Camera& camera, const RenderWorld& world, const Frustum& frustum,
                const GraphicsQuality& quality, const CameraState& state);
    void AddFootprint(Bounds reach);
    // Draws the casters whose shadows can fall in `view` into the shadow map; false when there were none
    // (nothing to look up then).
    bool DrawShadows(const RenderWorld& world, const Frustum& view, const Vector3& center,
                     CameraState& state);
    void DrawOpaque(const CameraState& state, const RenderWorld& world);
    void DrawItemWith(Program& program, const DrawItem& item, const Program*& current,
                      const CameraState& state, const RenderWorld& world);
    void DrawSky(const CameraState& state, const RenderWorld& world);
    void DrawSeeThrough(const CameraState& state, const RenderWorld& world);
    void DrawEffects(const Camera& camera, const CameraState& state, const RenderWorld& world);
    void ApplyBlur(int iterations, float spread, int x, int y, int width, int height);

    Program m_Lit[2][2]; // [pixel lighting][shadows]
    Program m_Unlit, m_Depth, m_Sky, m_Blur;
    unsigned m_EmptyVao = 0; // full-screen passes take their corners from the vertex index
    FrameFence m_Fence;
    ShadowMap m_ShadowMap;
    GlTarget m_Scene, m_BlurA, m_BlurB;
    StaticBatches m_Static;
    GlMesh m_Effects; // streamed particles, trails and lines
    std::vector<DrawItem> m_Opaque;
    std::vector<DrawItem> m_SeeThrough;              // meshes drawn with an opacity below 1
    std::vector<ShadowFootprint> m_ShadowFootprints; // this frame's, overlapping ones merged
    std::vector<ShadowCaster> m_ShadowCasters;       // this frame's
    std::vector<const Renderer*> m_EffectRenderers;
    std::vector<RenderVertex> m_EffectVertices;
    std::vector<std::uint32_t> m_EffectIndices;
    std::vector<RibbonPoint> m_RibbonPoints;
    std::vector<EffectRange> m_EffectRanges;
    std::vector<std::uint8_t> m_ReadBack;
    std::uint64_t m_PreparedVersion = 0; // static version PrepareScene last ran for
    int m_PreparedShadowResolution = 0;  // and the shadow map size of that level
    bool m_BlurPrimed = false;           // the passes into the blur's target are primed
    bool m_HardShadowsPrimed = false;    // and the window's look-ups of a map without filtering
    int m_CameraStamp = 0;
    int m_DrawCalls = 0;
    int m_Triangles = 0;
    int m_FlushedTriangles = 0; // m_Triangles at the last hand-over to the driver this frame
};
