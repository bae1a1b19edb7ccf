#pragma once
// The networked part of a car in an online race. On the owner's device it streams the car's body and
// inputs and reports the drift score and the finish to the others; on every other device it steers the
// replica toward what the owner reported and takes the owner's score and time.
#include "engine/core/Ref.h"
#include "engine/net/NetworkView.h"
#include "multiplayer/CarStateRecord.h"
#include "multiplayer/ReplicaSmoothing.h"
#include "race/NetworkedCar.h"

#include <memory>
#include <optional>

class CarNetworkLink;
class CarStatistic;
class CarStatisticsDriftRegime;
class ICarControl;
class PositioningCar;

class MultiplayerCarController : public NetworkedCar, public INetworkViewObserver {
public:
    static constexpr const char* UpdateTotalScoreCall = "UpdateTotalScore";
    static constexpr const char* FinishRaceCall = "RPCOnFinishRace";

    MultiplayerCarController();
    ~MultiplayerCarController() override;

    // Set by whoever creates the networked car, before it starts.
    void SetLink(std::unique_ptr<CarNetworkLink> link);
    // The control that drives the owner's copy; its inputs go into the stream.
    void SetUserControl(ICarControl* control) { m_UserControl = control; }

    bool IsMine() const override;
    std::string NickName() const override;
    int OwnerActorNumber() const override;
    CarController* Car() const override { return m_Car.Get(); }
    // This car's entries in the running rules object (looked up, so a rules object gone first is no danger).
    CarStatisticsDriftRegime* StatisticsDrift() const;
    CarStatistic* StatisticsRace() const;

    void OnSerializeWrite(ViewStream& stream) override;
    void OnSerializeRead(ViewStream& stream, double sentServerTime) override;
    void OnRemoteCall(std::string_view method, std::span<const float> arguments, int senderActor) override;

    // Steers the replica's body toward an owner's pose by the smoothing band of its distance.
    void SyncRigidbody(const Vector3& position, const Quaternion& rotation, const Vector3& velocity,
                       float angularVelocity);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ICarControl* ActiveControl() const;
    void ApplyOwnerColor();
    void StartDriftRegime();
    void StartRaceRegime();
    void UpdateTotalScore();
    void OnFinishRace();

    std::unique_ptr<CarNetworkLink> m_Link;      // the view's owner and the room
    ICarControl* m_UserControl = nullptr;        // drives the owner's copy; none on replicas
    Ref<CarController> m_Car;                    // the car synchronised
    std::optional<ReplicaSmoothing> m_Smoothing; // from the tuning, once set up
    bool m_SubscribedToScore = false;            // UpdateTotalScore follows the drift total
    Ref<PositioningCar> m_FinishSource;          // the progress whose finish is reported
};
