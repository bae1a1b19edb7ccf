/*
 * Holds a value that stays within the options, and builds the open list as a new tree of objects
 * under the canvas each time it is shown. Value changes go through Set, which also refreshes the
 * caption. Show makes a backdrop, a panel and one row per option; a row's click ends in Pick,
 * while a backdrop click, back and disabling only call Hide. m_Popup alone tells whether the list
 * is open, and meanwhile the dropdown takes the event system's capture so that back presses reach
 * OnCancel.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/WidgetParts.h"

#include <algorithm>

namespace {
// Closes the open list when the pointer lands outside it.
class PopupCloser final : public PointerHandler {
public:
    explicit PopupCloser(Dropdown* owner) : m_Owner(owner) {}
    void OnPointerClick(const PointerEventData&) override {
        if (Dropdown* owner = m_Owner.Get()) owner->Hide();
    }

private:
    // The popup hangs under the canvas and not under the dropdown, so the owner is held through a
    // Ref and checked at each click.
    Ref<Dropdown> m_Owner;
};

constexpr float Gap = 8;     // between the control and its list, units
constexpr float Padding = 8; // inside the list, units
} // namespace

void Dropdown::SetCaption(Text* caption) {
    m_Caption = caption;
    Set(m_Value, false);
}

// Fewer options can move the value without raising onValueChanged: value 4 becomes 2 when three
// options are left.
void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    Set(m_Value, false);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    // Never below 0, so the clamp has a valid range without options too; the value is then 0 and
    // the caption empty.
    const int last = std::max(0, static_cast<int>(m_Options.size()) - 1);
    value = std::clamp(value, 0, last);
    // Compared after clamping: setting 9 while already on the last of three options raises
    // nothing. The caption is written even when the value stays, since the options or the caption
    // text may be new, and listeners run last so they see both up to date.
    const bool changed = value != m_Value;
    m_Value = value;
    if (Text* caption = m_Caption.Get())
        caption->SetText(m_Options.empty() ? std::string_view{}
                                           : std::string_view{m_Options[static_cast<std::size_t>(value)]});
    if (changed && notify) onValueChanged.Invoke(m_Value);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Show();
}

// No interactable check here: EventSystem::Submit makes it before it calls the focused widget.
void Dropdown::OnSubmit() {
    Show();
}

bool Dropdown::OnCancel() {
    if (!IsExpanded()) return false;
    Hide();
    return true;
}

// The list is not a child of this object, so it has to be closed explicitly when the dropdown
// goes.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

// The list closes first, so listeners of onValueChanged find it gone and may show it again. The
// clicked row still exists while its handler runs, because Hide frees the popup only at the end of
// the frame.
void Dropdown::Pick(int value) {
    Hide();
    SetValue(value);
}

void Dropdown::Show() {
    if (IsExpanded() || m_Options.empty()) return;
    Canvas* canvas = nullptr;
    // The nearest canvas above hosts the list; without one, or without a rect of its own, the
    // dropdown does not open.
    for (Transform* t = transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<Canvas>();
    RectTransform* own = rectTransform();
    if (!canvas || !own) return;
    RectTransform& top = *canvas->rectTransform();

    // The list covers the whole canvas: the clear backdrop catches the click that closes it.
    RectTransform* popup = UiFactory::CreateRect("DropdownList", top);
    popup->Stretch();
    UiImage* backdrop = popup->gameObject()->AddComponent<UiImage>();
    backdrop->SetColor(Color::clear());
    popup->gameObject()->AddComponent<PopupCloser>(this);
    popup->gameObject()->AddComponent<FocusScope>();
    m_Popup = popup->gameObject();

    // Where the control is, in the canvas's units (origin at the canvas's centre).
    const Rect bounds = own->WorldBounds();
    const Vector3 lowLeft = top.transform()->InverseTransformPoint({bounds.xMin(), bounds.yMin(), 0});
    const Vector3 highRight = top.transform()->InverseTransformPoint({bounds.xMax(), bounds.yMax(), 0});
    // Rows take nine tenths of the control's height but at least 40 units: a control of 60 gives
    // 54, one of 40 gives 40 and not 36.
    const float width = highRight.x - lowLeft.x,
                rowHeight = std::max(40.0f, (highRight.y - lowLeft.y) * 0.9f);
    // The inner max keeps the clamp's upper bound at 1 or more even if visibleRows is 0. Ten
    // options with six visible rows of 54 make a list 6 * 54 + 16 = 340 units high.
    const int shown = std::clamp(static_cast<int>(m_Options.size()), 1, std::max(1, visibleRows));
    const float height = static_cast<float>(shown) * rowHeight + 2 * Padding;
    // With the canvas bottom at -540 and the control's lower edge at -200, a list of 340 would end
    // at -548, so it opens above.
    const bool below = lowLeft.y - Gap - height >= top.rect().yMin();

    UiImage* panel = UiFactory::CreateImage("List", *popup, Color{0.06f, 0.07f, 0.11f, 1});
    panel->SetSprite(UiSprites::Drawn("Box"));
    RectTransform& list = *panel->rectTransform();
    // The pivot sits on the edge facing the control, so the list extends away from it and the gap
    // stays the same for any height.
    list.SetPivot({0, below ? 1.0f : 0.0f});
    list.SetAnchoredPosition({lowLeft.x, below ? lowLeft.y - Gap : highRight.y + Gap});
    list.SetSizeDelta({width, height});
    ScrollList* scroll = WidgetParts::AddScrollParts(list);
    RectTransform* content = scroll->content();
    auto* column = content->GetComponent<LayoutGroup>();
    std::fill(std::begin(column->padding), std::end(column->padding), Padding);

    UiStyle rowStyle = m_Style;
    rowStyle.sprite = "BoxFlat";
    rowStyle.color = Color{1, 1, 1, 0};
    rowStyle.outline.reset();
    rowStyle.states =
        ColorBlock{{1, 1, 1, 0}, {1, 1, 1, 0.12f}, {1, 1, 1, 0.2f}, {1, 1, 1, 0.16f}, {1, 1, 1, 0}, 1, 0.05f};
    Button* current = nullptr;
    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        Button* row = WidgetParts::MakeButton("Option", *content, rowStyle, m_Options[i]);
        row->rectTransform()->SetSizeDelta({0, rowHeight});
        const int index = static_cast<int>(i);
        row->onClick.Add(this, [this, index] { Pick(index); });
        if (index == m_Value) {
            current = row;
            UiImage* mark = UiFactory::CreateImage("Check", *row->rectTransform(),
                                                   m_Style.outline.value_or(Color::white()));
            mark->SetSprite(UiSprites::Drawn("IconCheck"));
            mark->SetRaycastTarget(false);
            mark->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
            mark->rectTransform()->SetPivot({1, 0.5f});
            mark->rectTransform()->SetAnchoredPosition({-16, 0});
            mark->rectTransform()->SetSizeDelta({rowHeight * 0.55f, rowHeight * 0.55f});
        }
    }
    if (EventSystem* events = EventSystem::current()) {
        events->SetCapture(this);
        if (current) events->SetSelected(current);
    }
    // The new rows have no layout until a pass runs, and ScrollTo needs the current row's place.
    canvas->UpdateLayout();
    if (current) scroll->ScrollTo(*current->rectTransform());
}

void Dropdown::Hide() {
    GameObject* popup = m_Popup.Get();
    if (!popup) return;
    // Cleared before anything else, so IsExpanded is already false and a nested Hide returns at
    // once during the calls below.
    m_Popup.Reset();
    popup->SetActive(false); // gone from the screen now, freed at the end of the frame
    Destroy(popup);
    if (EventSystem* events = EventSystem::current()) {
        // Another widget may have taken the capture since, and then it keeps it. Focus returns to
        // the control, as the focused row is going away, unless the control is disabled or not
        // interactable.
        if (events->capture() == this) events->SetCapture(nullptr);
        if (isActiveAndEnabled() && IsInteractable()) events->SetSelected(this);
    }
}
