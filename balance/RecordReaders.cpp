/*
 * Turns the nested JSON of cars, wheels, computer drivers, paints and servers into value records,
 * one function per record. A car is read top down: ReadCarTemplate hands its sub-objects to
 * ReadAxle, ReadCarConfig and ReadCarDriftConfig, and ReadAxle hands the wheel on to
 * ReadWheelConfig. Each function starts from default values, reads its fields against the limits
 * below, and calls Finish once no read is left; some then test the finished values. A failed check
 * goes through a reader call that does not return, so a caller never receives a half-checked
 * record. The functions share nothing but the constant limits.
 */
#include "balance/RecordReaders.h"

namespace {
// What the drive model can use. Values beyond these are typing slips (1e30 for 0.3) that would crash,
// stall or win a race for nobody; a real car fits well inside every one.
constexpr double MaxCarReach = 20;     // metres from the car's origin: wheels, body, centre of mass
constexpr double MaxTorque = 100000;   // Nm, engine and brakes
constexpr double MaxEngineRpm = 30000; // every engine speed
constexpr double MaxSeconds = 600;     // timers of the engine and the computer drivers
constexpr std::size_t MaxGears = 16;   // forward gears of a gearbox
// The lower bound keeps out zero and negative ratios. It applies to the reverse gear too, whose
// ratio is therefore written as a positive number.
const Range GearRatio = Range::Between(0.01, 100);
const Range Speed = Range::Between(0, 1000);       // km/h
const Range AngularSpeed = Range::Between(0, 100); // rad/s
// The lower bound is 0, so a field that may be negative has to build its own range from
// Factor.Max, as ReadAiConfig does.
const Range Factor = Range::Between(0, 100);       // multipliers, powers, stiffnesses and sensitivities
const Range LookAhead = Range::Between(0, 500);    // metres along the route

// Written as a negated comparison so that NaN fails as well: NaN > 0 is false, whereas a test for
// value <= 0 would let NaN through.
void RequirePositive(const FieldReader& reader, const std::string& key, float value) {
    if (!(value > 0)) reader.Fail(key, "must be greater than 0");
}

// Accepts exactly 0, and rejects NaN for the same reason as RequirePositive.
void RequireNotNegative(const FieldReader& reader, const std::string& key, float value) {
    if (!(value >= 0)) reader.Fail(key, "must not be negative");
}

CarAxleTemplate ReadAxle(FieldReader reader) {
    CarAxleTemplate axle;
    reader.Required("Position", axle.Position, Range::Between(-MaxCarReach, MaxCarReach));
    // Passing true makes the wheel state every physical field, because a car template has no other
    // configuration to take them from.
    axle.WheelConfig = ReadWheelConfig(reader.Object("WheelConfig"), true);
    reader.Required("SlipForGenerateParticle", axle.SlipForGenerateParticle, Range::Between(0, 100));
    reader.Optional("TrailOffset", axle.TrailOffset, Range::Between(-MaxCarReach, MaxCarReach));
    reader.Finish();
    return axle;
}
} // namespace

