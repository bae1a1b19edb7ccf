#pragma once
// The drift statistics panel: lap, banked, best and running points, the multiplier (shown only while
// the drift in progress has points) and the total time on the HUD's rhythm; the drift and multiplier
// bars and the wrong-way warning every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/RefreshRhythm.h"

class CarStatisticsDriftRegime;
class DriftRaceEntity;
class GameController;
class GameObject;
class Text;
class UiImage;

class DriftPanelUI final : public Behaviour {
public:
    RefreshRhythm Rhythm;
    Ref<Text> TotalRaceTimeText;
    Ref<Text> LapText;
    Ref<Text> TotalScoreText;
    Ref<Text> BestScoreText;
    Ref<Text> CurrentScoreText;
    Ref<Text> MultiplierScoreText;
    Ref<GameObject> WrongDirectionObject;
    Ref<UiImage> DriftTimeImage;      // drift progress, filled 0..1
    Ref<UiImage> MultiplierTimeImage; // progress to the next multiplier step
    Ref<GameObject> InGameStatistics;

    CarStatisticsDriftRegime* PlayerStatistics() const;
    void UpdateStatistics();
    void OnEndGame();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    DriftRaceEntity* m_DriftRaceEntity = nullptr; // taken at start; lives with the race controller
    bool m_PerFrame = true;                       // false when the rules object is not the drift one
    Ref<GameController> m_Subscribed;
};
