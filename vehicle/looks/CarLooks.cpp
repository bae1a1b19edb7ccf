#include "vehicle/looks/CarLooks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "playerdata/HideObjectIfShadowsEnabled.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/ProjectorStabilizationTransform.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"
#include "vehicle/looks/CarLooksSettings.h"
#include "vehicle/looks/CarShape.h"

namespace CarLooks {
namespace {

std::shared_ptr<Material> Finish(const char* name, const Color& colour, float smoothness) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = colour;
    material->smoothness = smoothness;
    return material;
}

GameObject* AddChild(Transform& parent, const char* name, const Vector3& localPosition) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(&parent, false);
    child->transform()->SetLocalPosition(localPosition);
    child->SetLayer(parent.gameObject()->layer());
    return child;
}

// The block seen in a mirror across x = 0: position and turn reflected.
BlockShape Mirrored(BlockShape shape) {
    shape.At.x = -shape.At.x;
    shape.Turn = {shape.Turn.x, -shape.Turn.y, -shape.Turn.z, shape.Turn.w};
    return shape;
}

std::shared_ptr<Mesh> BuildBlocks(const std::vector<CarBlock>& blocks, const char* name) {
    ShapeBuilder builder;
    for (const CarBlock& block : blocks) {
        builder.Block(block.Shape);
        if (block.Mirror) builder.Block(Mirrored(block.Shape));
    }
    return builder.Build(name);
}

// A flat dark patch on the ground, `size` across and along; layered strips fade its edge.
void AddShadow(Transform& carRoot, const Vector3& bodyCentre, const Vector2& size,
               const CarLooksSettings& s) {
    GameObject* shadow = AddChild(carRoot, ShadowName, {0, s.ShadowLift, bodyCentre.z});
    shadow->AddComponent<ProjectorStabilizationTransform>();
    // Two layers: the outer one faint, the inner one so dark that where both lie the core has ShadowAlpha.
    const float outerAlpha = s.ShadowAlpha * 0.45f;
    const float innerAlpha = 1.0f - (1.0f - s.ShadowAlpha) / (1.0f - outerAlpha);
    const struct {
        float scale, alpha;
    } layers[2] = {{1.0f, outerAlpha}, {1.0f - s.ShadowSoftness, innerAlpha}};
    for (const auto& layer : layers) {
        GameObject* blob = AddChild(*shadow->transform(), "Blob", Vector3::zero());
        auto* line = blob->AddComponent<LineRenderer>();
        const float halfLength = size.y * layer.scale * 0.5f;
        line->SetUseWorldSpace(false);
        line->SetPositions({{0, 0, -halfLength}, {0, 0, halfLength}});
        line->SetWidth(size.x * layer.scale, size.x * layer.scale);
        const Color dark = Color::black().WithAlpha(layer.alpha);
        line->SetColors(dark, dark);
        line->SetAlignment(RibbonAlignment::Ground);
    }
    // Last, so the shadow is hidden at once where shadow maps are on.
    shadow->AddComponent<HideObjectIfShadowsEnabled>();
}

} // namespace

bool Attach(CarController& car, const std::string& carName) {
    const std::optional<CarShape> shape = CarShape::Load(carName);
    const std::optional<CarLooksSettings> settings = CarLooksSettings::Load();
    BodyBounds* bounds = car.BaseView.Get();
    if (!shape || !settings || !bounds) return false;
    const CarLooksSettings& s = *settings;

    // The parts are written in car space; the body object sits at the body box's centre.
    Transform& body = *bounds->transform();
    const Vector3 carSpace = -body.localPosition();
    GameObject* paint = AddChild(body, PaintName, carSpace);
    paint->AddComponent<MeshRenderer>(BuildBlocks(shape->Paint, "CarPaint"),
                                      Finish("CarPaint", Color::white(), 0.5f));
    // In the car's paint, if it has been given one already.
    car.AddPaintable(*paint->AddComponent<SetColorForMaskMaterial>());
    // Glass and trim share one renderer (one draw call): the glass tinted through its vertex colours.
    std::vector<CarBlock> details = shape->Trim;
    for (CarBlock block : shape->Glass) {
        block.Shape.Colour = block.Shape.Colour * s.GlassColour;
        details.push_back(block);
    }
    AddChild(body, DetailsName, carSpace)
        ->AddComponent<MeshRenderer>(BuildBlocks(details, "CarDetails"),
                                     Finish("CarDetails", Color::white(), s.DetailSmoothness));

    auto tyre = Finish("CarTyre", Color::white(), s.TyreSmoothness);
    for (int i = 0; i < CarController::WheelCount; ++i) {
        Wheel& wheel = car.Wheels()[static_cast<std::size_t>(i)];
        Transform* view = wheel.WheelView.Get();
        if (!view || !wheel.WheelCollider) continue;
        const bool isFront = i < 2; // Wheels() lists front-left, front-right, then the rear pair
        const float radius = wheel.WheelCollider->radius();
        const float width = isFront ? shape->FrontTyreWidth : shape->RearTyreWidth;
        ShapeBuilder builder;
        builder.Wheel(radius, width, shape->RimShare, shape->Spokes, s.WheelSides, s.TyreColour, s.RimColour,
                      s.SpokeGapColour);
        auto* renderer = AddChild(*view, TyreName, Vector3::zero())
                             ->AddComponent<MeshRenderer>(builder.Build("CarTyre"), tyre);
        // The shadow shows no spokes: a plain drum of few faces casts the same.
        builder.Drum(radius, width, s.ShadowWheelSides, s.TyreColour);
        renderer->SetShadowMesh(builder.Build("CarTyreShadow"));
    }
    AddShadow(*car.transform(), body.localPosition(),
              {bounds->Size.x * s.ShadowWidthScale, bounds->Size.z * s.ShadowLengthScale}, s);
    return true;
}

} // namespace CarLooks
