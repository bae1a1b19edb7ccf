#pragma once
// The HUD's map: the track's outline (the route a track's outline is drawn from, sampled evenly along
// its length) fitted into the map's rect, with a dot per car moving over it, the player's larger and
// in the player's colour.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

class CarController;
class RectTransform;
class UiImage;
class WaypointCircuit;

// Points of a route's outline seen from above (x, z), `count` of them evenly along its length.
std::vector<Vector2> RouteOutline(const WaypointCircuit& route, int count);

class Minimap final : public Behaviour {
public:
    Ref<RectTransform> MapRect; // the outline and the dots go here
    int OutlinePoints = 72;
    float LineWidth = 7;
    float DotSize = 16, PlayerDotSize = 26;
    Color LineColor{1, 1, 1, 0.75f};
    Color DotColor{1, 0.55f, 0.1f, 1};
    Color PlayerColor{0.25f, 0.8f, 1, 1};

    // Where a world point lands on the map, map units from its centre.
    Vector2 ToMap(const Vector3& world) const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Dot {
        Ref<CarController> car;
        Ref<RectTransform> rect;
    };
    void Fit(const std::vector<Vector2>& outline);

    Vector2 m_Centre;  // world x, z at the map's centre
    float m_Scale = 1; // map units per metre
    std::vector<Dot> m_Dots;
};
