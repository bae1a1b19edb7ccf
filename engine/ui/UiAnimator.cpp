/*
 * Moves a widget between named poses. Set-up adds states first, then transitions, which store
 * indices of states and parameters; game code afterwards only sets parameters. Each Update calls
 * Step, which starts at most one transition whose condition holds, advances the tween and blends
 * from the pose shown when the transition began to the pose of the current state. Apply then
 * writes the result to the transforms and the canvas group, so Awake must have found or added that
 * group before a Step with a current state.
 */
#include "engine/ui/UiAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The two halves meet at 0.5: both formulas give 0.5 there, so the motion has no jump.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        const float u = t - 1;
        // Starts at 0 and ends at 1 but passes 1 on the way: at t = 0.5, u is -0.5 and the result
        // is about 1.09.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

namespace {
// k may exceed 1 with OutBack, so offset and scale run past their target for a moment; alpha is
// clamped because it must stay within 0..1.
UiPose Mix(const UiPose& a, const UiPose& b, float k) {
    UiPose p;
    p.offset = a.offset + (b.offset - a.offset) * k;
    p.scale = a.scale + (b.scale - a.scale) * k;
    p.alpha = std::clamp(a.alpha + (b.alpha - a.alpha) * k, 0.0f, 1.0f);
    p.interactable =
        b.interactable; // a widget on its way out is locked at once, one on its way in at once too
    return p;
}

const std::string& NoState() {
    static const std::string none;
    return none;
}
} // namespace

void UiAnimator::Awake() {
    m_Group = GetComponent<CanvasGroup>();
    if (!m_Group) m_Group = gameObject()->AddComponent<CanvasGroup>();
    // Shows the pose chosen by a SetInitialState made before Awake, or the default pose if there
    // was none.
    Apply();
}

void UiAnimator::AddState(std::string name, const UiPose& pose) {
    m_States.push_back({std::move(name), pose});
}

int UiAnimator::Find(std::string_view state) const {
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == state) return static_cast<int>(i);
    return -1;
}

int UiAnimator::StateIndexOrWarn(std::string_view state) const {
    const int index = Find(state);
    if (index < 0)
        Log::Warning("Animator on '" + gameObject()->name() + "' has no state '" + std::string(state) + "'");
    return index;
}

int UiAnimator::FindParam(std::string_view name) const {
    for (std::size_t i = 0; i < m_Params.size(); ++i)
        if (m_Params[i].name == name) return static_cast<int>(i);
    return -1;
}

// The first use of a name fixes its kind; later calls get the same entry whatever kind they pass.
// Callers keep the index, which stays valid because parameters are only appended, while a pointer
// could dangle when the vector grows.
int UiAnimator::ParamIndex(std::string_view name, ParamKind kind) {
    if (const int found = FindParam(name); found >= 0) return found;
    m_Params.push_back({std::string(name), kind, 0});
    return static_cast<int>(m_Params.size()) - 1;
}

void UiAnimator::AddTriggerTransition(std::string_view from, std::string_view to, std::string trigger,
                                      float duration, Ease ease) {
    // The target state must have been added already; otherwise the transition is logged and
    // dropped.
    const int target = StateIndexOrWarn(to);
    if (target < 0) return;
    m_Transitions.push_back({from.empty() ? -1 : Find(from), target, ParamIndex(trigger, ParamKind::Trigger),
                             true, duration, ease});
}

void UiAnimator::AddBoolTransition(std::string_view from, std::string_view to, std::string name, bool value,
                                   float duration, Ease ease) {
    const int target = StateIndexOrWarn(to);
    if (target < 0) return;
    m_Transitions.push_back(
        {from.empty() ? -1 : Find(from), target, ParamIndex(name, ParamKind::Bool), value, duration, ease});
}

void UiAnimator::SetInitialState(std::string_view state) {
    const int index = StateIndexOrWarn(state);
    if (index < 0) return;
    m_Current = index;
    m_Shown = m_From = m_States[index].pose;
    // Equal elapsed and duration mean no tween is running, so IsInTransition() is false at once.
    m_Elapsed = m_Duration = 0;
    // Before Awake there is no group to write to; Awake applies the pose itself.
    if (m_Group) Apply();
}

