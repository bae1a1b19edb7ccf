/*
 * Exercises the small shared helpers: raising events, picking a random list entry, testing a layer
 * against a mask, setting single coordinates, and the one-instance component. The event, list and
 * mask tests work on plain values. Those that create game objects first construct a local Engine,
 * so each starts with its own world and leaves nothing to the next.
 */
#include "common/ActionExtentions.h"
#include "common/ArrayExtensions.h"
#include "common/MaskExtentions.h"
#include "common/OtherExtentions.h"
#include "common/Singleton.h"
#include "common/TransformExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

TEST(SafeInvoke, RaisesOnlyWithSubscribersAndPassesArguments) {
    Event<int> changed;
    ActionExtentions::SafeInvoke(changed, 3); // nobody listens: nothing happens
    int seen = 0;
    changed.Add(&seen, [&](int v) { seen = v; });
    ActionExtentions::SafeInvoke(changed, 7);
    EXPECT_EQ(seen, 7);
}

TEST(RandomChoice, EmptyOrMissingListLogsAndYieldsTheEmptyValue) {
    Random random(1);
    LogCapture log;
    std::vector<std::string> empty;
    EXPECT_EQ(ArrayExtensions::RandomChoice(empty, random), "");
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_EQ(ArrayExtensions::RandomChoice<std::string>(nullptr, random), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "List is null or empty"));
}

TEST(RandomChoice, ReachesEveryEntryUniformly) {
    // A fixed seed makes the counts the same on each run. With 4000 draws over 4 entries the mean
    // is 1000 and the standard deviation about 27, so the tolerance of 150 is wide for a uniform
    // choice.
    Random random(42);
    std::vector<int> list{0, 1, 2, 3};
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i)
        ++counts[ArrayExtensions::RandomChoice(list, random)];
    for (int c : counts)
        EXPECT_NEAR(c, 1000, 150);
}

// Layer 35 tests bit 3 and layer -1 tests bit 31, as only the low five bits of the layer count.
// The top bit is built from an unsigned 1 to keep the shift out of the sign bit.
TEST(LayerInMask, UsesTheLayerModulo32) {
    struct Case {
        std::int32_t mask;
        int layer;
        bool in;
    } cases[] = {
        {1 << 3, 3, true},
        {1 << 3, 4, false},
        {1 << 3, 35, true},
        {static_cast<std::int32_t>(1u << 31), 31, true},
        {static_cast<std::int32_t>(1u << 31), -1, true},
        {0, 0, false},
        {-1, 17, true},
    };
    for (auto c : cases)
        EXPECT_EQ(MaskExtentions::LayerInMask(c.mask, c.layer), c.in) << c.layer;
}

TEST(TransformExtensions, SetOneCoordinateAndKeepTheOthers) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    // With the parent at x = 10 the child now stands at (11, 2, 3) in the world.
    child->transform()->SetLocalPosition({1, 2, 3});

    // World x = 0 under a parent at x = 10 means local x = -10, which the check after the next
    // call relies on.
    TransformExtensions::SetGlobalX(*child->transform(), 0.0f);
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {0, 2, 3}));
    TransformExtensions::SetLocalY(*child->transform(), 5.0f);
    EXPECT_TRUE(Vector3::Approximately(child->transform()->localPosition(), {-10, 5, 3}));
    TransformExtensions::SetGlobalZ(*child->transform(), -1.0f);
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {0, 5, -1}));
    EXPECT_EQ(TransformExtensions::ZeroHeight({1, 2, 3}), Vector3(1, 0, 3));
}

TEST(OtherExtentions, SetActiveHidesTheCarrierAndIgnoresNone) {
    Engine engine;
    GameObject* go = GameObject::Create("Panel");
    OtherExtentions::SetActive(go->transform(), false);
    EXPECT_FALSE(go->activeSelf());
    OtherExtentions::SetActive(nullptr, true); // optional references may be missing
}

namespace {
// Counts AwakeSingleton calls, to show that a surplus instance never gets one.
struct Hud : Singleton<Hud> {
    int awakenings = 0;
    void AwakeSingleton() override { ++awakenings; }
};
// The constructor argument true is what the scene load test below depends on.
struct Keeper : Singleton<Keeper> {
    Keeper() : Singleton(true) {}
};
} // namespace

TEST(Singleton, SecondInstanceDestroysItsObjectAndDestroyedSlotIsReplaced) {
    Engine engine;
    GameObject* first = GameObject::Create("Hud");
    Hud* hud = first->AddComponent<Hud>();
    EXPECT_EQ(Hud::Instance(), hud);
    EXPECT_EQ(hud->awakenings, 1);

    GameObject* second = GameObject::Create("Hud copy");
    // The Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // when the raw pointer must not be used.
    Ref<GameObject> secondRef(second);
    Hud* copy = second->AddComponent<Hud>();
    EXPECT_EQ(copy->awakenings, 0);
    engine.StepFrame(0.01f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Hud::Instance(), hud);

    // The slot has to be empty at once, with no frame in between, so that a later instance can
    // take it.
    DestroyImmediate(first);
    EXPECT_EQ(Hud::Instance(), nullptr);
    Hud* next = GameObject::Create("Next scene hud")->AddComponent<Hud>();
    EXPECT_EQ(Hud::Instance(), next);
}

TEST(Singleton, DontDestroyOnLoadSurvivesASingleLoad) {
    Engine engine;
    SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    Keeper* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    SceneManager::LoadScene("Empty");
    engine.StepFrame(0.01f);
    // Comparing with the original pointer shows that the same component survived, not that a new
    // one took its place.
    EXPECT_EQ(Keeper::Instance(), keeper);
}
