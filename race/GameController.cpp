/*
 * Sets up a race scene and drives it to its end. Awake collects or creates the cars and makes the
 * rules object, while a coroutine waits for loading, runs the countdown and then sets the started
 * flag. In multiplayer the cars come later through AddMultiplayerCar, and a finish event starts
 * the timer that leads to EndGame. The static accessors answer through the current instance and
 * give null, false or an empty list when there is none.
 */
#include "race/GameController.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/Scenes.h"
#include "common/ArrayExtensions.h"
#include "common/TextFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "race/CarDrivers.h"
#include "race/DriftRaceEntity.h"
#include "race/NetworkedCar.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/RaceEntity.h"
#include "race/RaceNetwork.h"
#include "race/WorldLoading.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace {
// AllCars returns a reference, so the empty list needs static lifetime.
const std::vector<Ref<CarController>> NoCars;
constexpr const char* PlayerTag = "Player";
} // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::SetPositioningSystem(::PositioningSystem* system) {
    m_PositioningSystem = system;
}

void GameController::SetDrivers(CarDrivers& drivers) {
    m_Drivers = &drivers;
}

BaseRaceEntity* GameController::RaceEntity() {
    GameController* controller = Instance();
    return controller ? controller->m_RaceEntity.get() : nullptr;
}

bool GameController::RaceIsStarted() {
    return Instance() && Instance()->m_RaceIsStarted;
}
bool GameController::RaceIsEnded() {
    return Instance() && Instance()->m_GameIsEnded;
}
CarController* GameController::PlayerCar() {
    return Instance() ? Instance()->m_PlayerCar.Get() : nullptr;
}
const std::vector<Ref<CarController>>& GameController::AllCars() {
    return Instance() ? Instance()->m_AllCars : NoCars;
}

bool GameController::InMainMenuScene() {
    return Scenes::InMainMenuScene();
}

bool GameController::InPause() {
    // A pause is nothing more than a zero time scale, so whatever sets the scale to zero makes
    // this true.
    return Mathf::Approximately(Time::timeScale(), 0);
}

void GameController::Awake() {
    if (!WorldLoading::HasLoadingParams()) {
        WorldLoading::SetRegimeForDebug(RegimeForDebug);
        // Additive loading keeps this scene, with its controller, in place beside the mode's
        // scene.
        if (RegimeForDebug)
            SceneManager::LoadScene(RegimeForDebug->RegimeSceneName(), LoadSceneMode::Additive);
    }

    // Set before cars and rules are created, because the static accessors, including the start
    // check given to each car, answer through it.
    s_Instance = this;
    // First subscriber: RaceIsEnded already reads true in every other end-of-race handler.
    OnEndGameAction.Add(this, [this] { m_GameIsEnded = true; });

    StartCoroutine(StartRaceSequence());

    if (!m_Drivers) Log::Error("GameController: no drivers for the cars; they will not move");
    bool playerFound = false;
    for (CarController* car : FindObjectsOfType<CarController>()) {
        if (m_Drivers && m_Drivers->HasPlayerInput(*car)) {
            // The first car with player input becomes the player's; a further one is only logged
            // and still joins the list.
            if (!playerFound) {
                m_PlayerCar = car;
                playerFound = true;
            } else {
                Log::Error("CarControllers with UserControl script count > 1");
            }
        }
        m_AllCars.emplace_back(car);
    }

    // The slot objects serve as position markers. They are hidden, but their transforms are still
    // read when cars are placed.
    for (const Ref<Transform>& slot : CarPositions)
        if (slot) slot->gameObject()->SetActive(false);

    if (WorldLoading::IsMultiplayer()) {
        for (const Ref<CarController>& car : m_AllCars)
            if (car) DestroyImmediate(car->gameObject());
        m_AllCars.clear();
        m_PlayerCar = nullptr;
        // The rules object starts with no cars here; AddMultiplayerCar hands them over one by one
        // as they appear.
        InitRaceEntity();
        StartCoroutine(InstantiateMultiplayerCar());
        return;
    }
    if (WorldLoading::HasLoadingParams()) {
        SetUpSinglePlay();
        return;
    }
    SetUpDebugStart();
    InitRaceEntity();
}

