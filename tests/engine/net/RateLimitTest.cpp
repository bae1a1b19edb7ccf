// Requests over a client's rate are answered, not dropped: the client must leave "Joining" or "Leaving",
// and a client that keeps flooding is still cut off without the server piling up replies.
#include "RawPeer.h"
#include "ServerProcess.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

constexpr int OpsPerSecond = 10;
constexpr int BadMessageLimit = 40;

class RateLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Server.Running());
        ASSERT_TRUE(MeetInRoom(Server.Address(), "play", Host, {&Guest}));
    }

    // Spends a full second of budget with harmless requests, so the next one is over the rate.
    void SpendBudget(TestPeer& peer) {
        PumpFor({&Host, &Guest, &peer}, 1.1);
        for (int i = 0; i <= OpsPerSecond; ++i)
            peer.Client.SetNickName("Busy" + std::to_string(i));
    }

    void ExpectOthersStillPlay() {
        Guest.Events.clear();
        ASSERT_TRUE(Host.Client.RaiseEvent(9, {}, ReceiverGroup::Others));
        EXPECT_TRUE(PumpUntil({&Host, &Guest}, [&] { return !Guest.Events.empty(); }));
    }

    ServerProcess Server{{"--ops-per-second", std::to_string(OpsPerSecond), "--bad-message-limit",
                          std::to_string(BadMessageLimit)}};
    TestPeer Host{"Host"}, Guest{"Guest"};
};

TEST_F(RateLimitTest, ARequestOverTheRateFailsWithItsCodeAndTheClientCanRetry) {
    struct Case {
        const char* Name;
        bool StartsInRoom;
        MessageType Operation;
        std::function<bool(RoomClient&)> Request;
        ClientState After; // once the refusal arrives
    };
    const Case cases[] = {
        {"create", false, MessageType::CreateRoom, [](RoomClient& c) { return c.CreateRoom("mine", {}); },
         ClientState::ConnectedToMaster},
        {"join", false, MessageType::JoinRoom, [](RoomClient& c) { return c.JoinRoom("play"); },
         ClientState::ConnectedToMaster},
        {"join random", false, MessageType::JoinRandomRoom,
         [](RoomClient& c) { return c.JoinRandomRoom({}); }, ClientState::ConnectedToMaster},
        {"leave", true, MessageType::LeaveRoom, [](RoomClient& c) { return c.LeaveRoom(); },
         ClientState::InRoom},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TestPeer eager("Eager");
        ASSERT_TRUE(ConnectPeer(eager, Server.Address()));
        if (test.StartsInRoom) {
            ASSERT_TRUE(eager.Client.JoinRoom("play"));
            ASSERT_TRUE(PumpUntil({&Host, &Guest, &eager}, [&] { return eager.Joined; }));
        }
        SpendBudget(eager);
        ASSERT_TRUE(test.Request(eager.Client));
        // The budget-spending nickname changes over the rate are refused the same way.
        ASSERT_TRUE(PumpUntil({&Host, &Guest, &eager},
                              [&] { return eager.HasFailure(test.Operation, ErrorCode::RateLimited); }));
        EXPECT_TRUE(eager.HasFailure(MessageType::SetNickname, ErrorCode::RateLimited));
        EXPECT_EQ(eager.Failures.back().Message, ErrorCodeMessage(ErrorCode::RateLimited));
        EXPECT_EQ(eager.Client.State(), test.After);
        EXPECT_FALSE(eager.Disconnected);
        EXPECT_EQ(eager.LeftRoomCount, 0);
        if (test.StartsInRoom) {
            EXPECT_EQ(Host.Client.CurrentRoom()->Players.size(), 3u); // still in for the others
        }

        // Once the budget is back, the same request goes through.
        PumpFor({&Host, &Guest, &eager}, 1.1);
        const bool wasJoined = eager.Joined;
        ASSERT_TRUE(test.Request(eager.Client));
        EXPECT_TRUE(PumpUntil({&Host, &Guest, &eager},
                              [&] { return test.StartsInRoom ? eager.LeftRoomCount == 1 : eager.Joined; }));
        EXPECT_EQ(eager.Joined, !wasJoined);
    }
    ExpectOthersStillPlay();
}