CarConfig ReadCarConfig(FieldReader reader) {
    CarConfig c;
    reader.Optional("MaxSteerAngle", c.MaxSteerAngle, Range::Between(0, 89));
    reader.Optional("DriveType", c.DriveType);
    reader.Optional("AutomaticGearBox", c.AutomaticGearBox);
    reader.Optional("MaxMotorTorque", c.MaxMotorTorque, Range::Between(0, MaxTorque));
    // Required although most engine fields are optional: no default curve is relied on, so a car
    // has to bring its own.
    reader.Required("MotorTorqueFromRpmCurve", c.MotorTorqueFromRpmCurve);
    reader.Optional("MaxRPM", c.MaxRPM, Range::Between(1, MaxEngineRpm));
    reader.Optional("MinRPM", c.MinRPM, Range::Between(0, MaxEngineRpm));
    reader.Optional("CutOffRPM", c.CutOffRPM, Range::Between(0, MaxEngineRpm));
    reader.Optional("CutOffOffsetRPM", c.CutOffOffsetRPM, Range::Between(0, MaxEngineRpm));
    reader.Optional("CutOffTime", c.CutOffTime, Range::Between(0, MaxSeconds));
    reader.Optional("ProbabilityBackfire", c.ProbabilityBackfire, Range::Between(0, 1));
    reader.Optional("RpmToNextGear", c.RpmToNextGear, Range::Between(0, MaxEngineRpm));
    reader.Optional("RpmToPrevGear", c.RpmToPrevGear, Range::Between(0, MaxEngineRpm));
    reader.Optional("MaxForwardSlipToBlockChangeGear", c.MaxForwardSlipToBlockChangeGear,
                    Range::Between(0, 100));
    reader.Optional("RpmEngineToRpmWheelsLerpSpeed", c.RpmEngineToRpmWheelsLerpSpeed,
                    Range::Between(0, 1000));
    reader.Required("GearsRatio", c.GearsRatio, GearRatio);
    reader.Required("MainRatio", c.MainRatio, GearRatio);
    reader.Required("ReversGearRatio", c.ReversGearRatio, GearRatio);
    reader.Optional("MaxBrakeTorque", c.MaxBrakeTorque, Range::Between(0, MaxTorque));
    reader.Optional("TargetSpeedIfBrakingGround", c.TargetSpeedIfBrakingGround, Speed);
    reader.Optional("BrakingSpeedOneWheelTime", c.BrakingSpeedOneWheelTime, Range::Between(0, MaxSeconds));
    // Has to follow the last read, since a field not yet asked for would be rejected as unknown.
    // The reader stays usable for the checks below, which need it only to name the field in the
    // error.
    reader.Finish();

    // A car without these cannot be driven.
    if (c.MotorTorqueFromRpmCurve.length() == 0)
        reader.Fail("MotorTorqueFromRpmCurve", "needs at least one key");
    // An empty JSON list is still a valid list, so reading it succeeds and the count needs its own
    // check.
    if (c.GearsRatio.empty()) reader.Fail("GearsRatio", "needs at least one forward gear");
    // A list of 17 ratios stops here with "has 17 gears, at most 16 are allowed".
    if (c.GearsRatio.size() > MaxGears)
        reader.Fail("GearsRatio", "has " + std::to_string(c.GearsRatio.size()) + " gears, at most " +
                                      std::to_string(MaxGears) + " are allowed");
    // Goes through the ratios one by one so that the error path points at the offending gear
    // instead of the whole list.
    for (std::size_t i = 0; i < c.GearsRatio.size(); ++i)
        if (!(c.GearsRatio[i] > 0))
            reader.FailAt(FieldReader::ElementPath(reader.Path("GearsRatio"), i), "must be greater than 0");
    RequirePositive(reader, "MainRatio", c.MainRatio);
    RequirePositive(reader, "ReversGearRatio", c.ReversGearRatio);
    // MaxRPM is optional, so this also tests the record's default when the field is left out.
    RequirePositive(reader, "MaxRPM", c.MaxRPM);
    return c;
}

