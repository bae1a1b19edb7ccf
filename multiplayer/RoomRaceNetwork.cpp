/*
 * Joins the race and the room client in both directions. The race's requests leave as player
 * properties, instantiate calls and events; the client's callbacks arrive through the registration
 * that lasts from constructor to destructor. InstantiateCar builds nothing itself: it sends a name
 * and seven floats, and the car is made in OnInstantiate once SpawnPose has accepted those floats.
 * From then until OnViewDestroyed the car is found by its view id in m_Cars.
 */
#include "multiplayer/RoomRaceNetwork.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/net/RoomClient.h"
#include "multiplayer/MultiplayerCarController.h"
#include "multiplayer/NetworkExtentions.h"
#include "multiplayer/RoomCarLink.h"
#include "multiplayer/RoomKeys.h"
#include "multiplayer/ShowDisconnectCause.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/WorldLoading.h"
#include "ui/LoadingScreenUI.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"

#include <cmath>

namespace {
constexpr std::size_t PoseValues = 7; // position x, y, z and rotation x, y, z, w
}

RoomRaceNetwork::RoomRaceNetwork(RoomClient& client) : m_Client(client) {
    m_Client.AddCallbackTarget(this);
}

RoomRaceNetwork::~RoomRaceNetwork() {
    // The client was given a plain pointer to this object, so it has to be withdrawn here, or a
    // later callback would reach a destroyed object.
    m_Client.RemoveCallbackTarget(this);
}

void RoomRaceNetwork::MarkLocalPlayerLoaded() {
    // Ready is cleared in the same call, so RoomRules::CanStart, which needs it from every player,
    // fails until this player is ready again.
    NetworkExtentions::SetCustomProperties(m_Client, m_Client.LocalActor(),
                                           {{RoomKeys::Loaded, true}, {RoomKeys::Ready, false}});
}

std::vector<int> RoomRaceNetwork::RoomActorNumbers() const {
    std::vector<int> actors;
    // Outside a room the list stays empty.
    if (const NetworkRoom* room = m_Client.CurrentRoom())
        for (const auto& [actor, player] : room->Players)
            actors.push_back(actor);
    return actors;
}

int RoomRaceNetwork::LocalActorNumber() const {
    return m_Client.LocalActor();
}

void RoomRaceNetwork::InstantiateCar(const std::string& carName, const Vector3& position,
                                     const Quaternion& rotation) {
    // The order is a contract with SpawnPose on the receiving side: position first, then rotation
    // with w last.
    m_Client.Instantiate(
        carName, {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w});
}

void RoomRaceNetwork::SendFinishEvent() {
    // No content goes along, since OnEvent passes on only the code and the sender's actor number.
    m_Client.RaiseEvent(GameController::FinishEventCode, {}, ReceiverGroup::All);
}

void RoomRaceNetwork::LeaveRoom() {
    m_Client.LeaveRoom();
}

void RoomRaceNetwork::OnDisconnected(DisconnectCause cause) {
    if (!GameController::InGameScene()) return;
    // The action may run much later, when the player closes the message, so it captures nothing
    // and does not depend on this object still existing.
    ShowDisconnectCause(cause, [] {
        WorldLoading::SetIsMultiplayer(false);
        LoadingScreenUI::LoadScene(B::GameSettings().MainMenuSceneName());
    });
}

void RoomRaceNetwork::OnEvent(std::uint8_t code, const std::vector<PropertyValue>&, int senderActor) {
    // An event that arrives while there is no controller is dropped, not kept for later.
    if (GameController* controller = GameController::Instance()) controller->OnEvent(code, senderActor);
}

std::optional<std::pair<Vector3, Quaternion>>
RoomRaceNetwork::SpawnPose(const std::vector<PropertyValue>& data) {
    if (data.size() != PoseValues) return std::nullopt;
    float v[PoseValues];
    for (std::size_t i = 0; i < PoseValues; ++i) {
        // Only a value held as a float passes. An int 0 is not converted, and one such entry
        // rejects the whole pose.
        const float* value = std::get_if<float>(&data[i]);
        if (!value || !std::isfinite(*value)) return std::nullopt;
        v[i] = *value;
    }
    const Quaternion rotation{v[3], v[4], v[5], v[6]};
    // The length of the rotation, which must be 1 for a true rotation. Lengths from 0.5 to 1.5 are
    // accepted and scaled to 1: (0, 0, 0, 1.2) has length 1.2 and becomes (0, 0, 0, 1). An
    // all-zero rotation has length 0 and is refused, so the division below cannot be by zero.
    const float norm = std::sqrt(Quaternion::Dot(rotation, rotation));
    if (norm < 0.5f || norm > 1.5f) return std::nullopt;
    return std::make_pair(Vector3{v[0], v[1], v[2]},
                          Quaternion{v[3] / norm, v[4] / norm, v[5] / norm, v[6] / norm});
}

void RoomRaceNetwork::OnInstantiate(const NetworkViewInfo& view) {
    // Another client names the template: only a car this game knows is built.
    const auto preset = B::Assets().Find<GameBalance::CarPreset>(view.TemplateName);
    const std::optional<std::pair<Vector3, Quaternion>> pose = SpawnPose(view.Data);
    // The checks come before anything is built, so a refused view leaves no object and no entry in
    // m_Cars.
    if (!preset || !pose || !GameController::InGameScene()) {
        Log::Warning("Networked object not created: " + view.TemplateName);
        return;
    }
    const CarTemplate& data = preset->CarPrefab();
    RoomClient& client = m_Client;
    MultiplayerCarController* created = nullptr;
    // The lambda captures locals by reference, so it may run only during this method. It also
    // fills `created`, which the code after Instantiate relies on.
    Template carTemplate(view.TemplateName, [&](GameObject& car) {
        CarBuilder::Build(car, data);
        car.AddComponent<PositioningCar>();
        created = car.AddComponent<MultiplayerCarController>();
        // The link is handed over with its ownership; its destructor detaches the view from the
        // client.
        created->SetLink(std::make_unique<RoomCarLink>(client, view.ViewId));
    });
    GameObject* object = carTemplate.Instantiate(pose->first, pose->second);
    if (!object || !created) return;
    // The car gets a function to ask, not a value, because the race can start after the car was
    // built.
    if (CarController* car = object->GetComponent<CarController>())
        car->SetRaceStartSource([] { return GameController::RaceIsStarted(); });
    m_Client.AttachView(view.ViewId, created);
    m_Cars[view.ViewId] = object;
}

void RoomRaceNetwork::OnViewDestroyed(int viewId) {
    // Its owner left: the car goes, so the race does not wait for a finish that cannot come.
    const auto found = m_Cars.find(viewId);
    if (found == m_Cars.end()) return;
    // The Ref gives null when the car is already gone; the entry is erased in either case.
    if (GameObject* car = found->second.Get()) Destroy(car);
    m_Cars.erase(found);
}

GameObject* RoomRaceNetwork::CarOfView(int viewId) const {
    const auto found = m_Cars.find(viewId);
    return found == m_Cars.end() ? nullptr : found->second.Get();
}
