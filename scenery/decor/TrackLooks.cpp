/*
 * Gives a built track scene its appearance: sky, fog and sun first, then a renderer on each track
 * surface, then the decoration meshes under one parent object. Dress drives it all and works from
 * the TrackLayoutSource in the scene, whose layout name selects the looks data. If the layout or
 * its looks cannot be found, default settings still light the scene and draw the surfaces, but no
 * decoration is added. It works on copies of the surface data, so the data held by the TrackMesh
 * objects stays as it was.
 */
#include "scenery/decor/TrackLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "scenery/TrackMesh.h"
#include "scenery/decor/TrackLayoutSource.h"

namespace TrackLooks {
namespace {

constexpr float DecorSmoothness = 0.1f;

std::shared_ptr<Material> Finish(const char* name, float smoothness, bool unlit = false) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->smoothness = smoothness;
    material->shader = unlit ? ShaderKind::Unlit : ShaderKind::Lit;
    return material;
}

// The ground drawn reaches far beyond the playable slab, out to the horizon's fog.
std::vector<Vector3> Reaching(const std::vector<Vector3>& positions, float reach) {
    // The average position serves as the centre, and each vertex moves away from it on both axes.
    // For x from 0 to 100 and a reach of 1000 the centre is 50 and the result runs from -1000 to
    // 1100. Heights stay unchanged.
    Vector3 centre;
    for (const Vector3& p : positions)
        centre = centre + p;
    // The lower limit of 1 avoids a division by zero for a mesh without vertices.
    centre = centre * (1.0f / static_cast<float>(std::max<std::size_t>(positions.size(), 1)));
    std::vector<Vector3> out;
    for (const Vector3& p : positions)
        out.push_back(
            {p.x + (p.x < centre.x ? -reach : reach), p.y, p.z + (p.z < centre.z ? -reach : reach)});
    return out;
}

std::shared_ptr<Mesh> MeshOf(const MeshData& source, const TrackLooksSettings& looks) {
    auto mesh = std::make_shared<Mesh>("TrackSurface");
    const bool ground = source.Surface == SurfaceKind::Ground;
    // Everything but the ground goes through the merge, which hands back any mesh that is not made
    // of bands. Normals, colours and indices must be read from `data` from here on, since the
    // merge may have removed vertices.
    const MeshData data = ground ? source : RoadBands::Simplify(source, looks.RoadMerge);
    mesh->SetVertices(ground ? Reaching(data.Positions, looks.GroundReach) : data.Positions);
    mesh->SetNormals(data.Normals);
    mesh->SetUVs(data.Uvs);
    // The single colour is repeated once per vertex so that the colour list matches the positions
    // in length.
    if (looks.HasGroundColour && ground)
        mesh->SetColors(std::vector<Color>(data.Positions.size(), looks.GroundColour));
    else
        mesh->SetColors(data.Colors);
    mesh->SetTriangles(data.Indices);
    return mesh;
}

void ApplySky(const TrackLooksSettings& looks) {
    // Without a current render world the sky and fog settings are skipped, but the sun is still
    // created.
    if (RenderWorld* world = RenderWorld::Current()) {
        RenderEnvironment& env = world->environment();
        env.skyTop = looks.SkyTop;
        env.skyHorizon = looks.SkyHorizon;
        env.groundAmbient = looks.GroundAmbient;
        env.ambientIntensity = looks.AmbientIntensity;
        env.fogStart = looks.FogStart;
        env.fogEnd = looks.FogEnd;
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(looks.SunAngles);
    sun->AddComponent<Light>()->SetIntensity(looks.SunIntensity);
}

// The geometry is already in world space, so the parent has to stay at the origin without turn or
// scale. The material is shared between the pieces of one finish, which lets them batch.
void AddStatic(GameObject& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
               bool shadows) {
    GameObject* go = GameObject::Create("Decor");
    go->transform()->SetParent(parent.transform());
    auto* renderer = go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    renderer->SetCastShadows(shadows);
    renderer->SetStatic(true);
}

} // namespace

// Only the ground's value comes from the looks data. Kinds not named here get the nearly matt
// default.
float Smoothness(SurfaceKind kind, const TrackLooksSettings& looks) {
    switch (kind) {
    case SurfaceKind::Asphalt:
        return 0.25f;
    case SurfaceKind::Kerb:
        return 0.3f;
    case SurfaceKind::Barrier:
        return 0.2f;
    case SurfaceKind::Obstacle:
        return 0.1f;
    case SurfaceKind::Ground:
        return looks.GroundSmoothness;
    default:
        return 0.02f;
    }
}

// Returns true only when both the layout and its looks were found and the decoration was built.
// Call it once per scene, as each call creates another sun.
bool Dress() {
    const TrackLayoutSource* source = FindObjectOfType<TrackLayoutSource>();
    std::optional<TrackLooksSettings> looks;
    if (source)
        looks = TrackLooksSettings::Load(source->Layout().m_Name);
    else
        Log::Error("No track to dress: the scene has no TrackLayoutSource");
    // Declared at function level because `settings` may refer to it until the end.
    const TrackLooksSettings fallback;
    const TrackLooksSettings& settings = looks ? *looks : fallback;
    ApplySky(settings);

    for (TrackMesh* surface : FindObjectsOfType<TrackMesh>()) {
        const MeshData& data = surface->Mesh();
        auto* renderer = surface->gameObject()->AddComponent<MeshRenderer>(
            MeshOf(data, settings), Finish("TrackSurface", Smoothness(data.Surface, settings)));
        // Flat surfaces throw no shadow worth its pass; only what stands up does.
        renderer->SetCastShadows(data.Surface == SurfaceKind::Barrier ||
                                 data.Surface == SurfaceKind::Obstacle);
        renderer->SetStatic(true);
    }
    // The sky and surfaces are done by now, so leaving here still gives a visible track.
    if (!source || !looks) return false;

    GameObject* decor = GameObject::Create("Decoration");
    const RoadPath path(source->Layout());
    // Marks share the decoration's finish, so a cell's marks and objects draw as one batch.
    auto marks = Finish("RoadMarks", DecorSmoothness), matte = Finish("Decor", DecorSmoothness),
         glass = Finish("Windows", 0.85f), water = Finish("Water", settings.WaterSmoothness);
    // The loop keeps the returned list alive until it ends, so each mesh can be moved out of its
    // piece.
    for (DecorPiece& piece : TrackDecor::Build(source->Layout(), path, source->GroundHeight(), settings)) {
        switch (piece.Finish) {
        case DecorFinish::Marks:
            AddStatic(*decor, std::move(piece.Geometry), marks, false);
            break;
        case DecorFinish::Matte:
            AddStatic(*decor, std::move(piece.Geometry), matte, settings.DecorCastsShadows);
            break;
        case DecorFinish::Glass:
            AddStatic(*decor, std::move(piece.Geometry), glass, settings.DecorCastsShadows);
            break;
        case DecorFinish::Water:
            AddStatic(*decor, std::move(piece.Geometry), water, false);
            break;
        }
    }
    return true;
}

} // namespace TrackLooks