CarDriftConfig ReadCarDriftConfig(FieldReader reader) {
    CarDriftConfig c;
    reader.Optional("EnableSteerAngleMultiplier", c.EnableSteerAngleMultiplier);
    reader.Optional("MinSteerAngleMultiplier", c.MinSteerAngleMultiplier, Factor);
    reader.Optional("MaxSteerAngleMultiplier", c.MaxSteerAngleMultiplier, Factor);
    reader.Optional("MaxSpeedForMinAngleMultiplier", c.MaxSpeedForMinAngleMultiplier, Speed);
    reader.Optional("SteerAngleChangeSpeed", c.SteerAngleChangeSpeed, Range::Between(0, 10000));
    reader.Optional("MinSpeedForSteerHelp", c.MinSpeedForSteerHelp, Speed);
    reader.Optional("HelpSteerPower", c.HelpSteerPower, Factor);
    reader.Optional("OppositeAngularVelocityHelpPower", c.OppositeAngularVelocityHelpPower, Factor);
    reader.Optional("PositiveAngularVelocityHelpPower", c.PositiveAngularVelocityHelpPower, Factor);
    // Negative angles are accepted, so the range spans zero and cannot exclude it; the check after
    // Finish does that.
    reader.Optional("MaxAngularVelocityHelpAngle", c.MaxAngularVelocityHelpAngle, Range::Between(-180, 180));
    reader.Optional("AngularVelucityInMaxAngle", c.AngularVelucityInMaxAngle, AngularSpeed);
    reader.Optional("AngularVelucityInMinAngle", c.AngularVelucityInMinAngle, AngularSpeed);
    reader.Optional("HandBrakeForwardStiffness", c.HandBrakeForwardStiffness, Factor);
    reader.Optional("HandBrakeSidewaysStiffness", c.HandBrakeSidewaysStiffness, Factor);
    reader.Finish();

    // The steering rules divide by these two.
    if (c.MaxSpeedForMinAngleMultiplier == 0)
        reader.Fail("MaxSpeedForMinAngleMultiplier", "must not be zero (the steering divides by it)");
    if (c.MaxAngularVelocityHelpAngle == 0)
        reader.Fail("MaxAngularVelocityHelpAngle", "must not be zero (the steering divides by it)");
    return c;
}

Zel_Physics::Wheel::Zel_WheelColliderConfig ReadWheelConfig(FieldReader reader, bool requireFull) {
    Zel_Physics::Wheel::Zel_WheelColliderConfig c;
    reader.Optional("IsFoldout", c.IsFoldout);
    if (requireFull) {
        // IsFullConfig must be read before the physical fields, because its value decides whether
        // they are required. With requireFull, a missing or false flag ends the read before any of
        // them is looked at.
        reader.Required("IsFullConfig", c.IsFullConfig);
        if (!c.IsFullConfig) reader.Fail("IsFullConfig", "must be true for a car template's wheels");
    } else {
        reader.Optional("IsFullConfig", c.IsFullConfig);
    }
    // Without IsFullConfig only the frictions are applied, so the rest may be left out.
    auto physical = [&](const std::string& key, auto& field, const Range& range) {
        // Captures c by reference, so it sees the flag just read. With the flag true, a missing
        // Radius is an error; with it false, the Radius default stays, but a Radius that is
        // written must still be in range.
        if (c.IsFullConfig)
            reader.Required(key, field, range);
        else
            reader.Optional(key, field, range);
    };
    physical("Mass", c.Mass, Range::Between(0.1, 1000));
    physical("Radius", c.Radius, Range::Between(0.05, 3));
    physical("WheelDampingRate", c.WheelDampingRate, Range::Between(0, 100));
    physical("SuspensionDistance", c.SuspensionDistance, Range::Between(0, 3));
    physical("ForceAppPointDistance", c.ForceAppPointDistance, Range::Between(-3, 3));
    physical("Center", c.Center, Range::Between(-MaxCarReach, MaxCarReach));
    physical("Spring", c.Spring, Range::Between(0, 100));
    physical("Damper", c.Damper, Range::Between(0, 100));
    physical("TargetPoint", c.TargetPoint, Range::Between(0, 1));
    // Both frictions are required whatever the flag says, since they are applied in either case.
    reader.Required("ForwardFriction", c.ForwardFriction, Range::Between(0, 1));
    reader.Required("SidewaysFriction", c.SidewaysFriction, Range::Between(0, 1));
    reader.Finish();
    // A partial configuration may keep whatever mass and radius the record starts with, because
    // they are not applied, so only full ones are tested.
    if (c.IsFullConfig) {
        RequirePositive(reader, "Mass", c.Mass);
        RequirePositive(reader, "Radius", c.Radius);
    }
    return c;
}

