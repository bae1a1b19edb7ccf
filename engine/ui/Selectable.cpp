/*
 * Keeps the interaction state of a control and finds where focus goes next. Pointer and focus
 * callbacks change counters and flags, then UpdateState derives a single state from them and
 * pushes it to the focus mark, the animator and the target graphic. Enabled controls share one
 * registry, which the automatic navigation searches by screen bounds. Focus itself belongs to the
 * EventSystem: Select and OnMove ask it for a change, and m_HasSelection follows through OnSelect
 * and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
std::vector<Selectable*>& Registry() {
    // Built on first use, so it exists however early a control is enabled.
    static std::vector<Selectable*> all;
    return all;
}

Vector2 DirectionOf(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left:
        return {-1, 0};
    case MoveDirection::Right:
        return {1, 0};
    case MoveDirection::Up:
        return {0, 1};
    case MoveDirection::Down:
        return {0, -1};
    }
    return {};
}
} // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    UpdateState(true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // A pointer may be released while the control is off, so held counts are dropped rather than
    // left to show it pressed when it is enabled again.
    m_PointersDown = m_PointersInside = 0;
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
        events->SetSelected(nullptr);
    // Cleared here too, so the flag is down even when there is no event system to take the focus
    // away.
    m_HasSelection = false;
    UpdateState(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (m_Interactable == interactable) return;
    // Set before the focus is given up, so whatever reacts to the focus change already finds the
    // control locked. Unlocking it later does not bring the focus back.
    m_Interactable = interactable;
    if (!interactable)
        if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
            events->SetSelected(nullptr);
    UpdateState(false);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    UpdateState(true);
}

void Selectable::SetFocusMark(Graphic* mark) {
    m_FocusMark = mark;
    UpdateState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    UpdateState(true);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*transform());
}

bool Selectable::IsPressed() const {
    return IsInteractable() && m_PointersDown > 0;
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
}

void Selectable::OnSelect() {
    m_HasSelection = true;
    UpdateState(false);
}

void Selectable::OnDeselect() {
    m_HasSelection = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++m_PointersInside;
    UpdateState(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    // An exit can arrive after OnDisable has zeroed the count; stopping at zero keeps the next
    // enter from being cancelled out.
    m_PointersInside = std::max(0, m_PointersInside - 1);
    UpdateState(false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Focus is taken only by a control that is interactable and takes part in navigation. The
    // press below is counted regardless, so that it pairs with its release.
    if (IsInteractable() && m_Navigation.mode != NavigationMode::None) Select();
    ++m_PointersDown;
    UpdateState(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_PointersDown = std::max(0, m_PointersDown - 1);
    UpdateState(false);
}

// The order of the tests is the priority: a control that is focused, hovered and held shows
// Pressed, then Selected once released, and Highlighted only after it loses focus. Since the state
// depends on canvas groups above as well as on this object, it is recomputed in full each time.
void Selectable::UpdateState(bool instant) {
    if (!IsInteractable())
        m_State = SelectionState::Disabled;
    else if (m_PointersDown > 0)
        m_State = SelectionState::Pressed;
    else if (m_HasSelection)
        m_State = SelectionState::Selected;
    else if (m_PointersInside > 0)
        m_State = SelectionState::Highlighted;
    else
        m_State = SelectionState::Normal;

    // Taken from the flag rather than from the Selected state, so the mark stays on while a
    // focused control is pressed.
    const bool focused = m_HasSelection && m_State != SelectionState::Disabled;
    if (Graphic* mark = m_FocusMark.Get(); mark && mark->enabled() != focused) mark->SetEnabled(focused);
    // A control's own animator can play its focus and press (a pulse, a squash) from these.
    if (auto* animator = GetComponent<UiAnimator>()) {
        animator->SetBool("Selected", focused);
        animator->SetBool("Pressed", m_State == SelectionState::Pressed);
    }
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic) return;
    Color color = m_Colors.normalColor;
    switch (m_State) {
    case SelectionState::Normal:
        color = m_Colors.normalColor;
        break;
    case SelectionState::Highlighted:
        color = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        color = m_Colors.pressedColor;
        break;
    case SelectionState::Selected:
        color = m_Colors.selectedColor;
        break;
    case SelectionState::Disabled:
        color = m_Colors.disabledColor;
        break;
    }
    // The instant form is for changes of setup, such as enabling or new colours; interaction
    // fades.
    graphic->CrossFadeColor(color * m_Colors.colorMultiplier, instant ? 0.0f : m_Colors.fadeDuration);
}

void Selectable::OnMove(MoveDirection direction) {
    // With no neighbour that way the focus stays where it is.
    if (Selectable* next = FindSelectable(direction))
        if (EventSystem* events = EventSystem::current()) events->SetSelected(next);
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (m_Navigation.mode) {
    case NavigationMode::None:
        return nullptr;
    case NavigationMode::Horizontal:
        // A move across the permitted axis finds nothing, while one along it goes on to the
        // automatic search below.
        if (!horizontal) return nullptr;
        break;
    case NavigationMode::Vertical:
        if (horizontal) return nullptr;
        break;
    case NavigationMode::Automatic:
        break;
    // Explicit neighbours are returned as set, null included, without the interactable and scope
    // tests that the automatic search makes.
    case NavigationMode::Explicit:
        switch (direction) {
        case MoveDirection::Left:
            return m_Navigation.selectOnLeft.Get();
        case MoveDirection::Right:
            return m_Navigation.selectOnRight.Get();
        case MoveDirection::Up:
            return m_Navigation.selectOnUp.Get();
        case MoveDirection::Down:
            return m_Navigation.selectOnDown.Get();
        }
    }
    return FindAutomatic(DirectionOf(direction));
}

// The nearest row (or column) ahead wins, then, within it, the candidate closest across: from a bar of
// buttons Down goes to the line right below even when its nearest control there is off to the side,
// rather than to one further down that happens to line up. Distances are between rect edges, so wide
// neighbours are not favoured; a candidate counts as ahead when its centre is beyond this widget's leading
// edge.
Selectable* Selectable::FindAutomatic(const Vector2& direction) const {
    const RectTransform* own = rectTransform();
    if (!own) return nullptr;
    const FocusScope* scope = FocusScope::Of(*transform());
    const Rect from = own->WorldBounds();
    const bool horizontal = direction.x != 0;
    const float sign = horizontal ? direction.x : direction.y;
    // Along the move: from this widget's leading edge to the candidate's trailing edge (0 on overlap).
    auto alongGap = [&](const Rect& r) {
        // Moving right from a widget ending at x = 100 to one starting at 130 gives 30; moving
        // left, the same measure is taken between the opposite edges.
        const float gap = horizontal ? (sign > 0 ? r.xMin() - from.xMax() : from.xMin() - r.xMax())
                                     : (sign > 0 ? r.yMin() - from.yMax() : from.yMin() - r.yMax());
        return std::max(0.0f, gap);
    };
    auto acrossGap = [&](const Rect& r) {
        // At most one of the two differences is positive, and neither is when the spans overlap. A
        // widget spanning y 0 to 40 and a candidate at 60 to 100 give max(20, -100) = 20.
        const float gap = horizontal ? std::max(r.yMin() - from.yMax(), from.yMin() - r.yMax())
                                     : std::max(r.xMin() - from.xMax(), from.xMin() - r.xMax());
        return std::max(0.0f, gap);
    };
    // Fills `bounds` for the caller, and the value is meaningful only when the result is true.
    // Candidates in another focus scope are refused, so moves stay within the scope this widget
    // belongs to.
    auto ahead = [&](const Selectable* candidate, Rect& bounds) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->m_Navigation.mode == NavigationMode::None ||
            FocusScope::Of(*candidate->transform()) != scope)
            return false;
        const RectTransform* rect = candidate->rectTransform();
        if (!rect) return false;
        bounds = rect->WorldBounds();
        const Vector2 to = bounds.center() - from.center();
        // The projection onto the move is positive ahead and negative behind. For a widget 40 high
        // moving down, a centre 25 lower passes and one 15 lower does not.
        return (to.x * direction.x + to.y * direction.y) > 0.5f * (horizontal ? from.width : from.height);
    };

    float nearest = std::numeric_limits<float>::infinity();
    Rect bounds;
    for (const Selectable* candidate : Registry())
        if (ahead(candidate, bounds)) nearest = std::min(nearest, alongGap(bounds));
    // Still infinite means that no candidate lies ahead.
    if (nearest == std::numeric_limits<float>::infinity()) return nullptr;
    // Rows are not laid out to the pixel: a candidate within half this widget's size of the nearest one
    // stands in the same row.
    const float band = nearest + 0.5f * (horizontal ? from.width : from.height);
    Selectable* best = nullptr;
    float bestAcross = std::numeric_limits<float>::infinity(), bestCentre = bestAcross;
    for (Selectable* candidate : Registry()) {
        if (!ahead(candidate, bounds) || alongGap(bounds) > band) continue;
        const float across = acrossGap(bounds);
        const Vector2 to = bounds.center() - from.center();
        const float centre = std::fabs(horizontal ? to.y : to.x);
        // Controls that overlap across the move all score 0, so the distance between centres
        // settles it. On a full tie the earlier entry in the registry stays.
        if (across < bestAcross || (across == bestAcross && centre < bestCentre)) {
            best = candidate;
            bestAcross = across;
            bestCentre = centre;
        }
    }
    return best;
}
