/*
 * Draws the track as a ring of thin image segments and moves one dot per car over it. Start picks
 * a route, samples it with RouteOutline, lets Fit derive the centre and scale, then builds the
 * segments and dots. Update only moves the dots, through ToMap, which uses the same centre and
 * scale, so cars and outline stay aligned. All of this is worked out once: cars must be registered
 * before Start to get a dot, and a later change of the map's size is not picked up.
 */
#include "ui/Minimap.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UiFactory.h"
#include "race/GameController.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

std::vector<Vector2> RouteOutline(const WaypointCircuit& route, int count) {
    std::vector<Vector2> points;
    const float length = route.Length();
    // Fewer than three points enclose no area, and a route without length has nothing to sample.
    // The empty result makes Start hide the map.
    if (count < 3 || length <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Divides by count, not count - 1, because the route is a loop: 72 points on 3600 m lie 50
        // m apart, the last at 3550 m, and Start joins it to the first.
        const Vector3 p = route.GetRoutePosition(length * static_cast<float>(i) / static_cast<float>(count));
        points.push_back({p.x, p.z});
    }
    return points;
}

Vector2 Minimap::ToMap(const Vector3& world) const {
    // The map is seen from above, so world z becomes map y and m_Centre.y holds a z value. With
    // centre (100, 50) and scale 0.5, a car at x 140, z 90 lands on (20, 20).
    return Vector2{world.x - m_Centre.x, world.z - m_Centre.y} * m_Scale;
}

// Needs at least one point and a set MapRect; Start checks both before the call.
void Minimap::Fit(const std::vector<Vector2>& outline) {
    Vector2 low = outline.front(), high = outline.front();
    for (const Vector2& p : outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    m_Centre = (low + high) * 0.5f;
    // Leaves half a player dot free on each side, so the dot stays inside the rect at the track's
    // outermost points.
    const Vector2 size = MapRect->sizeDelta() - Vector2{PlayerDotSize, PlayerDotSize};
    const Vector2 span = high - low;
    // The smaller ratio keeps the track's proportions and fits both axes. A 300 by 300 rect leaves
    // 274; a track of 1000 by 500 m gives 0.274 and 0.548, so 0.274 is used. The floor of 1 m
    // avoids a division by zero on a track with no extent along one axis.
    m_Scale = std::min(size.x / std::max(span.x, 1.0f), size.y / std::max(span.y, 1.0f));
}

void Minimap::Start() {
    const PositioningSystem* system = PositioningSystem::Instance();
    const WaypointCircuit* route = system ? system->GetPathForVisual() : nullptr;
    if (!route) route = PositioningSystem::PositioningAndAiPath();
    RectTransform* map = MapRect.Get();
    const std::vector<Vector2> outline =
        route && map ? RouteOutline(*route, OutlinePoints) : std::vector<Vector2>{};
    if (outline.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    Fit(outline);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first and closes the ring.
        const Vector2 a = outline[i] - m_Centre, b = outline[(i + 1) % outline.size()] - m_Centre;
        const Vector2 from = a * m_Scale, to = b * m_Scale;
        const Vector2 along = to - from;
        UiImage* segment = UiFactory::CreateImage("Outline", *map, LineColor);
        // The map is only for looking at, so its images let clicks through to what lies beneath.
        segment->SetRaycastTarget(false);
        RectTransform& rect = *segment->rectTransform();
        // Each segment is centred between its two ends; the extra length below, 3.5 for a width of
        // 7, is therefore shared by both joints.
        rect.SetAnchoredPosition((from + to) * 0.5f);
        // A little longer than the gap, so the joints close.
        rect.SetSizeDelta({along.magnitude() + LineWidth * 0.5f, LineWidth});
        segment->transform()->SetLocalRotation(
            Quaternion::AngleAxis(std::atan2(along.y, along.x) * 180.0f / 3.14159265f, Vector3::forward()));
    }
    const CarController* player = GameController::PlayerCar();
    // The player's dot last, so it draws over the others.
    std::vector<CarController*> cars;
    for (const Ref<CarController>& car : GameController::AllCars())
        if (car && car.Get() != player) cars.push_back(car.Get());
    // The cast is needed because a dot keeps a non-const reference; the map itself only reads the
    // car's position.
    if (player) cars.push_back(const_cast<CarController*>(player));
    m_Dots.reserve(cars.size());
    for (CarController* car : cars) {
        const bool isPlayer = car == player;
        UiImage* dot = UiFactory::CreateImage(isPlayer ? "PlayerDot" : "CarDot", *map,
                                              isPlayer ? PlayerColor : DotColor);
        dot->SetRaycastTarget(false);
        const float size = isPlayer ? PlayerDotSize : DotSize;
        dot->rectTransform()->SetSizeDelta({size, size});
        // Diamonds read better than squares at this size.
        dot->transform()->SetLocalRotation(Quaternion::AngleAxis(45, Vector3::forward()));
        m_Dots.push_back({car, dot->rectTransform()});
    }
}

void Minimap::Update() {
    for (const Dot& dot : m_Dots) {
        RectTransform* rect = dot.rect.Get();
        if (!rect) continue;
        const CarController* car = dot.car.Get();
        // A car that has left the race hides its dot, while the entry stays in the list.
        rect->gameObject()->SetActive(car != nullptr);
        if (car) rect->SetAnchoredPosition(ToMap(car->transform()->position()));
    }
}
