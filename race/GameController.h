#pragma once
// The race controller of a track scene: creates and places the cars, creates the rules object of the
// mode, runs the start countdown, relays every physics step to the statistics and ends the race. It
// answers the global questions: started, ended, paused, which car is the player's, which cars race.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseRaceEntity;
class CarController;
class NetworkedCar;
class PositioningSystem;
class CarDrivers;
class RaceNetwork;
class Transform;
namespace GameBalance {
class CarPreset;
class RegimeSettings;
} // namespace GameBalance

class GameController : public Behaviour {
public:
    // Finish event code of the room vocabulary.
    static constexpr int FinishEventCode = 1;

    GameController();
    ~GameController() override;

    // Designer fields (set by the track scene's builder before activation).
    Template CountdownObject;                 // start countdown display, copied and shown at the start
    float CountdownTime = 3;                  // s from showing the countdown to the start
    float DellayCountdownShowHide = 1;        // s after the start before the countdown goes
    std::vector<Ref<Transform>> CarPositions; // the start grid: slot i places the i-th car
    Template EndGameTimerHolder;              // finish-countdown panel of a networked race
    std::string EndGameTextPrefix = "The first player finished.\nThe game will end in {0} seconds";
    GameBalance::RegimeSettings* RegimeForDebug = nullptr; // mode of a debug start
    void SetPositioningSystem(PositioningSystem* system);
    // Who drives the cars; the scene builder sets it before the controller wakes.
    void SetDrivers(CarDrivers& drivers);

    // Raised by the rules object when the order of the players may have changed.
    Event<> RatingOfPlayersChanged;
    Event<> OnEndGameAction;   // the race is over on this device; raise it through EndGame
    Event<> OnStartRaceAction; // the countdown has ended
    Event<> FixedUpdateAction; // once per physics step

    static GameController* Instance() { return s_Instance.Get(); }
    static BaseRaceEntity* RaceEntity();
    static bool RaceIsStarted();
    static bool RaceIsEnded();
    static CarController* PlayerCar();
    // Every car of the race (destroyed ones read as none).
    static const std::vector<Ref<CarController>>& AllCars();
    static bool InGameScene() { return static_cast<bool>(s_Instance); }
    static bool InMainMenuScene();
    static bool InPause();

    ::PositioningSystem* PositioningSystem() const { return m_PositioningSystem.Get(); }
    const std::vector<Ref<NetworkedCar>>& MultiplayerCars() const { return m_MultiplayerCars; }
    // The finish countdown's current text (networked races).
    const std::string& EndGameText() const { return m_EndGameText; }

    // Ends the race on this device: raises OnEndGameAction unless the race has already ended, so a
    // finish caused by the end itself (the player's forced finish) cannot raise it a second time.
    void EndGame();
    void InitRaceEntity();
    // Every car of AllCars has finished (destroyed cars and cars without progress are skipped).
    bool AllCarsFinished() const;
    void SetDriftConfigForCar(CarController& car);
    virtual void AddMultiplayerCar(NetworkedCar& multiplayerController);
    static void SendFinishEvent();
    static void LeaveRoom();
    // The room service's event callback: code 1 from `senderActorNumber` means that player finished.
    void OnEvent(int eventCode, int senderActorNumber);

    // Platform links filled by the layers above the race: whether the loading screen has finished (none:
    // loaded), and the room service of a networked session.
    static void SetLoadedQuery(std::function<bool()> isLoaded) { s_IsLoaded = std::move(isLoaded); }
    static void SetNetwork(RaceNetwork* network) { s_Network = network; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    static bool IsLoaded() { return !s_IsLoaded || s_IsLoaded(); }
    Routine StartRaceSequence();
    Routine InstantiateMultiplayerCar();
    Routine StartFinishRaceTimer();
    void SetUpSinglePlay();
    void SetUpDebugStart();
    CarController* CreateCar(const GameBalance::CarPreset& preset);

    Ref<::PositioningSystem> m_PositioningSystem;     // the scene's positioning system
    CarDrivers* m_Drivers = nullptr;                  // seats the player's input and the computer drivers
    std::unique_ptr<BaseRaceEntity> m_RaceEntity;     // the rules object of the running race
    bool m_GameIsEnded = false;                       // the race is over on this device
    bool m_RaceIsStarted = false;                     // the countdown has ended
    std::vector<Ref<CarController>> m_AllCars;        // every car of the race
    Ref<CarController> m_PlayerCar;                   // the car of this device's player
    RoutineHandle FinishTimerHandle;                  // set when the finish countdown starts; never cleared
    std::vector<Ref<NetworkedCar>> m_MultiplayerCars; // networked cars that announced themselves
    std::string m_EndGameText;                        // finish countdown text shown by the panel

    static inline Ref<GameController> s_Instance;
    static inline std::function<bool()> s_IsLoaded;
    static inline RaceNetwork* s_Network = nullptr;
};