TEST_F(RateLimitTest, ARefusedLeaveMissesNothingThatHappenedWhileItWaited) {
    TestPeer eager("Eager");
    ASSERT_TRUE(ConnectPeer(eager, Server.Address()));
    ASSERT_TRUE(eager.Client.JoinRoom("play"));
    ASSERT_TRUE(PumpUntil({&Host, &Guest, &eager}, [&] { return eager.Joined; }));
    SpendBudget(eager);
    ASSERT_TRUE(eager.Client.LeaveRoom());
    // The change reaches the waiting client before the refusal of its leave does.
    ASSERT_TRUE(Host.Client.SetRoomProperties({{"lap", 3}}));
    ASSERT_TRUE(PumpUntil({&Host, &Guest}, [&] { return !Guest.RoomChanges.empty(); }));
    ASSERT_TRUE(PumpUntil({&eager},
                          [&] { return eager.HasFailure(MessageType::LeaveRoom, ErrorCode::RateLimited); }));
    ASSERT_TRUE(eager.Client.InRoom());
    EXPECT_EQ(eager.Client.CurrentRoom()->CustomProperties.at("lap"), PropertyValue(3));
}

// Which request an answer closes: a refusal names it, a finished join answers a create, LeftRoom a leave.
std::map<MessageType, int> AnswersByRequest(const RawPeer& peer) {
    std::map<MessageType, int> answers;
    for (const AnyMessage& message : peer.Received) {
        if (const auto* failed = std::get_if<OperationFailedMessage>(&message)) ++answers[failed->Operation];
        if (std::holds_alternative<JoinFinishedMessage>(message)) ++answers[MessageType::CreateRoom];
        if (std::holds_alternative<LeftRoomMessage>(message)) ++answers[MessageType::LeaveRoom];
    }
    return answers;
}

int RateLimitedAnswers(const RawPeer& peer) {
    int count = 0;
    for (const AnyMessage& message : peer.Received)
        if (const auto* failed = std::get_if<OperationFailedMessage>(&message))
            count += failed->Code == static_cast<int>(ErrorCode::RateLimited) ? 1 : 0;
    return count;
}

TEST_F(RateLimitTest, EveryRequestOfABurstIsAnsweredAndAFloodIsCutOffWithBoundedReplies) {
    RawPeer burst(Server.Address());
    ASSERT_TRUE(burst.Welcome());
    burst.Pump(1.1); // a full budget
    constexpr int Rounds = 6;
    for (int i = 0; i < Rounds; ++i) {
        burst.Send(CreateRoomMessage{"burst" + std::to_string(i), 4, true, true, {}, {}});
        burst.Send(LeaveRoomMessage{});
        burst.Send(JoinRoomMessage{"missing"});
    }
    const auto allAnswered = [&] {
        const auto answers = AnswersByRequest(burst);
        for (MessageType op : {MessageType::CreateRoom, MessageType::LeaveRoom, MessageType::JoinRoom}) {
            auto found = answers.find(op);
            if (found == answers.end() || found->second < Rounds) return false;
        }
        return true;
    };
    for (int waited = 0; waited < 500 && !allAnswered(); ++waited)
        burst.Pump(0.01);
    burst.Pump(0.2); // nothing more than one answer each should follow
    const auto answers = AnswersByRequest(burst);
    EXPECT_EQ(answers.at(MessageType::CreateRoom), Rounds);
    EXPECT_EQ(answers.at(MessageType::LeaveRoom), Rounds);
    EXPECT_EQ(answers.at(MessageType::JoinRoom), Rounds);
    EXPECT_GE(RateLimitedAnswers(burst), 3 * Rounds - OpsPerSecond);
    EXPECT_FALSE(burst.DisconnectData);

    // Far more than the bad-message limit: cut off, and never answered past it.
    for (int i = 0; i < 50 * BadMessageLimit; ++i)
        burst.Send(JoinRoomMessage{"missing"});
    for (int waited = 0; waited < 500 && !burst.DisconnectData; ++waited)
        burst.Pump(0.01);
    ASSERT_TRUE(burst.DisconnectData);
    EXPECT_EQ(DisconnectCauseFromWire(*burst.DisconnectData), DisconnectCause::DisconnectByServerLogic);
    EXPECT_LE(RateLimitedAnswers(burst), BadMessageLimit);
    ExpectOthersStillPlay();
}

} // namespace
