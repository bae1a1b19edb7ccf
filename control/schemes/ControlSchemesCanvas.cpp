/*
 * Turns layout data into live widgets under one canvas. Each scheme gets a root object that starts
 * inactive, receives its component, is filled by the matching Build overload and is switched on
 * last. The Build overloads share CreateButton and Place, so every button follows one placement
 * rule and one set of colours. They also copy the tuning values into the scheme, which keeps no
 * link to the layout afterwards.
 */
#include "control/schemes/ControlSchemesCanvas.h"

#include "control/schemes/CustomButton.h"
#include "engine/ui/UiFactory.h"

namespace {

using Placement = ControlSchemesLayout::Placement;

// One point serves as both anchors and as the pivot, so the offset runs from a screen point to the
// same point of the widget. With anchor (1, 0), position (-60, 60) and size 240 x 240 the button
// spans 300 to 60 units from the right edge and 60 to 300 from the bottom.
void Place(RectTransform& rect, const Placement& placement) {
    rect.SetAnchors(placement.Anchor, placement.Anchor);
    rect.SetPivot(placement.Anchor);
    rect.SetAnchoredPosition(placement.Position);
    rect.SetSizeDelta(placement.Size);
}

CustomButton* CreateButton(const char* name, RectTransform& parent, const Placement& placement,
                           const ControlSchemesLayout& layout) {
    auto* button = UiFactory::CreateButton<CustomButton>(name, parent, placement.Caption, layout.CaptionSize);
    Place(*button->rectTransform(), placement);
    button->targetGraphic()->SetColor(layout.ButtonColor);
    // A button without a text child simply goes without the caption colour.
    if (Text* caption = button->gameObject()->GetComponentInChildren<Text>())
        caption->SetColor(layout.CaptionColor);
    return button;
}

} // namespace

GameObject* ControlSchemesCanvas::Detail::SchemeRoot(const char* name, RectTransform& parent) {
    RectTransform* rect = UiFactory::CreateRect(name, parent);
    rect->Stretch();
    // Must come before any component is added, so that the scheme's Awake waits until
    // Detail::Create has run Build. The steering wheel subscribes to its wheel button in Awake and
    // would find none if it woke earlier.
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

void ControlSchemesCanvas::Detail::Build(ArrowsControlUI& scheme, const ControlSchemesLayout& layout) {
    const ControlSchemesLayout::Arrows& data = layout.ArrowsScheme;
    RectTransform& root = *scheme.GetComponent<RectTransform>();
    // Needed before the scheme wakes: ControlUI::Awake compares it with the player's option to
    // decide whether to show.
    scheme.ShowControlType = ControlType::Arrows;
    scheme.ShowOnlyOnMobile = layout.ShowOnlyOnMobile;
    scheme.TurnLeftButton = CreateButton("TurnLeftButton", root, data.TurnLeftButton, layout);
    scheme.TurnRigthButton = CreateButton("TurnRigthButton", root, data.TurnRigthButton, layout);
    scheme.AccelerationButton = CreateButton("AccelerationButton", root, data.AccelerationButton, layout);
    scheme.DecelerationButton = CreateButton("DecelerationButton", root, data.DecelerationButton, layout);
}

void ControlSchemesCanvas::Detail::Build(SteerWheelControlUI& scheme, const ControlSchemesLayout& layout) {
    const ControlSchemesLayout::SteerWheel& data = layout.SteerWheelScheme;
    RectTransform& root = *scheme.GetComponent<RectTransform>();
    scheme.ShowControlType = ControlType::SteerWheel;
    scheme.ShowOnlyOnMobile = layout.ShowOnlyOnMobile;
    // The wheel's pivot is its centre: the scheme takes the pivot's screen point as the centre it turns
    // about.
    const float diameter = 2 * data.WheelRadius;
    // The layout gives a centre and a radius, so the square is worked out here: a radius of 220
    // makes a 440 x 440 button.
    const Placement wheel{data.WheelAnchor, data.WheelCentre, {diameter, diameter}, data.WheelCaption};
    scheme.SteerWheelButton = CreateButton("SteerWheelButton", root, wheel, layout);
    // Has to follow CreateButton, where Place set the pivot to the anchor, (0, 0) by default. Left
    // so, the wheel would hang by its lower-left corner.
    scheme.SteerWheelButton->rectTransform()->SetPivot({0.5f, 0.5f});
    scheme.AccelerationButton = CreateButton("AccelerationButton", root, data.AccelerationButton, layout);
    scheme.DecelerationButton = CreateButton("DecelerationButton", root, data.DecelerationButton, layout);
    scheme.DeadZone = data.DeadZone;
    scheme.MaxSteerWheelAngle = data.MaxSteerWheelAngle;
    scheme.SteerWheelToDefaultSpeed = data.SteerWheelToDefaultSpeed;
}

void ControlSchemesCanvas::Detail::Build(AccelerometerControlUI& scheme, const ControlSchemesLayout& layout) {
    const ControlSchemesLayout::Accelerometer& data = layout.AccelerometerScheme;
    RectTransform& root = *scheme.GetComponent<RectTransform>();
    scheme.ShowControlType = ControlType::Accelerometr;
    scheme.ShowOnlyOnMobile = layout.ShowOnlyOnMobile;
    scheme.AccelerationButton = CreateButton("AccelerationButton", root, data.AccelerationButton, layout);
    scheme.DecelerationButton = CreateButton("DecelerationButton", root, data.DecelerationButton, layout);
    Text* notice = UiFactory::CreateText("AccelerometerNotSupport", root, data.NotSupportedNotice.Caption,
                                         layout.CaptionSize);
    // The notice obeys the buttons' placement rule: anchor (0.5, 1) and position (0, -60) centre
    // it with its top edge 60 units below the top of the screen.
    Place(*notice->rectTransform(), data.NotSupportedNotice);
    notice->SetAlignment(TextAnchor::MiddleCenter);
    scheme.AccelerometerNotSupportObject = notice->gameObject();
    scheme.DeadZone = data.DeadZone;
    scheme.MaxAngle = data.MaxAngle;
    scheme.AccelerometerLerpSpeed = data.AccelerometerLerpSpeed;
}

Canvas* ControlSchemesCanvas::Create(const ControlSchemesLayout& layout) {
    Canvas* canvas =
        UiFactory::CreateCanvas("ControlSchemes", layout.ReferenceResolution, layout.MatchWidthOrHeight);
    canvas->SetSortingOrder(layout.SortingOrder);
    RectTransform& root = *canvas->rectTransform();
    CreateArrows(root, layout);
    CreateSteerWheel(root, layout);
    CreateAccelerometer(root, layout);
    return canvas;
}
