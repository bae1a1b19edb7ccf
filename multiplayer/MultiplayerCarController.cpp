/*
 * Runs both ends of a car shared over a network, with ownership deciding which methods act. The
 * owner writes body state and inputs into the stream and sends its score and finish time as remote
 * calls; a replica checks each record, carries it forward by its age and eases its body toward the
 * result. Start must find the link, the car and the game controller first, because incoming
 * records are ignored until it has created the smoothing. Race entries are looked up again at each
 * use instead of being stored.
 */
#include "multiplayer/MultiplayerCarController.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/MultiplayerSettings.h"
#include "control/AIControlBase.h"
#include "control/ICarControl.h"
#include "control/UserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "multiplayer/CarNetworkLink.h"
#include "race/CarStatisticsDriftRegime.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/RaceEntity.h"
#include "race/WorldLoading.h"
#include "vehicle/CarController.h"

#include <cmath>

MultiplayerCarController::MultiplayerCarController() = default;
MultiplayerCarController::~MultiplayerCarController() = default;

void MultiplayerCarController::SetLink(std::unique_ptr<CarNetworkLink> link) {
    m_Link = std::move(link);
}

bool MultiplayerCarController::IsMine() const {
    return m_Link && m_Link->IsMine();
}
std::string MultiplayerCarController::NickName() const {
    return m_Link ? m_Link->OwnerNickName() : std::string();
}
int MultiplayerCarController::OwnerActorNumber() const {
    return m_Link ? m_Link->OwnerActor() : 0;
}

// Matches entries by car pointer. The result is null outside a drift race, before Start has found
// the car, or when no entry belongs to it, so callers test it each time.
CarStatisticsDriftRegime* MultiplayerCarController::StatisticsDrift() const {
    const auto* drift = dynamic_cast<const DriftRaceEntity*>(GameController::RaceEntity());
    if (!drift || !m_Car) return nullptr;
    for (CarStatisticsDriftRegime* statistic : drift->DriftStatistics())
        if (statistic->Car() == m_Car.Get()) return statistic;
    return nullptr;
}

CarStatistic* MultiplayerCarController::StatisticsRace() const {
    const auto* race = dynamic_cast<const RaceEntity*>(GameController::RaceEntity());
    if (!race || !m_Car) return nullptr;
    for (CarStatistic* statistic : race->CarsStatistics())
        if (statistic->Car() == m_Car.Get()) return statistic;
    return nullptr;
}

void MultiplayerCarController::Start() {
    // Outside an online race the car is an ordinary car.
    if (!WorldLoading::HasLoadingParams() || !GameController::InGameScene() ||
        !WorldLoading::IsMultiplayer()) {
        Destroy(this);
        return;
    }
    if (!m_Link) {
        Log::Error("MultiplayerCarController: " + gameObject()->name() + " has no network view");
        Destroy(this);
        return;
    }
    // Set before the steps below, since the paint and both statistics lookups work through m_Car.
    m_Car = GetComponent<CarController>();
    GameController* controller = GameController::Instance();
    // Returning here leaves m_Smoothing empty: the component stays, but it ignores incoming
    // records and subscribes to nothing.
    if (!controller) {
        Log::Error("GameController not found");
        return;
    }
    ApplyOwnerColor();
    controller->AddMultiplayerCar(*this);
    // ActiveControl falls back to m_UserControl, so a control given through SetUserControl is kept
    // when no enabled control component is found.
    if (IsMine()) m_UserControl = ActiveControl();
    StartDriftRegime();
    StartRaceRegime();
    m_Smoothing.emplace(B::MultiplayerSettings());
}

ICarControl* MultiplayerCarController::ActiveControl() const {
    // A computer driver at the wheel (autoplay, debug) drives instead of the player's input.
    if (auto* ai = GetComponent<AIControlBase>(); ai && ai->enabled()) return ai;
    if (auto* user = GetComponent<UserControl>(); user && user->enabled()) return user;
    return m_UserControl;
}

void MultiplayerCarController::OnDestroy() {
    // The callbacks capture this, so they have to be removed before the object goes, under the
    // same key that added them. The flag saves the lookup for a car that never subscribed.
    if (m_SubscribedToScore)
        if (CarStatisticsDriftRegime* drift = StatisticsDrift()) drift->TotalScoreChanged().Remove(this);
    if (PositioningCar* positioning = m_FinishSource.Get()) positioning->OnFinishRaceAction.Remove(this);
}

void MultiplayerCarController::ApplyOwnerColor() {
    // A car or colour this device does not know keeps the template's paint.
    const std::optional<std::string> carName = m_Link->OwnerCarName();
    const std::optional<int> colorIndex = m_Link->OwnerColorIndex();
    if (!carName || !colorIndex || !m_Car) return;
    for (const AssetRef<GameBalance::CarPreset>& preset : WorldLoading::AvailableCars()) {
        if (!preset || preset->CarCaption() != *carName) continue;
        const auto& colors = preset->AvailibleColors();
        // The index comes from the owner's client, so both ends are checked: with 4 colours, 0 to
        // 3 paint the car, while -1 and 4 leave its paint alone.
        if (*colorIndex >= 0 && static_cast<std::size_t>(*colorIndex) < colors.size())
            m_Car->SetColor(colors[static_cast<std::size_t>(*colorIndex)]);
        // The first preset with the right caption ends the search, even when its colour index was
        // out of range.
        return;
    }
}

