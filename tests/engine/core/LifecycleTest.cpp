/*
 * Steps a real Engine one frame at a time and compares the exact sequence of hook names that
 * recording behaviours append to a shared log. Each test gets a fresh log and engine from the
 * fixture, builds its objects, steps, and often clears the log first so that the comparison covers
 * just the frames of interest. On an active object Awake and OnEnable run inside AddComponent,
 * while Start waits for the next frame. Destruction is asked for at one point and carried out at
 * the end of a frame, so those tests step once more before they look.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace {
struct Lifecycle : ::testing::Test {
    HookLog log; // outlives the engine, whose shutdown still logs hooks
    Engine engine;
};

// Overrides only the per-frame hook, so the engine leaves it out of the other passes.
struct FrameOnly : Behaviour {
    FrameOnly(HookLog& log, std::string id) : m_Log(log), m_Id(std::move(id)) {}
    void Update() override { m_Log.push_back(m_Id + ":Update"); }
    HookLog& m_Log;
    std::string m_Id;
};

// Remembers whether its sibling existed when it woke.
struct NeedsSibling : Behaviour {
    bool sawSibling = false;
    // Looks just once. If it ran as soon as this component was added, a Recorder added after it
    // would be missed and sawSibling would stay false.
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};
} // namespace

TEST_F(Lifecycle, HooksRunInTheEngineOrderAndBehavioursInCreationOrder) {
    GameObject* go = GameObject::Create("Car");
    go->AddComponent<Recorder>(log, "a");
    go->AddComponent<Recorder>(log, "b");
    EXPECT_EQ(log, (HookLog{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    log.clear();
    engine.StepFrame(0.02f); // exactly one physics step is due
    EXPECT_EQ(log, (HookLog{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                            "a:LateUpdate", "b:LateUpdate"}));

    log.clear();
    engine.StepFrame(0.01f); // no physics step this time
    EXPECT_EQ(log, (HookLog{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndDisabledBehavioursSkipUpdates) {
    GameObject* go = GameObject::Create("Hidden");
    // Deactivated before the component is added, so AddComponent finds an inactive object and runs
    // neither Awake nor OnEnable.
    go->SetActive(false);
    auto* recorder = go->AddComponent<Recorder>(log, "r");
    engine.StepFrame(0.01f);
    EXPECT_TRUE(log.empty());

    go->SetActive(true);
    EXPECT_EQ(log, (HookLog{"r:Awake", "r:OnEnable"}));
    recorder->SetEnabled(false);
    // Cleared after SetEnabled(false), so a hook run by disabling is not part of the next
    // comparison.
    log.clear();
    engine.StepFrame(0.01f);
    EXPECT_TRUE(log.empty()); // Start waits until it is enabled again

    recorder->SetEnabled(true);
    // This frame brings the clock to 0.03 s. The physics step due at 0.02 s fell in the previous
    // frame, while the behaviour was disabled, so FixedUpdate is missing from the list.
    engine.StepFrame(0.01f);
    EXPECT_EQ(log, (HookLog{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndWeakReferencesThenReadAsNone) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Recorder>(log, "car");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(car->transform());
    auto* wheelRecorder = wheel->AddComponent<Recorder>(log, "wheel");
    Ref<GameObject> carRef = car;
    Ref<Recorder> wheelRef = wheelRecorder;
    engine.StepFrame(0.01f);

    log.clear();
    Destroy(car);
    EXPECT_TRUE(carRef) << "still there until the frame ends";
    EXPECT_EQ(carRef.Get(), car);
    engine.StepFrame(0.01f); // the second 0.01 s frame also brings the first physics step
    // A destroyed object still gets its whole last frame. Then OnDisable runs through the parent
    // and child before the first OnDestroy does, parent first in both passes.
    EXPECT_EQ(log, (HookLog{"car:FixedUpdate", "wheel:FixedUpdate", "car:Update", "wheel:Update",
                            "car:LateUpdate", "wheel:LateUpdate", "car:OnDisable", "wheel:OnDisable",
                            "car:OnDestroy", "wheel:OnDestroy"}));
    EXPECT_FALSE(carRef);
    EXPECT_EQ(wheelRef, nullptr) << "children go with their parent";
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObjectAndDelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("Car");
    auto* recorder = go->AddComponent<Recorder>(log, "r");
    Ref<Recorder> ref = recorder;
    Destroy(recorder);
    engine.StepFrame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

    Ref<GameObject> object = go;
    // The clock already reads 0.01 s, so the object falls due at about 0.46 s: four frames of 0.1
    // s reach 0.41 s and leave it alive, the fifth reaches 0.51 s and removes it.
    Destroy(go, 0.45f);
    for (int i = 0; i < 4; ++i)
        engine.StepFrame(0.1f);
    EXPECT_TRUE(object);
    engine.StepFrame(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, TemplatesWakeOnlyAfterTheirBuildSoAwakeSeesEveryComponent) {
    // NeedsSibling is added before the Recorder, the order in which an early Awake would find
    // nothing.
    Template car("Car", [&](GameObject& go) {
        go.AddComponent<NeedsSibling>();
        go.AddComponent<Recorder>(log, "r");
        GameObject* body = GameObject::Create("Body");
        // Passing false keeps the local position at zero, so the body ends up exactly where the
        // car is placed, whatever its yaw.
        body->transform()->SetParent(go.transform(), false);
        body->AddComponent<Recorder>(log, "body");
    });
    GameObject* go = Instantiate(car, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(go->name(), "Car");
    EXPECT_TRUE(go->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(log, (HookLog{"r:Awake", "r:OnEnable", "body:Awake", "body:OnEnable"}));
    EXPECT_TRUE(Vector3::Approximately(go->transform()->Find("Body")->position(), Vector3(1, 2, 3)));
    // The search includes the object itself: one Recorder on the car and one on the body.
    EXPECT_EQ(go->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(go->transform()->Find("Body")->gameObject()->GetComponentInParent<NeedsSibling>(),
              go->GetComponent<NeedsSibling>());
}

TEST_F(Lifecycle, FindsSkipInactiveObjects) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<Recorder>(log, "p");
    EXPECT_EQ(GameObject::FindWithTag("Player"), player);
    EXPECT_EQ(GameObject::Create("Other")->tag(), "Untagged");
    player->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Passing true takes in inactive objects, which shows that the Recorder still exists and was
    // merely skipped above.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(Lifecycle, LayersAreZeroToThirtyOneWithNamesFromTheGame) {
    GameObject* go = GameObject::Create("Car");
    {
        LogCapture capture;
        // 32 is the first value past the range. The call reports an error and leaves the layer at
        // its default of 0.
        go->SetLayer(32);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside 0..31"));
    }
    EXPECT_EQ(go->layer(), 0);
    engine.layers().SetName(8, "Car");
    engine.layers().SetName(9, "Road");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    // A name without a layer adds no bit, so the mask is 256 + 512 = 768 and the unknown name does
    // not spoil it.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Road", "Nothing"}), (1u << 8) | (1u << 9));
}

TEST_F(Lifecycle, BehavioursLeavingHooksEmptyKeepTheirOtherHooksAndTheOrder) {
    GameObject* go = GameObject::Create("Car");
    go->AddComponent<Recorder>(log, "a");
    auto* frameOnly = go->AddComponent<FrameOnly>(log, "b");
    go->AddComponent<Recorder>(log, "c");
    engine.StepFrame(0.02f); // the first pass of each hook finds out what b leaves empty
    log.clear();
    engine.StepFrame(0.02f);
    EXPECT_EQ(log, (HookLog{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "b:Update", "c:Update",
                            "a:LateUpdate", "c:LateUpdate"}));

    // Destroying one that has left some passes, and one added afterwards, keeps the rest in creation order.
    Destroy(frameOnly);
    // The destruction takes effect at the end of this frame, so d is added to a list that b has
    // already left.
    engine.StepFrame(0.02f);
    go->AddComponent<FrameOnly>(log, "d");
    log.clear();
    // Two frames give seven entries each. The first meets d's empty hooks, the second runs after
    // they are known, and the order must be the same in both.
    engine.StepFrame(0.02f);
    engine.StepFrame(0.02f);
    EXPECT_EQ(log, (HookLog{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update", "d:Update",
                            "a:LateUpdate", "c:LateUpdate", "a:FixedUpdate", "c:FixedUpdate", "a:Update",
                            "c:Update", "d:Update", "a:LateUpdate", "c:LateUpdate"}));
}