// Every field is optional, so an empty object is valid and yields the record's defaults.
GameBalance::RegimeSettings::AiConfig ReadAiConfig(FieldReader reader) {
    GameBalance::RegimeSettings::AiConfig c;
    reader.Optional("MaxSpeed", c.MaxSpeed, Speed);
    reader.Optional("MinSpeed", c.MinSpeed, Speed);
    reader.Optional("AccelSensitivity", c.AccelSensitivity, Factor);
    reader.Optional("BrakeSensitivity", c.BrakeSensitivity, Factor);
    reader.Optional("ReverceWaitTime", c.ReverceWaitTime, Range::Between(0, MaxSeconds));
    reader.Optional("ReverceTime", c.ReverceTime, Range::Between(0, MaxSeconds));
    reader.Optional("BetweenReverceTimeForReset", c.BetweenReverceTimeForReset,
                    Range::Between(0, MaxSeconds));
    reader.Optional("OffsetToFirstTargetPoint", c.OffsetToFirstTargetPoint, LookAhead);
    // The range is mirrored around zero, -100 to 100, so the factor may also be negative. Max is
    // an optional value and has to be unwrapped first.
    reader.Optional("SpeedFactorToFirstTargetPoint", c.SpeedFactorToFirstTargetPoint,
                    Range::Between(-Factor.Max.value(), *Factor.Max));
    reader.Optional("OffsetToSecondTargetPoint", c.OffsetToSecondTargetPoint, LookAhead);
    reader.Optional("SpeedFactorToSecondTargetPoint", c.SpeedFactorToSecondTargetPoint,
                    Range::Between(-Factor.Max.value(), *Factor.Max));
    reader.Optional("LookAngleSppedFactor", c.LookAngleSppedFactor, Range::Between(0, 1000));
    reader.Optional("SetSteerAngleSensitivity", c.SetSteerAngleSensitivity, Factor);
    reader.Finish();
    return c;
}

CarTemplate ReadCarTemplate(FieldReader reader) {
    CarTemplate t;
    reader.Required("Mass", t.Mass, Range::Between(1, 100000));
    reader.Required("BodySize", t.BodySize, Range::Between(0.05, MaxCarReach));
    reader.Required("BodyCenter", t.BodyCenter, Range::Between(-MaxCarReach, MaxCarReach));
    reader.Required("COM", t.COM, Range::Between(-MaxCarReach, MaxCarReach));
    reader.Optional("AirDragArea", t.AirDragArea, Range::Between(0, 100));
    reader.Optional("DownforceArea", t.DownforceArea, Range::Between(0, 100));
    // Each nested object is read and checked completely before the next one, so a mistake inside
    // the front axle is reported ahead of an unknown field of the template itself.
    t.FrontWheels = ReadAxle(reader.Object("FrontWheels"));
    t.RearWheels = ReadAxle(reader.Object("RearWheels"));
    t.CarConfig = ReadCarConfig(reader.Object("CarConfig"));
    // Object() treats a missing field as an error, so Has() guards it. Without the field, the
    // default drift record stays as it is and ReadCarDriftConfig's checks do not run.
    if (reader.Has("CarDriftConfig")) t.CarDriftConfig = ReadCarDriftConfig(reader.Object("CarDriftConfig"));
    reader.Finish();
    RequirePositive(reader, "Mass", t.Mass);
    // The two areas may be left out, so these checks cover their defaults as well; 0 is allowed
    // and passes.
    RequireNotNegative(reader, "AirDragArea", t.AirDragArea);
    RequireNotNegative(reader, "DownforceArea", t.DownforceArea);
    return t;
}

// The values are gathered in locals because the preset is built through its constructor in one go.
// The mesh name stays empty when the asset gives none.
CarColorPreset ReadCarColorPreset(FieldReader reader) {
    Color color;
    float smoothness = 0;
    std::string mesh;
    reader.Required("m_Color", color);
    reader.Required("m_Smoothness", smoothness, Range::Between(0, 1));
    reader.Optional("m_Mesh", mesh);
    reader.Finish();
    return CarColorPreset(color, smoothness, mesh);
}

// Both texts must be present, but their content is not checked here, so an empty string is
// accepted.
GameBalance::ServerName ReadServerName(FieldReader reader) {
    std::string caption, token;
    reader.Required("m_ServerCaption", caption);
    reader.Required("m_ServerToken", token);
    reader.Finish();
    return GameBalance::ServerName(caption, token);
}
