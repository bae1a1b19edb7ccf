#pragma once
// Builds the race's on-screen controls from their layout: one canvas holding the arrows, steering-wheel
// and tilt schemes. Each scheme wakes as it is made, shows itself only if it is the player's choice
// (and, unless the layout says otherwise, only on a phone) and then takes the player car's scheme slot.
// The scheme builders take the widget class so a tool or test can put a variant of it in its place.
#include "control/schemes/AccelerometerControlUI.h"
#include "control/schemes/ArrowsControlUI.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "control/schemes/SteerWheelControlUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace ControlSchemesCanvas {

// A canvas with all three schemes, in the scene being built (else the active one).
Canvas* Create(const ControlSchemesLayout& layout);

namespace Detail {
// An inactive object stretched over `parent`, for a scheme to be added to before it wakes.
GameObject* SchemeRoot(const char* name, RectTransform& parent);
void Build(ArrowsControlUI& scheme, const ControlSchemesLayout& layout);
void Build(SteerWheelControlUI& scheme, const ControlSchemesLayout& layout);
void Build(AccelerometerControlUI& scheme, const ControlSchemesLayout& layout);

template <class W> W* Create(const char* name, RectTransform& parent, const ControlSchemesLayout& layout) {
    GameObject* root = SchemeRoot(name, parent);
    W* scheme = root->AddComponent<W>();
    Build(*scheme, layout);
    root->SetActive(true);
    return scheme;
}
} // namespace Detail

template <class W = ArrowsControlUI>
W* CreateArrows(RectTransform& parent, const ControlSchemesLayout& layout) {
    return Detail::Create<W>("ArrowsControlUI", parent, layout);
}
template <class W = SteerWheelControlUI>
W* CreateSteerWheel(RectTransform& parent, const ControlSchemesLayout& layout) {
    return Detail::Create<W>("SteerWheelControlUI", parent, layout);
}
template <class W = AccelerometerControlUI>
W* CreateAccelerometer(RectTransform& parent, const ControlSchemesLayout& layout) {
    return Detail::Create<W>("AccelerometerControlUI", parent, layout);
}

} // namespace ControlSchemesCanvas
