#pragma once
// Widget helpers shared by the menus and the HUD: replace a widget's alpha, set one coordinate of a
// widget's anchored position.
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace UIExtentions {

// Keeps the colour, replaces its alpha. Does nothing for a missing widget (optional designer references).
inline void SetAlpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
}

} // namespace UIExtentions

namespace TransformExtensions {

inline void SetAnchoredX(RectTransform& t, float x) {
    t.SetAnchoredPosition({x, t.anchoredPosition().y});
}
inline void SetAnchoredY(RectTransform& t, float y) {
    t.SetAnchoredPosition({t.anchoredPosition().x, y});
}
inline void SetAnchoredZ(RectTransform& t, float z) {
    Vector3 p = t.anchoredPosition3D();
    p.z = z;
    t.SetAnchoredPosition3D(p);
}

} // namespace TransformExtensions
