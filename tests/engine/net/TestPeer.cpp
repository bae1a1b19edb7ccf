/*
 * Brings test clients into one room on a server, waiting by polling on the calling thread.
 * PumpUntil is the loop under the waits: it services the peers, then asks a condition that reads
 * the flags and lists their callbacks fill. A peer has to be connected before it creates or joins,
 * so MeetInRoom runs ConnectPeer on each one first.
 */
#include "TestPeer.h"

#include <chrono>
#include <thread>

TestPeer::TestPeer(const std::string& nickname, RoomClientSettings settings) : Client(std::move(settings)) {
    Client.SetNickName(nickname);
    Client.AddCallbackTarget(this);
}

TestPeer::~TestPeer() {
    // Client is declared before the records its callbacks fill and so outlives them; unregistering
    // here keeps its teardown from reaching them.
    Client.RemoveCallbackTarget(this);
}

bool TestPeer::HasFailure(MessageType op, ErrorCode code) const {
    for (const Failure& failure : Failures)
        if (failure.Operation == op && failure.Code == static_cast<int>(code)) return true;
    return false;
}

bool PumpUntil(std::initializer_list<TestPeer*> peers, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // With zero seconds the body never runs: the result is false and `done` is not asked.
    while (std::chrono::steady_clock::now() < deadline) {
        for (TestPeer* peer : peers)
            peer->Client.Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void PumpFor(std::initializer_list<TestPeer*> peers, double seconds) {
    PumpUntil(
        peers, [] { return false; }, seconds);
}

bool ConnectPeer(TestPeer& peer, const ServerAddress& address) {
    return peer.Client.Connect(address) && PumpUntil({&peer}, [&] { return peer.ConnectedToMaster; });
}

bool MeetInRoom(const ServerAddress& address, const std::string& room, TestPeer& creator,
                std::initializer_list<TestPeer*> others, RoomClient::RoomOptions options) {
    if (!ConnectPeer(creator, address) || !creator.Client.CreateRoom(room, options) ||
        !PumpUntil({&creator}, [&] { return creator.Joined; }))
        return false;
    for (TestPeer* other : others) {
        if (!ConnectPeer(*other, address) || !other->Client.JoinRoom(room)) return false;
        if (!PumpUntil({&creator, other}, [&] { return other->Joined; })) return false;
    }
    // Everyone has heard of everyone.
    std::vector<TestPeer*> all{&creator};
    all.insert(all.end(), others.begin(), others.end());
    const int count = static_cast<int>(all.size());
    return PumpUntil({&creator}, [&] {
        for (TestPeer* peer : all) {
            // PumpUntil takes an initializer_list, which a vector cannot become, so the others are
            // serviced inside the condition.
            peer->Client.Service();
            if (!peer->Client.CurrentRoom() || peer->Client.CurrentRoom()->PlayerCount() != count)
                return false;
        }
        return true;
    });
}
