#pragma once
// A choice of one option out of a list: shows the current option's caption; a click or submit opens the
// list of options over everything (below the control, or above it when there is no room), where the
// arrows move through it, submit or a click picks, and back or a click outside closes it unchanged.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiStyleSheet.h"

#include <string>
#include <vector>

class Text;

class Dropdown final : public Selectable {
public:
    static constexpr std::string_view WidgetTypeName = "Dropdown";
    Dropdown() = default;

    const std::vector<std::string>& options() const { return m_Options; }
    // The value is kept when still in range, else it moves to the last option (or 0).
    void SetOptions(std::vector<std::string> options);
    int value() const { return m_Value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Event<int> onValueChanged;

    bool IsExpanded() const { return m_Popup.Get() != nullptr; }
    void Show();
    void Hide();

    // Set-up: the caption text that shows the current option, the look of the list's rows, and how many
    // rows show before the list scrolls.
    void SetCaption(Text* caption);
    void SetStyle(const UiStyle& style) { m_Style = style; }
    int visibleRows = 6;

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    bool OnCancel() override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void Pick(int value);

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
    UiStyle m_Style;
    Ref<GameObject> m_Popup; // the open list, over the whole canvas
};
