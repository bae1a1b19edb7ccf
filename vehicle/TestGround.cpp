/*
 * Builds the test scene out of static shapes: tiled boxes for the plane and braking strip, tilted
 * boxes for the ramp and slope, and one generated mesh for the banked ring. Register hands Build
 * to the scene manager, which must happen before the scene is loaded by name. Dimensions come from
 * the header's constants, so callers can place cars by the same numbers.
 */
#include "vehicle/TestGround.h"

#include "balance/B.h"
#include "balance/LayerSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

#include <bit>
#include <cmath>
#include <vector>

namespace TestGround {
namespace {

constexpr float SlabThickness = 2.0f; // thickness of every box, m; thick enough that nothing tunnels
// Longest edge of one ground box, m: wheel casts against much larger boxes lose precision.
constexpr float MaxTile = 1000.0f;
// Each segment spans 5° of the ring.
constexpr int BankSegments = 72;

void AddBox(Scene& scene, const char* name, const Vector3& topCentre, const Vector3& size,
            const Quaternion& rotation = Quaternion::identity(), int layer = 0) {
    GameObject* go = GameObject::Create(name, scene);
    // Boxes are placed by the centre of their top face so the surfaces line up where the constants say.
    Vector3 up = rotation * Vector3::up();
    // Steps back half the thickness along the box's own up, not the world's, so a tilted top face
    // still passes through topCentre.
    go->transform()->SetPositionAndRotation(topCentre - up * (size.y * 0.5f), rotation);
    go->SetLayer(layer);
    go->AddComponent<BoxCollider>()->SetSize(size);
}

void AddBankedCurve(Scene& scene) {
    // A ring whose surface rises outwards, as a triangle mesh.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Height gained across the ring's width: 20 m at 30° gives about 11.5 m.
    float rise = (BankOuterRadius - BankInnerRadius) * std::tan(BankAngle * Mathf::Deg2Rad);
    // Runs one past the last segment, so the first vertex pair is repeated at 360° and the index
    // loop needs no wrap-around. That makes 73 pairs, inner vertex at even indices and outer at
    // odd.
    for (int i = 0; i <= BankSegments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / BankSegments;
        Vector3 dir{std::sin(a), 0, std::cos(a)};
        vertices.push_back(dir * BankInnerRadius);
        vertices.push_back(dir * BankOuterRadius + Vector3{0, rise, 0});
    }
    for (int i = 0; i < BankSegments; ++i) {
        int in0 = 2 * i, out0 = 2 * i + 1, in1 = 2 * i + 2, out1 = 2 * i + 3;
        // Both triangles are wound so that the cross product of their edges points up and towards
        // the ring's centre; swapping two indices would turn the face over.
        triangles.insert(triangles.end(), {in0, out0, in1, in1, out0, out1});
    }
    GameObject* go = GameObject::Create("BankedCurve", scene);
    // The 1 mm lift keeps the inner edge from lying exactly in the plane's surface.
    go->transform()->SetPosition({BankX, 0.001f, BankZ});
    go->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

} // namespace

Vector3 SlopePoint(float along) {
    float a = SlopeAngle * Mathf::Deg2Rad;
    // Height takes the sine and z the cosine: 100 m along the 15° slope is about 25.9 m up and
    // 96.6 m forward.
    return {SlopeX, along * std::sin(a), SlopeFootZ + along * std::cos(a)};
}

int BrakingGroundLayer() {
    std::uint32_t mask = B::LayerSettings().BrakingGroundMask();
    // An empty mask falls back to layer 0, since countr_zero would return 32 for it. A mask of
    // binary 1100 gives layer 2.
    return mask == 0 ? 0 : std::countr_zero(mask);
}

void Build(Scene& scene) {
    // Tiles are always full size, so the plane's extents must stay whole multiples of MaxTile or
    // the last row would overshoot. Here 3 by 21 tiles put the x seams at -500 and 500.
    for (float z = PlaneStartZ; z < PlaneEndZ; z += MaxTile)
        for (float x = -PlaneHalfWidth; x < PlaneHalfWidth; x += MaxTile)
            AddBox(scene, "Plane", {x + MaxTile * 0.5f, 0, z + MaxTile * 0.5f},
                   {MaxTile, SlabThickness, MaxTile});
    for (float z = 0; z < BrakingPatchLength; z += MaxTile)
        AddBox(scene, "BrakingGround", {BrakingPatchX, BrakingPatchHeight, z + MaxTile * 0.5f},
               {BrakingPatchHalfWidth * 2, SlabThickness, MaxTile}, Quaternion::identity(),
               BrakingGroundLayer());

    Quaternion rampTilt = Quaternion::Euler(-RampAngle, 0, 0); // nose up along +z
    float ra = RampAngle * Mathf::Deg2Rad;
    // Middle of the ramp's surface, half its length up the incline from the foot: about 1.39 m
    // high at z = 109.9.
    Vector3 rampMid{RampX, 0.5f * RampLength * std::sin(ra), RampFootZ + 0.5f * RampLength * std::cos(ra)};
    AddBox(scene, "Ramp", rampMid, {8, SlabThickness, RampLength}, rampTilt);

    Quaternion slopeTilt = Quaternion::Euler(-SlopeAngle, 0, 0);
    AddBox(scene, "Slope", SlopePoint(SlopeLength * 0.5f), {40, SlabThickness, SlopeLength}, slopeTilt);

    AddBankedCurve(scene);
}

void Register() {
    SceneManager::RegisterBuilder(SceneName, Build);
}

} // namespace TestGround