CarController* GameController::CreateCar(const GameBalance::CarPreset& preset) {
    // The race's progress component goes in with the car, so it is there when the car wakes.
    const CarTemplate& data = preset.CarPrefab();
    Template carTemplate(preset.AssetName(), [&data](GameObject& car) {
        CarBuilder::Build(car, data);
        car.AddComponent<PositioningCar>();
    });
    GameObject* object = carTemplate.Instantiate(Vector3::zero(), Quaternion::identity());
    CarController* car = object ? object->GetComponent<CarController>() : nullptr;
    // The car asks for the start state instead of being told, so it reads false until the
    // countdown is over, and also once the controller is gone.
    if (car) car->SetRaceStartSource([] { return GameController::RaceIsStarted(); });
    return car;
}

// The order matters: the player and opponents are created, the list is shuffled, cars are put on
// their slots, and only then is the rules object made, so it sees the final list. The early
// returns leave before that last step, and RaceEntity() then stays null.
void GameController::SetUpSinglePlay() {
    for (const Ref<CarController>& car : m_AllCars)
        if (car) DestroyImmediate(car->gameObject());
    m_AllCars.clear();

    // One generator serves the choice of cars, their colours and the shuffle, so an extra draw
    // anywhere shifts every result after it.
    Random& random = Engine::Current().random();

    CarController* player = CreateCar(*WorldLoading::PlayerCar());
    if (!player) return;
    m_PlayerCar = player;
    if (m_Drivers) m_Drivers->AddPlayerInput(*player);
    player->SetColor(WorldLoading::SelectedColor());
    m_AllCars.emplace_back(player);

    const std::vector<AssetRef<GameBalance::CarPreset>> available = WorldLoading::AvailableCars();
    for (int i = 0; i < WorldLoading::AIsCount(); ++i) {
        // With no cars to choose from the pick logs the error; no opponents are created then.
        const AssetRef<GameBalance::CarPreset> preset = ArrayExtensions::RandomChoice(available, random);
        if (!preset) break;
        CarController* bot = CreateCar(*preset);
        if (!bot) continue;
        if (m_Drivers) m_Drivers->AddComputerDriver(*bot);
        if (const std::optional<CarColorPreset> colour =
                preset->GetRandomColor([&random](int min, int max) { return random.Range(min, max); }))
            bot->SetColor(*colour);
        m_AllCars.emplace_back(bot);
    }

    // Every index draws from the whole list, so the player's slot is random among all of them.
    const int count = static_cast<int>(m_AllCars.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.Range(0, count);
        std::swap(m_AllCars[static_cast<std::size_t>(i)], m_AllCars[static_cast<std::size_t>(j)]);
    }

    player->gameObject()->SetTag(PlayerTag);

    // Checked before any car is moved: with six cars and five slots none is placed, rather than
    // five of them.
    if (CarPositions.size() < m_AllCars.size()) {
        Log::Error(FormatText(
            "CarPositions less loaded cars count: CarPositions: {0}, Loaded cars: {1}",
            {static_cast<long long>(CarPositions.size()), static_cast<long long>(m_AllCars.size())}));
        return;
    }
    for (std::size_t i = 0; i < m_AllCars.size(); ++i) {
        CarController& car = *m_AllCars[i];
        const Transform* slot = CarPositions[i].Get();
        // A car whose slot is empty stays at the origin, where CreateCar put it, but still gets
        // its drift settings.
        if (slot) car.transform()->SetPositionAndRotation(slot->position(), slot->rotation());
        SetDriftConfigForCar(car);
    }
    InitRaceEntity();
}

