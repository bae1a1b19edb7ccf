#pragma once
// The game's screen look in one place: the palette and the few pieces every screen is made of (a
// canvas, panels, captions, menu buttons, option buttons, switches, a dial of tick marks), placed by
// anchor, pivot, position and size on the 1920 x 1080 reference canvas.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class Button;
class Canvas;
class GameObject;
class RectTransform;
class Toggle;
class UiImage;

namespace ScreenKit {

namespace Colors {
inline constexpr Color Night{0.035f, 0.045f, 0.08f, 1};        // full-screen backgrounds
inline constexpr Color Dim{0.0f, 0.0f, 0.02f, 0.6f};           // behind dialogs and the pause menu
inline constexpr Color Panel{0.07f, 0.09f, 0.15f, 0.94f};      // window panels
inline constexpr Color PanelLight{0.12f, 0.15f, 0.24f, 0.95f}; // rows and fields inside panels
inline constexpr Color HudPanel{0.03f, 0.04f, 0.08f, 0.62f};   // HUD backings over the race
inline constexpr Color Accent{1.0f, 0.55f, 0.1f, 1};           // orange: focus, highlights, titles
inline constexpr Color AccentDark{0.78f, 0.38f, 0.04f, 1};     // a pressed accent
inline constexpr Color Cool{0.25f, 0.8f, 1.0f, 1};             // second accent: gauges, the player
inline constexpr Color Text{0.96f, 0.97f, 1.0f, 1};
inline constexpr Color TextDim{0.62f, 0.67f, 0.78f, 1};
inline constexpr Color Warning{0.95f, 0.16f, 0.12f, 1};
inline constexpr Color Button{0.16f, 0.2f, 0.31f, 1};
} // namespace Colors

// Reference resolution of every canvas.
inline constexpr Vector2 Reference{1920, 1080};

// A root canvas over the whole screen that keeps the whole reference in view on any screen shape;
// higher orders draw on top.
Canvas* MakeCanvas(std::string name, int sortingOrder);
// The same canvas on an object a template is building.
Canvas* CanvasOn(GameObject& go, int sortingOrder);
RectTransform& RootOf(Canvas& canvas);
// Puts a widget at `anchor` of its parent (anchor and pivot alike), `position` from there, `size`.
RectTransform& Place(RectTransform& rect, const Vector2& anchor, const Vector2& position,
                     const Vector2& size);
RectTransform& Stretch(RectTransform& rect, float margin = 0);

UiImage* Panel(std::string name, RectTransform& parent, const Color& color = Colors::Panel);
// A panel with a thin accent bar along its top edge.
UiImage* AccentPanel(std::string name, RectTransform& parent, const Color& color = Colors::Panel);
Text* Label(std::string name, RectTransform& parent, std::string_view text, float size,
            TextAnchor align = TextAnchor::MiddleLeft, const Color& color = Colors::Text, bool bold = false);
// A menu button: dark, turning orange under the pointer or the focus.
Button* MenuButton(std::string name, RectTransform& parent, std::string_view caption, float fontSize = 44);
// A ring of `count` tick marks on a circle of `radius` from `fromDegrees` sweeping `sweepDegrees`
// (negative: clockwise), every `majorEvery`-th longer, under `parent`'s centre.
void Dial(RectTransform& parent, float radius, int count, float fromDegrees, float sweepDegrees,
          int majorEvery, const Color& color);

} // namespace ScreenKit
