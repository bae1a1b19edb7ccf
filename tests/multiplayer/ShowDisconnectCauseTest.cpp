// Why the connection went: nothing for the player's own disconnect, the designer's text (or the cause's
// name) otherwise, and the close action runs in every case.
#include "multiplayer/ShowDisconnectCause.h"
#include "balance/B.h"
#include "balance/MultiplayerSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(ShowDisconnectCauseTest, OnlyACauseThePlayerDidNotAskForIsShownAndTheCloseActionAlwaysRuns) {
    Engine engine; // no dialog template: the text goes to the log
    const std::string timeout = B::MultiplayerSettings().DisconnectCauseText("ServerTimeout");
    ASSERT_EQ(timeout, "Server timeout");
    struct Case {
        DisconnectCause cause;
        std::string shown; // empty: nothing shown
    };
    for (const Case& c :
         {Case{DisconnectCause::DisconnectByClientLogic, ""}, Case{DisconnectCause::ServerTimeout, timeout},
          Case{DisconnectCause::Kicked, B::MultiplayerSettings().DisconnectCauseText("Kicked")}}) {
        LogCapture log;
        int closed = 0;
        ShowDisconnectCause(c.cause, [&] { ++closed; });
        EXPECT_EQ(closed, 1) << c.shown;
        if (c.shown.empty())
            EXPECT_FALSE(log.Contains(LogLevel::Error, "message box")) << "client's own disconnect";
        else
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.shown)) << c.shown;
    }
}