void GameController::SetUpDebugStart() {
    const bool anyInput =
        std::any_of(m_AllCars.begin(), m_AllCars.end(), [this](const Ref<CarController>& car) {
            return car && m_Drivers && m_Drivers->HasPlayerInput(*car);
        });
    // When no car in the scene has player input, the first one found is given it, so the scene can
    // be driven when started directly.
    if (!anyInput && !m_AllCars.empty() && m_AllCars.front()) {
        CarController& first = *m_AllCars.front();
        if (m_Drivers) m_Drivers->AddPlayerInput(first);
        m_PlayerCar = &first;
    }
    if (CarController* player = m_PlayerCar.Get())
        player->gameObject()->SetTag(PlayerTag);
    else
        Log::Error("[Debug Scene] PlayerCar not found ");
    for (const Ref<CarController>& car : m_AllCars) {
        if (!car) continue;
        // Cars already in the scene did not pass through CreateCar, so they get their start source
        // here.
        car->SetRaceStartSource([] { return GameController::RaceIsStarted(); });
        SetDriftConfigForCar(*car);
    }
}

void GameController::EndGame() {
    // The flag is set by the handler Awake subscribed first, so a second call does nothing, even
    // one made from a later handler of the same event.
    if (m_GameIsEnded) return;
    OnEndGameAction.Invoke();
}

void GameController::InitRaceEntity() {
    // The settings' type decides the rules. A null pointer passes through dynamic_cast as null, so
    // missing settings give the lap race.
    if (dynamic_cast<const GameBalance::DriftRegimeSettings*>(WorldLoading::RegimeSettings()))
        m_RaceEntity = std::make_unique<DriftRaceEntity>(*this);
    else
        m_RaceEntity = std::make_unique<::RaceEntity>(*this);
}

void GameController::SetDriftConfigForCar(CarController& car) {
    const GameBalance::RegimeSettings* regime = WorldLoading::RegimeSettings();
    if (!regime) return;
    car.SetCarDriftConfig(regime->CarDriftConfig());
    // Relies on the wheel order: indices 0 and 1 are the front pair, 2 and 3 the rear pair.
    auto& wheels = car.Wheels();
    wheels[0].UpdateFrictionConfig(regime->FrontWheelsConfig());
    wheels[1].UpdateFrictionConfig(regime->FrontWheelsConfig());
    wheels[2].UpdateFrictionConfig(regime->RearWheelsConfig());
    wheels[3].UpdateFrictionConfig(regime->RearWheelsConfig());
}

void GameController::FixedUpdate() {
    FixedUpdateAction.Invoke();
}

void GameController::OnDestroy() {
    // The rules object unsubscribes from the cars and from this controller; it goes first.
    m_RaceEntity.reset();
    // Clears the instance only if it is still this one, so a controller that has since taken over
    // stays registered.
    if (s_Instance == this) s_Instance = nullptr;
}

Routine GameController::StartRaceSequence() {
    if (WorldLoading::IsMultiplayer() && s_Network) s_Network->MarkLocalPlayerLoaded();
    while (!IsLoaded())
        co_await WaitForNextFrame{};
    // The copy's life after the start is its own (it hides itself); no scene object stands behind it.
    if (CountdownObject.valid())
        if (GameObject* countdown = CountdownObject.Instantiate(Vector3::zero(), Quaternion::identity()))
            countdown->SetActive(true);
    co_await WaitForSeconds{CountdownTime};
    // The action runs before the flag is set, so its handlers still read RaceIsStarted() as false.
    OnStartRaceAction.Invoke();
    m_RaceIsStarted = true;
    co_await WaitForSeconds{DellayCountdownShowHide};
}

Routine GameController::InstantiateMultiplayerCar() {
    while (!IsLoaded())
        co_await WaitForNextFrame{};
    if (!s_Network || CarPositions.empty() || !WorldLoading::PlayerCar()) co_return;
    std::vector<int> actors = s_Network->RoomActorNumbers();
    // Sorting gives every device the same order, so each can work out its own slot without asking
    // the others: with actors 2, 5 and 9 in the room, actor 5 takes slot 1.
    std::sort(actors.begin(), actors.end());
    std::size_t slot = 0;
    const auto local = std::find(actors.begin(), actors.end(), s_Network->LocalActorNumber());
    if (local != actors.end()) slot = static_cast<std::size_t>(local - actors.begin());
    // Players beyond the last slot share it, and an actor missing from the list takes slot 0.
    const Transform* position = CarPositions[std::min(slot, CarPositions.size() - 1)].Get();
    if (!position) co_return;
    s_Network->InstantiateCar(WorldLoading::PlayerCar()->AssetName(), position->position(),
                              position->rotation());
}

