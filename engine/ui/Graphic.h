#pragma once
// Base of every widget that draws: a colour (alpha included), whether it catches pointers, and a tint
// that selectables fade between their state colours without touching the designer's colour.
// The canvas asks each enabled graphic for its triangles every frame, in hierarchy order.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"

class Graphic : public Behaviour {
public:
    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    // Pointers stop at this graphic (and reach the handlers above it) when true.
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    RectTransform* rectTransform() const;

    // Fades the tint to `target` over `duration` seconds of real time (at once for 0 or less).
    void CrossFadeColor(const Color& target, float duration);
    // The tint now (the fade is worked out from the clock, so nothing needs updating each frame).
    Color tint() const;
    // Colour times tint: what the triangles are drawn with.
    Color finalColor() const { return m_Color * tint(); }

    // Writes this graphic's triangles; `writer` already carries the matrix, colour and clip.
    virtual void Populate(UiMeshWriter& writer) = 0;

protected:
    Graphic() = default;

private:
    Color m_Color = Color::white();                   // designer colour, alpha included
    bool m_RaycastTarget = true;                      // catches pointers
    Color m_TintFrom = Color::white();                // tint when the current fade began
    Color m_TintTo = Color::white();                  // tint the fade ends at
    double m_FadeStart = 0;                           // unscaled time the fade began, s
    float m_FadeDuration = 0;                         // s; 0: already at m_TintTo
    mutable RectTransform* m_RectTransform = nullptr; // found on first use
};
