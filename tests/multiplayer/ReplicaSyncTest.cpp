// A replica's view of its owner's stream: which records it trusts, how far ahead it places the car for
// the record's age, how far it moves per record, and the colour of each player's label.
#include "balance/B.h"
#include "balance/MultiplayerSettings.h"
#include "engine/math/Mathf.h"
#include "multiplayer/CarStateRecord.h"
#include "multiplayer/NickNameColors.h"
#include "multiplayer/ReplicaSmoothing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A plausible baseline with steering and throttle inside -1..1. Each test changes only the fields
// it is about, so a refused record can be traced to the field that was spoiled.
CarStateRecord Moving() {
    CarStateRecord record;
    record.Position = {10, 1, -20};
    record.Rotation = Quaternion::identity();
    record.Velocity = {0, 0, 30};
    record.AngularSpeedY = 0.5f;
    record.Horizontal = 0.25f;
    record.Vertical = 1;
    return record;
}

} // namespace

TEST(ReplicaSmoothingTest, EachBandMovesItsShareOfTheWayWithTheDefaultTuning) {
    const GameBalance::MultiplayerSettings& settings = B::MultiplayerSettings();
    // The three offsets below are picked around these thresholds: 1.5 lies under 2, 3 between 2
    // and 5, and 6 beyond 5. Checking the tuning first makes a changed setting fail here instead
    // of as a puzzling band mismatch.
    ASSERT_FLOAT_EQ(settings.DistanceFastSync(), 2);
    ASSERT_FLOAT_EQ(settings.DistanceTeleport(), 5);
    const ReplicaSmoothing smoothing(settings);
    struct Case {
        float offset;
        ReplicaSmoothing::Band band;
        float share; // of the way covered by one record
    };
    for (const Case& c :
         {Case{1.5f, ReplicaSmoothing::Band::Slow, 0.1f}, Case{3.0f, ReplicaSmoothing::Band::Fast, 0.3f},
          Case{6.0f, ReplicaSmoothing::Band::Teleport, 1.0f}}) {
        const ReplicaPose current{{0, 0, 0}, Quaternion::identity()};
        const ReplicaPose target{{c.offset, 0, 0}, Quaternion::Euler(0, 90, 0)};
        EXPECT_EQ(smoothing.BandFor(current.Position, target.Position), c.band) << c.offset;
        const ReplicaPose next = smoothing.Step(current, target);
        // For the 3.0 case one record covers 0.3 of the gap, so x goes from 0 to 0.9 and the
        // heading turns by about 27 of the 90 degrees. A teleport has share 1 and lands on the
        // target at once.
        EXPECT_NEAR(next.Position.x, c.offset * c.share, 1e-4f) << c.offset;
        // A component-wise blend turns close to, not exactly, the same share of the angle.
        EXPECT_NEAR(Quaternion::Angle(current.Rotation, next.Rotation), 90 * c.share, 1.0f) << c.offset;
    }
}

TEST(CarStateRecordTest, ARecordSentAMomentAgoPlacesTheCarThatFarAheadAndTurned) {
    // 30 units a second for 0.1 s is 3 units along z, so -20 becomes -17 while x and y stay put.
    const CarStateRecord ahead = Moving().Extrapolated(0.1f);
    EXPECT_TRUE(Vector3::Approximately(ahead.Position, {10, 1, -17}, 1e-4f));
    // 0.5 rad/s for 0.1 s is 0.05 rad, a little under 3 degrees, about the vertical axis.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), ahead.Rotation), 0.05f * Mathf::Rad2Deg, 0.05f);
    // A turn about the vertical axis keeps the nose level. A turn about a wrong axis could pass
    // the angle check above but would tilt this vector.
    const Vector3 forward = ahead.Rotation * Vector3::forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(Moving().Extrapolated(0).Position, Moving().Position));
}

TEST(CarStateRecordTest, RecordsNoCarCouldSendAreDroppedAndTheRestTidied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        void (*spoil)(CarStateRecord&);
    };
    // Static so that the lambdas can read it without a capture: only a captureless lambda converts
    // to the plain function pointer in Case.
    static float bad;
    const Case dropped[] = {
        {"position not a number", [](CarStateRecord& r) { r.Position.x = bad; }},
        {"rotation not a number", [](CarStateRecord& r) { r.Rotation.w = bad; }},
        {"velocity not a number", [](CarStateRecord& r) { r.Velocity.z = bad; }},
        {"angular speed not a number", [](CarStateRecord& r) { r.AngularSpeedY = bad; }},
        {"steering not a number", [](CarStateRecord& r) { r.Horizontal = bad; }},
        {"throttle not a number", [](CarStateRecord& r) { r.Vertical = bad; }},
        {"position far off any track", [](CarStateRecord& r) { r.Position.y = 1e7f; }},
        {"speed of a bullet",
         [](CarStateRecord& r) {
             r.Velocity = {0, 0, 5000};
         }},
        {"spinning top", [](CarStateRecord& r) { r.AngularSpeedY = -500; }},
        {"zero rotation",
         [](CarStateRecord& r) {
             // A quaternion of length zero has no direction to normalise, unlike the one of length
             // 1.2 further down, which can be scaled back.
             r.Rotation = {0, 0, 0, 0};
         }},
    };
    // Both values are needed: NaN makes every ordered comparison false, so a test such as "x >
    // limit" would let it through, while infinity is caught there. The last four cases do not read
    // `bad` and give the same result in both rounds.
    for (float value : {nan, inf}) {
        bad = value;
        for (const Case& c : dropped) {
            CarStateRecord record = Moving();
            c.spoil(record);
            EXPECT_FALSE(record.Checked().has_value()) << c.what << " " << value;
        }
    }

    // Wrong but repairable: the rotation of length 1.2 is scaled to 1, and steering 3 and throttle
    // -7 are clamped to 1 and -1. The position has to come through unchanged.
    CarStateRecord untidy = Moving();
    untidy.Rotation = {0, 0, 0, 1.2f};
    untidy.Horizontal = 3;
    untidy.Vertical = -7;
    const std::optional<CarStateRecord> checked = untidy.Checked();
    ASSERT_TRUE(checked.has_value());
    EXPECT_FLOAT_EQ(checked->Rotation.w, 1);
    EXPECT_FLOAT_EQ(checked->Horizontal, 1);
    EXPECT_FLOAT_EQ(checked->Vertical, -1);
    EXPECT_TRUE(Vector3::Approximately(checked->Position, untidy.Position));
}

TEST(NickNameColorsTest, ActorsTakeTheColoursInTurnAndTheListRepeats) {
    const std::vector<Color> four{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
    // Actor numbers start at 1 and list indices at 0, so actor 1 takes index 0 and actor 5 wraps
    // round to index 0 again.
    const int expected[] = {0, 1, 2, 3, 0};
    for (int actor = 1; actor <= 5; ++actor)
        EXPECT_EQ(NickNameColorFor(actor, four), four[static_cast<std::size_t>(expected[actor - 1])])
            << actor;
    // Actor 0 falls one step before the first colour and wraps to the last. In C++ a plain (0 - 1)
    // % 4 is -1, so the wrap has to handle negatives.
    EXPECT_EQ(NickNameColorFor(0, four), four[3]); // never an index outside the list
    EXPECT_FALSE(NickNameColorFor(1, {}).has_value());
}
