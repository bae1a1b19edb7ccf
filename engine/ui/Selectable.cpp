#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
std::vector<Selectable*>& Registry() {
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

Vector2 Centre(const RectTransform& rect) {
    const Vector3 p = rect.transform()->TransformPoint({rect.rect().center().x, rect.rect().center().y, 0});
    return {p.x, p.y};
}
} // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    UpdateState(true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    m_PointersDown = m_PointersInside = 0;
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
        events->SetSelected(nullptr);
    m_HasSelection = false;
    UpdateState(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (m_Interactable == interactable) return;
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
    m_PointersInside = std::max(0, m_PointersInside - 1);
    UpdateState(false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable() && m_Navigation.mode != NavigationMode::None) Select();
    ++m_PointersDown;
    UpdateState(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_PointersDown = std::max(0, m_PointersDown - 1);
    UpdateState(false);
}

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

    if (Graphic* mark = m_FocusMark.Get()) {
        const bool show = m_HasSelection && m_State != SelectionState::Disabled;
        if (mark->enabled() != show) mark->SetEnabled(show);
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
    graphic->CrossFadeColor(color * m_Colors.colorMultiplier, instant ? 0.0f : m_Colors.fadeDuration);
}

void Selectable::OnMove(MoveDirection direction) {
    if (Selectable* next = FindSelectable(direction))
        if (EventSystem* events = EventSystem::current()) events->SetSelected(next);
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (m_Navigation.mode) {
    case NavigationMode::None:
        return nullptr;
    case NavigationMode::Horizontal:
        if (!horizontal) return nullptr;
        break;
    case NavigationMode::Vertical:
        if (horizontal) return nullptr;
        break;
    case NavigationMode::Automatic:
        break;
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

// The best candidate lies far along the direction and near the line: score = along / distance².
Selectable* Selectable::FindAutomatic(const Vector2& direction) const {
    const RectTransform* own = rectTransform();
    if (!own) return nullptr;
    // Measure from the edge facing the direction, so wide neighbours are not favoured.
    const Rect& r = own->rect();
    const Vector2 edgeLocal =
        r.center() + Vector2{r.width * 0.5f * direction.x, r.height * 0.5f * direction.y};
    const Vector3 edge3 = transform()->TransformPoint({edgeLocal.x, edgeLocal.y, 0});
    const Vector2 edge{edge3.x, edge3.y};
    const FocusScope* scope = FocusScope::Of(*transform());
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : Registry()) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->m_Navigation.mode == NavigationMode::None ||
            FocusScope::Of(*candidate->transform()) != scope)
            continue;
        const RectTransform* rect = candidate->rectTransform();
        if (!rect) continue;
        const Vector2 to = Centre(*rect) - edge;
        const float along = to.x * direction.x + to.y * direction.y;
        if (along <= 0) continue;
        const float score = along / (to.x * to.x + to.y * to.y);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}