void UiAnimator::SetTrigger(std::string_view name) {
    m_Params[ParamIndex(name, ParamKind::Trigger)].value = 1;
}
void UiAnimator::ResetTrigger(std::string_view name) {
    if (const int i = FindParam(name); i >= 0) m_Params[i].value = 0;
}
bool UiAnimator::IsTriggerSet(std::string_view name) const {
    const int i = FindParam(name);
    return i >= 0 && m_Params[i].value != 0;
}
void UiAnimator::SetBool(std::string_view name, bool value) {
    m_Params[ParamIndex(name, ParamKind::Bool)].value = value ? 1 : 0;
}
bool UiAnimator::GetBool(std::string_view name) const {
    const int i = FindParam(name);
    return i >= 0 && m_Params[i].value != 0;
}
void UiAnimator::SetInteger(std::string_view name, int value) {
    m_Params[ParamIndex(name, ParamKind::Integer)].value = value;
}
int UiAnimator::GetInteger(std::string_view name) const {
    const int i = FindParam(name);
    return i >= 0 ? m_Params[i].value : 0;
}

const std::string& UiAnimator::currentState() const {
    return m_Current >= 0 ? m_States[m_Current].name : NoState();
}

bool UiAnimator::Ready(const Transition& t) const {
    if (t.from >= 0 && t.from != m_Current) return false;
    const Param& p = m_Params[t.param];
    // A trigger only has to be set, and t.value is ignored. Other kinds are compared as on or off,
    // so a transition with value false fires while the parameter is 0.
    return p.kind == ParamKind::Trigger ? p.value != 0 : (p.value != 0) == t.value;
}

void UiAnimator::Begin(const Transition& t) {
    const int left = m_Current;
    m_Current = t.to;
    // Starting from the pose shown now, not from that of the state left, lets a transition
    // interrupt a running one without a jump.
    m_From = m_Shown;
    m_Elapsed = 0;
    m_Duration = std::max(0.0f, t.duration);
    m_Ease = t.ease;
    // Events come after the tween fields are set, so a handler asking for currentState() already
    // gets the new state, even in onStateExit.
    if (left >= 0) onStateExit.Invoke(m_States[left].name);
    onStateEnter.Invoke(m_States[m_Current].name);
}

void UiAnimator::Step(float seconds) {
    // Transitions are tried in the order they were added and the first usable one wins. A trigger
    // is cleared only by a transition that is ready, so one set in a state with no use for it
    // stays set until such a state is entered or ResetTrigger is called.
    for (const Transition& t : m_Transitions) {
        if (!Ready(t)) continue;
        if (m_Params[t.param].kind == ParamKind::Trigger) m_Params[t.param].value = 0;
        // Also keeps a bool transition from any state from restarting its tween on every step
        // while the bool holds.
        if (t.to == m_Current) continue; // already there: a trigger is used up doing nothing
        Begin(t);
        break;
    }
    if (m_Current < 0) return;
    m_Elapsed = std::min(m_Elapsed + std::max(0.0f, seconds), m_Duration);
    // A zero duration goes straight to the target pose and avoids dividing by zero.
    const float k = m_Duration > 0 ? ApplyEase(m_Ease, m_Elapsed / m_Duration) : 1.0f;
    m_Shown = Mix(m_From, m_States[m_Current].pose, k);
    Apply();
}

void UiAnimator::Update() {
    Step(Engine::Current().time().unscaledDeltaTime());
}

void UiAnimator::Apply() {
    // Offset and scale are written only when they differ, so a widget at rest leaves its
    // transforms alone. Once a state is current this runs every step, so a scale or alpha set from
    // outside is overwritten.
    if (auto* rect = GetComponent<RectTransform>(); rect && !(rect->animatedOffset() == m_Shown.offset))
        rect->SetAnimatedOffset(m_Shown.offset);
    const Vector3 scale{m_Shown.scale, m_Shown.scale, 1};
    if (!(transform()->localScale() == scale)) transform()->SetLocalScale(scale);
    m_Group->SetAlpha(m_Shown.alpha);
    m_Group->SetInteractable(m_Shown.interactable);
}