void MultiplayerCarController::StartDriftRegime() {
    if (CarStatisticsDriftRegime* drift = StatisticsDrift()) {
        drift->TotalScoreChanged().Add(this, [this] { UpdateTotalScore(); });
        m_SubscribedToScore = true;
    }
}

// Keeps the progress object itself, so OnDestroy can unsubscribe without going through the
// statistics again.
void MultiplayerCarController::StartRaceRegime() {
    const CarStatistic* race = StatisticsRace();
    if (!race || !race->PositioningCar()) return;
    m_FinishSource = race->PositioningCar();
    m_FinishSource->OnFinishRaceAction.Add(this, [this] { OnFinishRace(); });
}

// Replicas are subscribed too; the owner check keeps them from sending out a score they only
// received.
void MultiplayerCarController::UpdateTotalScore() {
    if (!IsMine()) return;
    if (const CarStatisticsDriftRegime* drift = StatisticsDrift())
        m_Link->CallOthers(UpdateTotalScoreCall, drift->TotalScore());
}

void MultiplayerCarController::OnFinishRace() {
    if (!IsMine()) return;
    if (const CarStatistic* race = StatisticsRace())
        m_Link->CallOthers(FinishRaceCall, race->TotalRaceTime());
}

void MultiplayerCarController::OnSerializeWrite(ViewStream& stream) {
    CarController* car = m_Car.Get();
    RigidBody* body = car ? car->RB() : nullptr;
    // A record is written whole or not at all: this test comes before the first value.
    if (!body || !IsMine()) return;
    stream.SendNext(body->position());
    stream.SendNext(body->rotation());
    stream.SendNext(body->velocity());
    stream.SendNext(body->angularVelocity().y);
    // Whoever is at the wheel now: a computer driver takes over at the finish.
    const ICarControl* control = ActiveControl();
    // Without a control, neutral inputs are sent, so the record still has all the values
    // OnSerializeRead expects, in the same order and types.
    stream.SendNext(control ? control->Horizontal() : 0.0f);
    stream.SendNext(control ? control->Vertical() : 0.0f);
    stream.SendNext(control ? control->Brake() : false);
}

void MultiplayerCarController::OnSerializeRead(ViewStream& stream, double sentServerTime) {
    CarController* car = m_Car.Get();
    // Start creates m_Smoothing only after it has found a link, so passing this test also means
    // m_Link can be used below.
    if (!car || IsMine() || !m_Smoothing) return;
    CarStateRecord record;
    // Reading stops at the first value that fails. The values go into a local record, so an
    // incomplete one changes nothing on the car.
    if (!(stream.ReceiveNext(record.Position) && stream.ReceiveNext(record.Rotation) &&
          stream.ReceiveNext(record.Velocity) && stream.ReceiveNext(record.AngularSpeedY) &&
          stream.ReceiveNext(record.Horizontal) && stream.ReceiveNext(record.Vertical) &&
          stream.ReceiveNext(record.Brake)))
        return;
    // A record no car could send leaves the replica where its last good record put it.
    const std::optional<CarStateRecord> checked = record.Checked();
    // The record's age in seconds. Sent at 50.0 and read at 50.1, it gives 0.1, so a car reported
    // at 30 m/s is aimed 3 m beyond its reported position.
    const float lag = static_cast<float>(std::fabs(m_Link->ServerTime() - sentServerTime));
    if (!checked || !std::isfinite(lag)) return;
    const CarStateRecord ahead = checked->Extrapolated(lag);
    // Only the pose is carried forward; the velocities are passed on as reported.
    SyncRigidbody(ahead.Position, ahead.Rotation, checked->Velocity, checked->AngularSpeedY);
    car->UpdateControls(checked->Horizontal, checked->Vertical, checked->Brake);
}

void MultiplayerCarController::SyncRigidbody(const Vector3& position, const Quaternion& rotation,
                                             const Vector3& velocity, float angularVelocity) {
    CarController* car = m_Car.Get();
    RigidBody* body = car ? car->RB() : nullptr;
    if (!body || !m_Smoothing) return;
    const ReplicaPose next = m_Smoothing->Step({body->position(), body->rotation()}, {position, rotation});
    body->MovePosition(next.Position);
    body->MoveRotation(next.Rotation);
    // Velocity is set outright, not blended like the pose, so the body moves at the owner's speed
    // between records.
    body->SetVelocity(velocity);
    // The stream carries spin about the vertical axis only, so the other two components stay as
    // the local physics has them.
    const Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity({spin.x, angularVelocity, spin.z});
}

void MultiplayerCarController::OnRemoteCall(std::string_view method, std::span<const float> arguments,
                                            int senderActor) {
    // Only the car's owner speaks for it, with one real number.
    if (IsMine() || senderActor != OwnerActorNumber() || arguments.size() != 1 ||
        !std::isfinite(arguments[0]))
        return;
    const float value = arguments[0];
    // A score may be any finite number, but a finish time must not be negative. An unknown method
    // name does nothing.
    if (method == UpdateTotalScoreCall) {
        if (CarStatisticsDriftRegime* drift = StatisticsDrift()) drift->UpdateScore(value);
    } else if (method == FinishRaceCall && value >= 0) {
        if (CarStatistic* race = StatisticsRace()) race->SetRaceTime(value);
    }
}
