#pragma once
// A small state machine that tweens one widget (and fades its subtree) between poses: an offset from
// its laid-out place, a uniform scale and an alpha, with the subtree locked while a pose says so.
// Transitions fire on triggers ("Show", "Hide") and booleans, from any state or from one. It runs on
// real (unscaled) time, so menus animate while the game is paused at time scale 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

class CanvasGroup;
class RectTransform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

// 0..1 progress shaped by `ease` (OutBack overshoots a little before settling at 1).
float ApplyEase(Ease ease, float t);

struct UiPose {
    Vector2 offset;           // units, from the laid-out place
    float scale = 1;          // uniform
    float alpha = 1;          // multiplies the subtree
    bool interactable = true; // the subtree takes pointers and focus
};

class UiAnimator final : public Behaviour {
public:
    UiAnimator() = default;

    // Set-up (the layout reader builds these from the file).
    void AddState(std::string name, const UiPose& pose);
    // `from` empty: from any state. A trigger transition fires when the trigger is set; a bool one while
    // the bool has `value`.
    void AddTriggerTransition(std::string_view from, std::string_view to, std::string trigger, float duration,
                              Ease ease);
    void AddBoolTransition(std::string_view from, std::string_view to, std::string name, bool value,
                           float duration, Ease ease);
    // Jumps to a state at once (no tween, no events): the state a widget starts in.
    void SetInitialState(std::string_view state);
    bool HasState(std::string_view state) const { return Find(state) >= 0; }

    // Parameters. A name first used here is added (names the transitions use exist from set-up).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // The state entered last (the one a running transition heads for); empty before any.
    const std::string& currentState() const;
    bool IsInTransition() const { return m_Elapsed < m_Duration; }
    // The pose shown now.
    const UiPose& pose() const { return m_Shown; }

    // Raised when a transition starts: the state left, then the state entered.
    Event<const std::string&> onStateExit;
    Event<const std::string&> onStateEnter;

    // Advances by `seconds` of real time: fires a transition whose condition holds, moves the tween.
    void Step(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class ParamKind { Trigger, Bool, Integer };
    struct Param {
        std::string name;
        ParamKind kind;
        int value = 0;
    };
    struct State {
        std::string name;
        UiPose pose;
    };
    struct Transition {
        int from; // -1: any state
        int to;
        int param;
        bool value; // bool transitions
        float duration;
        Ease ease;
    };
    int Find(std::string_view state) const;
    int ParamIndex(std::string_view name, ParamKind kind);
    int FindParam(std::string_view name) const;
    int StateIndexOrWarn(std::string_view state) const;
    bool Ready(const Transition& t) const;
    void Begin(const Transition& t);
    void Apply();

    std::vector<State> m_States;
    std::vector<Transition> m_Transitions;
    std::vector<Param> m_Params;
    int m_Current = -1;                  // state entered last
    UiPose m_From, m_Shown;              // tween start and the pose now
    float m_Elapsed = 0, m_Duration = 0; // s
    Ease m_Ease = Ease::Linear;
    CanvasGroup* m_Group = nullptr; // on this object, added at Awake
};
