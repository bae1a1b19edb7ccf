#pragma once
// The pieces controls are made of (a button's caption and icon, a toggle's box and check mark, a
// slider's track, fill and handle), placed and styled the same way whether a layout file or code
// makes the control.
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <string_view>

class Button;
class ScrollList;
class Selectable;
struct UiStyle;

namespace WidgetParts {

struct ButtonParts {
    Text* label;
};
// A caption over the whole button, inset by the style's padding, in the style's font and text colour.
ButtonParts AddButtonParts(RectTransform& button, const UiStyle& style);
// An icon: left of the caption when the caption has text (which then moves over), else centred.
UiImage* AddButtonIcon(RectTransform& button, Text& label, const UiSprite* sprite, const Vector2& size,
                       const UiStyle& style);

struct ToggleParts {
    UiImage* box;   // square at the left, as tall as the toggle
    UiImage* check; // inside the box
    Text* label;    // right of the box
};
ToggleParts AddToggleParts(RectTransform& toggle, const UiStyle& style);

struct SliderParts {
    UiImage* track;  // a bar across the slider's middle
    UiImage* fill;   // inside the track, from its left end to the value
    UiImage* handle; // a disc on the value
};
SliderParts AddSliderParts(RectTransform& slider, const UiStyle& style);

// A whole button made by code in `style` (drawn sprites only): background, caption, focus ring.
Button* MakeButton(std::string name, RectTransform& parent, const UiStyle& style, std::string_view caption);
// The focus ring a style asks for around `rect` (none when the style has no outline colour).
void AddFocusRing(Selectable& selectable, RectTransform& rect, const UiStyle& style);

// Makes `rect` a scrolling list: clipped, with a content rect at its top whose column of rows (stretched
// across, the column's height following them) slides behind it.
ScrollList* AddScrollParts(RectTransform& rect);

// Applies the style's font, size and text colour to a text.
void StyleText(Text& text, const UiStyle& style);

} // namespace WidgetParts
