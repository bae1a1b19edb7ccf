#pragma once
// An image widget: a coloured rectangle, optionally textured or showing a sprite, drawn whole, sliced
// (a box's corners keep their size however the rect stretches) or showing only a fill amount of itself
// (progress bars, gauges).
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/UiSprite.h"

enum class ImageType { Simple, Sliced, Filled };

class UiImage : public Graphic {
public:
    UiImage() = default;

    // Null draws plain colour. The texture must outlive the image.
    const UiTexture* texture() const { return m_Sprite.texture; }
    void SetTexture(const UiTexture* texture) { m_Sprite = UiSprite{texture}; }
    // A sprite (copied; its texture must outlive the image); null draws plain colour. A sliced sprite
    // turns a Simple image Sliced.
    const UiSprite& sprite() const { return m_Sprite; }
    void SetSprite(const UiSprite* sprite);
    // Simple and filled images keep the picture's shape, centred in the rect.
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }
    ImageType type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    FillOrigin fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { m_FillAmount = Mathf::Clamp01(amount); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

    void Populate(UiMeshWriter& writer) override;

private:
    Rect DrawnRect() const;
    void PopulateSliced(UiMeshWriter& writer, const Rect& rect) const;

    UiSprite m_Sprite;                                // no texture: plain colour
    bool m_PreserveAspect = false;                    // fit the sprite's shape inside the rect
    ImageType m_Type = ImageType::Simple;             // Filled honours the fill fields
    FillMethod m_FillMethod = FillMethod::Horizontal; // how the fill amount grows
    FillOrigin m_FillOrigin = FillOrigin::Left;       // where it grows from (see FillOrigin)
    float m_FillAmount = 1;                           // shown fraction, 0..1
    bool m_FillClockwise = true;                      // radial sweep direction
};
