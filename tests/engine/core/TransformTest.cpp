/*
 * Checks the transform hierarchy: how local values, parents and world poses follow from each
 * other, and how caching, versions and activity react to a change above. Tests build objects with
 * the fixture's Make, link them with SetParent and compare world or local results with hand-worked
 * numbers. Most comparisons allow a small rounding error; the matrix test at the end demands exact
 * equality.
 */
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
struct Transforms : ::testing::Test {
    Engine engine;
    // Sets local values on an object without a parent, so they are its world values too until a
    // test attaches it.
    Transform* Make(const char* name, Vector3 position, Vector3 euler, Vector3 scale = Vector3::one()) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetLocalPosition(position);
        t->SetLocalRotation(Quaternion::Euler(euler));
        t->SetLocalScale(scale);
        return t;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
} // namespace

TEST_F(Transforms, ChildPoseFollowsTheParentChain) {
    Transform* car = Make("Car", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform* wheel = Make("Wheel", {0, 0, 1}, {0, 0, 0});
    wheel->SetParent(car, false);
    // Positive yaw turns +Z to +X, so one (scaled) metre ahead of the car is +2 along X.
    ExpectNear(wheel->position(), {12, 0, 0});
    ExpectNear(wheel->forward(), Vector3::right());
    // There and back must cancel out, including the car's scale of 2.
    ExpectNear(car->InverseTransformPoint(car->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(car->InverseTransformDirection(car->TransformDirection({0, 0, 1})), {0, 0, 1});

    car->SetPosition({0, 5, 0}); // the cached child pose must notice the parent moved
    ExpectNear(wheel->position(), {2, 5, 0});
    wheel->SetPosition({0, 5, 4});
    // The wheel is now (0, 0, 4) from the car. Yaw 90 turns local +X to world -Z, so that offset
    // is -4 along local X, and the scale of 2 halves it to -2.
    ExpectNear(wheel->localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, ParentChangesKeepTheWorldPoseOrTheLocalValues) {
    // With the parent at (4, 1, 2) yawed 90, world offset (x, y, z) is local (-z, y, x). Keeping
    // the world pose, (1, 2, 3) is offset (-3, 1, 1), so local (-1, 1, -3). Keeping local (1, 2,
    // 3), the offset is (3, 2, -1), so world (7, 3, 1).
    struct Case {
        bool worldPositionStays;
        Vector3 worldPosition;
        Vector3 localPosition;
    } cases[] = {
        {true,
         {1, 2, 3},
         {-1, 1, -3}},                 // world stays; local re-expressed under the parent at (4,1,2) yawed 90
        {false, {7, 3, 1}, {1, 2, 3}}, // local stays; world moves with the parent
    };
    for (const Case& c : cases) {
        Transform* parent = Make("Parent", {4, 1, 2}, {0, 90, 0});
        Transform* child = Make("Child", {1, 2, 3}, {0, 0, 0});
        child->SetParent(parent, c.worldPositionStays);
        ExpectNear(child->position(), c.worldPosition);
        ExpectNear(child->localPosition(), c.localPosition);
        EXPECT_EQ(parent->childCount(), 1);
        EXPECT_EQ(parent->GetChild(0), child);
        // Detaching with true must leave the child where it stood in both cases and take it off
        // the parent's list.
        child->SetParent(nullptr, true);
        ExpectNear(child->position(), c.worldPosition);
        EXPECT_EQ(parent->childCount(), 0);
    }
}

TEST_F(Transforms, KeepingTheWorldPoseKeepsRotationAndScale) {
    Transform* parent = Make("Parent", {0, 0, 0}, {0, 45, 0}, {2, 2, 2});
    Transform* child = Make("Child", {0, 0, 0}, {10, 20, 30});
    const Quaternion before = child->rotation();
    child->SetParent(parent);
    // Compared by angle because a quaternion and its negative describe the same rotation.
    EXPECT_LT(Quaternion::Angle(child->rotation(), before), 0.01f);
    ExpectNear(child->lossyScale(), Vector3::one());
    // The parent's scale of 2 has to be cancelled to keep the world scale at 1, hence 1 / 2 on
    // each axis.
    ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(Transforms, CyclesAreRefusedAndFindWalksPaths) {
    Transform* car = Make("Car", {}, {});
    Transform* body = Make("Body", {}, {});
    Transform* wheel = Make("Wheel", {}, {});
    body->SetParent(car);
    wheel->SetParent(body);
    LogCapture capture;
    // Would put the car below its own grandchild and close a loop in the parent chain; it is
    // refused and the car stays a root.
    car->SetParent(wheel);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "descendant"));
    EXPECT_EQ(car->parent(), nullptr);
    EXPECT_EQ(car->Find("Body/Wheel"), wheel);
    // Each part of a path names a direct child, so a grandchild is not found by its bare name.
    EXPECT_EQ(car->Find("Wheel"), nullptr);
    EXPECT_EQ(wheel->root(), car);
}

TEST_F(Transforms, VersionChangesWhenTheObjectOrAnAncestorMoves) {
    Transform* car = Make("Car", {}, {});
    Transform* wheel = Make("Wheel", {}, {});
    wheel->SetParent(car);
    const auto seen = wheel->version();
    EXPECT_EQ(wheel->version(), seen) << "reading does not change it";
    (void)wheel->position();
    EXPECT_EQ(wheel->version(), seen);
    car->Rotate({0, 10, 0});
    const auto afterParentMove = wheel->version();
    EXPECT_NE(afterParentMove, seen);
    // No pose has been read since the rotation. Skipping a child because it is already marked as
    // out of date would lose this second change.
    car->Translate({0, 0, 1});
    EXPECT_NE(wheel->version(), afterParentMove) << "a second move before anyone looked still counts";
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivatesTheChild) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    parent->SetActive(false);
    child->transform()->SetParent(parent->transform());
    // The child's own switch is untouched; just its effective state follows the parent, which is
    // why it comes back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(Transforms, CachedMatrixAxesAreExactlyTheRotatedAxes) {
    // The world matrix is built without the general rotation; physics reads both, so they agree to the bit.
    Transform* t = Make("Body", {1, 2, 3}, {0, 0, 0});
    // The uneven strides give 10 x 9 x 7 = 630 orientations, in every quadrant of each angle.
    for (float pitch = -170; pitch < 180; pitch += 37)
        for (float yaw = -170; yaw < 180; yaw += 41)
            for (float roll = -170; roll < 180; roll += 53) {
                t->SetLocalRotation(Quaternion::Euler(pitch, yaw, roll));
                const Matrix4x4& m = t->localToWorldMatrix();
                const Quaternion q = t->rotation();
                const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
                for (int c = 0; c < 3; ++c) {
                    // The first index of m picks the axis and the second its component. The object
                    // has scale 1 and no parent, so each axis is the pure rotated unit vector and
                    // can be compared without a tolerance.
                    EXPECT_EQ(m.m[c][0], axes[c].x);
                    EXPECT_EQ(m.m[c][1], axes[c].y);
                    EXPECT_EQ(m.m[c][2], axes[c].z);
                }
            }
}
