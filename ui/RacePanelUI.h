#pragma once
// The lap-race statistics panel: total, current-lap and best-lap times and the lap counter, refreshed
// on the HUD's rhythm; the wrong-way warning follows every frame. The in-race group hides at the end.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/RefreshRhythm.h"

class CarStatistic;
class GameController;
class GameObject;
class RaceEntity;
class Text;

class RacePanelUI final : public Behaviour {
public:
    RefreshRhythm Rhythm;
    Ref<Text> TotalRaceTimeText;
    Ref<Text> CurrentLapTimeText;
    Ref<Text> BestLapTimeText;
    Ref<Text> LapText;
    Ref<GameObject> WrongDirectionObject; // shown while the player drives the wrong way
    Ref<GameObject> InGameStatistics;     // the in-race widgets, hidden at the end

    static ::RaceEntity* RaceEntity();
    static CarStatistic* PlayerStatistics();

    void UpdateStatistics();
    void OnEndGame();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<::GameController> m_Subscribed; // the race controller whose end it listens to
};
