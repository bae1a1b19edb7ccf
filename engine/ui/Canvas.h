#pragma once
// The root of a tree of widgets on screen. It lays its widgets out for the screen size and collects the
// graphics that catch pointers (the event system asks for that before each hit test), and rebuilds its
// draw list when the drawing back-end asks (after LateUpdate, so this frame's changes show). Canvases
// draw in sorting order (then in the order they were enabled), later ones on top.
// The canvas object's own RectTransform covers the screen in canvas units (screen pixels / scale); the
// canvas writes its object's local position and scale, so keep canvas objects at the root.
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

class Graphic;

class Canvas final : public Behaviour {
public:
    Canvas() = default;

    CanvasScaler& scaler() { return m_Scaler; }
    const CanvasScaler& scaler() const { return m_Scaler; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    // Screen (drawable) size in pixels; the drawing back-end sets it every frame, tests set it directly.
    const Vector2& screenSize() const { return m_ScreenSize; }
    void SetScreenSize(const Vector2& pixels) { m_ScreenSize = pixels; }
    // Pixels per canvas unit as of the last layout.
    float scaleFactor() const { return m_ScaleFactor; }
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Lays out every active widget below the canvas and collects the pointer targets.
    void UpdateLayout();
    // Layout, then the draw list.
    void Rebuild();
    const UiDrawList& drawList() const { return m_DrawList; }
    // The topmost graphic that catches pointers at a screen point (clip rects respected), or null.
    Graphic* Raycast(const Vector2& screenPoint) const;

    // Enabled canvases in draw order.
    static const std::vector<Canvas*>& ActiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Target {
        Graphic* graphic;
        Rect clip; // screen pixels
        bool clipped;
    };
    void Refresh(bool draw);
    // `alpha` and `catches` come down from the canvas groups above.
    void Visit(const Transform& parent, const Rect& parentRect, const Rect* clip, float alpha, bool catches,
               bool draw);

    CanvasScaler m_Scaler;
    int m_SortingOrder = 0;          // higher draws later, on top, and takes pointers first
    Vector2 m_ScreenSize{1280, 720}; // pixels
    float m_ScaleFactor = 1;         // pixels per unit
    std::vector<Target> m_Targets;   // pointer targets in draw order, reused
    UiDrawList m_DrawList;
};