void GameController::AddMultiplayerCar(NetworkedCar& multiplayerController) {
    CarController* car = multiplayerController.Car();
    if (!car) return;
    SetDriftConfigForCar(*car);
    m_AllCars.emplace_back(car);
    m_MultiplayerCars.emplace_back(&multiplayerController);
    if (multiplayerController.IsMine()) {
        m_PlayerCar = car;
        if (m_Drivers) m_Drivers->AddPlayerInput(*car);
    }
    // Told last, when the car lists and the player's car are already up to date for the rules
    // object to read.
    if (m_RaceEntity) m_RaceEntity->AddMultiplayerCar(multiplayerController);
}

void GameController::SendFinishEvent() {
    if (s_Network) s_Network->SendFinishEvent();
}

void GameController::LeaveRoom() {
    if (WorldLoading::IsMultiplayer() && s_Network) s_Network->LeaveRoom();
}

void GameController::OnEvent(int eventCode, int senderActorNumber) {
    if (eventCode != FinishEventCode) return;
    // Only a player of the room can end the race for everyone.
    if (s_Network) {
        const std::vector<int> actors = s_Network->RoomActorNumbers();
        if (std::find(actors.begin(), actors.end(), senderActorNumber) == actors.end()) return;
    }
    // The handle keeps the countdown to one run; later finish events only finish their sender's
    // car.
    if (!FinishTimerHandle) FinishTimerHandle = StartCoroutine(StartFinishRaceTimer());
    for (const Ref<NetworkedCar>& networked : m_MultiplayerCars) {
        if (!networked || networked->OwnerActorNumber() != senderActorNumber) continue;
        // The sender's car is finished here because its copy on this device may not have reached
        // the line yet, and AllCarsFinished would go on waiting for it.
        if (CarController* car = networked->Car())
            if (auto* positioning = car->GetComponent<PositioningCar>()) positioning->ForceFinish();
        break;
    }
}

// A car that is gone or has no progress component counts as finished, so it cannot hold the race
// open. An empty list also gives true.
bool GameController::AllCarsFinished() const {
    return std::all_of(m_AllCars.begin(), m_AllCars.end(), [](const Ref<CarController>& car) {
        const PositioningCar* positioning = car ? car->GetComponent<PositioningCar>() : nullptr;
        return !car || !positioning || positioning->IsFinished();
    });
}

Routine GameController::StartFinishRaceTimer() {
    int timer = B::MultiplayerSettings().SecondsToEndGame();
    GameObject* panel = EndGameTimerHolder.valid()
                            ? EndGameTimerHolder.Instantiate(Vector3::zero(), Quaternion::identity())
                            : nullptr;
    if (panel) panel->SetActive(true);
    // Zero is shown too, so a setting of 10 counts from 10 to 0 and takes eleven waits of one
    // second. Finished cars are noticed only between waits, up to a second late.
    while (timer >= 0 && !AllCarsFinished()) {
        m_EndGameText = FormatText(EndGameTextPrefix, {static_cast<long long>(timer)});
        --timer;
        co_await WaitForSeconds{1};
    }
    // When time runs out each device ends only its own player's car and tells the room; remote
    // cars are finished in OnEvent when their owners' events arrive.
    if (CarController* player = m_PlayerCar.Get()) {
        PositioningCar* positioning = player->GetComponent<PositioningCar>();
        if (positioning && !positioning->IsFinished()) {
            positioning->OnFinishRaceAction.Invoke();
            SendFinishEvent();
        }
    }
    // The race ends only after those remote finishes are in, so the results are not started while
    // a car is still racing.
    while (!AllCarsFinished())
        co_await WaitForNextFrame{};
    if (panel) panel->SetActive(false);
    EndGame();
}
