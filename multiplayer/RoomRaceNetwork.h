#pragma once
// The race's room service in an online race, over the room client: loaded flag, spawning the own car
// for every client, the finish event, leaving; and, the other way, the room's events and the networked
// cars it creates on this client.
#include "engine/core/Ref.h"
#include "engine/net/RoomCallbacks.h"
#include "race/RaceNetwork.h"

#include <map>
#include <optional>
#include <utility>

class RoomClient;
class GameObject;

class RoomRaceNetwork : public RaceNetwork, public IRoomCallbacks {
public:
    explicit RoomRaceNetwork(RoomClient& client);
    ~RoomRaceNetwork() override;
    RoomRaceNetwork(const RoomRaceNetwork&) = delete;
    RoomRaceNetwork& operator=(const RoomRaceNetwork&) = delete;

    void MarkLocalPlayerLoaded() override;
    std::vector<int> RoomActorNumbers() const override;
    int LocalActorNumber() const override;
    void InstantiateCar(const std::string& carName, const Vector3& position,
                        const Quaternion& rotation) override;
    void SendFinishEvent() override;
    void LeaveRoom() override;

    // Lost during a race: the cause, then the main menu.
    void OnDisconnected(DisconnectCause cause) override;
    void OnEvent(std::uint8_t code, const std::vector<PropertyValue>& content, int senderActor) override;
    void OnInstantiate(const NetworkViewInfo& view) override;
    void OnViewDestroyed(int viewId) override;

    // The car object a view created here, if it still exists.
    GameObject* CarOfView(int viewId) const;

    // The pose a car view was created with: none when the data is not seven finite numbers.
    static std::optional<std::pair<Vector3, Quaternion>> SpawnPose(const std::vector<PropertyValue>& data);

private:
    RoomClient& m_Client;                  // the session's client; outlives this
    std::map<int, Ref<GameObject>> m_Cars; // car objects by the view that created them here
};
