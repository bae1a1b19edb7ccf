/*
 * Checks who is called by an event when callbacks are removed by owner, and when the list changes
 * while Invoke is walking it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Event, RemoveByOwnerDropsEveryCallbackOfThatOwner) {
    Event<int> event;
    int hud = 0, sound = 0, ownerless = 0;
    event.Add(&hud, [&](int v) { hud += v; });
    event.Add(&hud, [&](int v) { hud += 10 * v; });
    event.Add(&sound, [&](int v) { sound += v; });
    event += [&](int v) { ownerless += v; };
    event.Invoke(1);
    event.Remove(&hud);
    event.Invoke(2);
    // Only the first Invoke reached both callbacks of this owner: 1 + 10 * 1 = 11. The sound
    // counter got 1 + 2 = 3.
    EXPECT_EQ(hud, 11);
    EXPECT_EQ(sound, 3);
    EXPECT_EQ(ownerless, 3);
    event.Remove(&sound);
    // The callback added with += has no owner to remove it by, so it stays until Clear.
    EXPECT_TRUE(event.HasSubscribers());
    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, CallbacksMayRemoveThemselvesOrOthersAndAddNewOnesDuringInvoke) {
    Event<> event;
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0, late = 0;
    event.Add(&first, [&] {
        calls.push_back("first");
        event.Remove(&first);  // itself
        event.Remove(&second); // one that has not run yet
        // So many additions make the storage move while a callback held in it is still running.
        for (int i = 0; i < 64; ++i)
            event.Add(&late, [&] { calls.push_back("late"); }); // forces regrowth
    });
    event.Add(&second, [&] { calls.push_back("second"); });
    event.Add(&third, [&] { calls.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"})) << "added ones wait for the next Invoke";
    calls.clear();
    // One call drops all 64 of them.
    event.Remove(&late);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}
