/*
 * Turns JSON objects into the value records of balance assets, starting from default values and
 * overwriting the fields it finds. ReadCarTemplate takes the deepest path: it hands child objects
 * to ReadAxle, ReadCarConfig and ReadCarDriftConfig, and ReadAxle in turn calls ReadWheelConfig.
 * Finish is called once per object, after its last key has been requested, and range checks follow
 * it. Failures are reported through the reader together with the key, which ties them to a field.
 */
#include "balance/RecordReaders.h"

namespace {
// The test is negated so that NaN fails too: NaN > 0 is false, but so is NaN <= 0, which would let
// it through.
void RequirePositive(const FieldReader& reader, const std::string& key, float value) {
    if (!(value > 0)) reader.Fail(key, "must be greater than 0");
}

// Zero passes here, unlike in RequirePositive; the negated form refuses NaN again.
void RequireNotNegative(const FieldReader& reader, const std::string& key, float value) {
    if (!(value >= 0)) reader.Fail(key, "must not be negative");
}

// Passes true for requireFull, so a car template cannot leave wheel mass, radius or suspension to
// defaults.
CarAxleTemplate ReadAxle(FieldReader reader) {
    CarAxleTemplate axle;
    reader.Required("Position", axle.Position);
    axle.WheelConfig = ReadWheelConfig(reader.Object("WheelConfig"), true);
    reader.Required("SlipForGenerateParticle", axle.SlipForGenerateParticle);
    reader.Optional("TrailOffset", axle.TrailOffset);
    reader.Finish();
    return axle;
}
} // namespace

// The torque curve and the gear ratios must come from the asset; the other keys keep their
// defaults when absent. The checks after Finish look at the final values, so a default MaxRPM is
// tested like one that was read.
CarConfig ReadCarConfig(FieldReader reader) {
    CarConfig c;
    reader.Optional("MaxSteerAngle", c.MaxSteerAngle);
    reader.Optional("DriveType", c.DriveType);
    reader.Optional("AutomaticGearBox", c.AutomaticGearBox);
    reader.Optional("MaxMotorTorque", c.MaxMotorTorque);
    reader.Required("MotorTorqueFromRpmCurve", c.MotorTorqueFromRpmCurve);
    reader.Optional("MaxRPM", c.MaxRPM);
    reader.Optional("MinRPM", c.MinRPM);
    reader.Optional("CutOffRPM", c.CutOffRPM);
    reader.Optional("CutOffOffsetRPM", c.CutOffOffsetRPM);
    reader.Optional("CutOffTime", c.CutOffTime);
    reader.Optional("ProbabilityBackfire", c.ProbabilityBackfire);
    reader.Optional("RpmToNextGear", c.RpmToNextGear);
    reader.Optional("RpmToPrevGear", c.RpmToPrevGear);
    reader.Optional("MaxForwardSlipToBlockChangeGear", c.MaxForwardSlipToBlockChangeGear);
    reader.Optional("RpmEngineToRpmWheelsLerpSpeed", c.RpmEngineToRpmWheelsLerpSpeed);
    reader.Required("GearsRatio", c.GearsRatio);
    reader.Required("MainRatio", c.MainRatio);
    reader.Required("ReversGearRatio", c.ReversGearRatio);
    reader.Optional("MaxBrakeTorque", c.MaxBrakeTorque);
    reader.Optional("TargetSpeedIfBrakingGround", c.TargetSpeedIfBrakingGround);
    reader.Optional("BrakingSpeedOneWheelTime", c.BrakingSpeedOneWheelTime);
    reader.Finish();

    // A car without these cannot be driven.
    if (c.MotorTorqueFromRpmCurve.length() == 0)
        reader.Fail("MotorTorqueFromRpmCurve", "needs at least one key");
    // An empty list would pass the loop below without a failure, so it needs its own check.
    if (c.GearsRatio.empty()) reader.Fail("GearsRatio", "needs at least one forward gear");
    // Each ratio is reported under its own element path: for 3.2, 0, 1.1 the failure is at index
    // 1.
    for (std::size_t i = 0; i < c.GearsRatio.size(); ++i)
        if (!(c.GearsRatio[i] > 0))
            reader.FailAt(FieldReader::ElementPath(reader.Path("GearsRatio"), i), "must be greater than 0");
    RequirePositive(reader, "MainRatio", c.MainRatio);
    // The reverse ratio is written as a positive number too; -3 is refused.
    RequirePositive(reader, "ReversGearRatio", c.ReversGearRatio);
    RequirePositive(reader, "MaxRPM", c.MaxRPM);
    return c;
}

// No key is required, but the two divisors are checked after reading, whether their values were
// read or are defaults.
CarDriftConfig ReadCarDriftConfig(FieldReader reader) {
    CarDriftConfig c;
    reader.Optional("EnableSteerAngleMultiplier", c.EnableSteerAngleMultiplier);
    reader.Optional("MinSteerAngleMultiplier", c.MinSteerAngleMultiplier);
    reader.Optional("MaxSteerAngleMultiplier", c.MaxSteerAngleMultiplier);
    reader.Optional("MaxSpeedForMinAngleMultiplier", c.MaxSpeedForMinAngleMultiplier);
    reader.Optional("SteerAngleChangeSpeed", c.SteerAngleChangeSpeed);
    reader.Optional("MinSpeedForSteerHelp", c.MinSpeedForSteerHelp);
    reader.Optional("HelpSteerPower", c.HelpSteerPower);
    reader.Optional("OppositeAngularVelocityHelpPower", c.OppositeAngularVelocityHelpPower);
    reader.Optional("PositiveAngularVelocityHelpPower", c.PositiveAngularVelocityHelpPower);
    reader.Optional("MaxAngularVelocityHelpAngle", c.MaxAngularVelocityHelpAngle);
    reader.Optional("AngularVelucityInMaxAngle", c.AngularVelucityInMaxAngle);
    reader.Optional("AngularVelucityInMinAngle", c.AngularVelucityInMinAngle);
    reader.Optional("HandBrakeForwardStiffness", c.HandBrakeForwardStiffness);
    reader.Optional("HandBrakeSidewaysStiffness", c.HandBrakeSidewaysStiffness);
    reader.Finish();

    // The steering rules divide by these two.
    if (c.MaxSpeedForMinAngleMultiplier == 0)
        reader.Fail("MaxSpeedForMinAngleMultiplier", "must not be zero (the steering divides by it)");
    if (c.MaxAngularVelocityHelpAngle == 0)
        reader.Fail("MaxAngularVelocityHelpAngle", "must not be zero (the steering divides by it)");
    return c;
}

// IsFullConfig is read first because it decides how the later keys are read. With requireFull the
// key must be present and true; otherwise an absent key keeps the default. The two frictions are
// required either way.
Zel_Physics::Wheel::Zel_WheelColliderConfig ReadWheelConfig(FieldReader reader, bool requireFull) {
    Zel_Physics::Wheel::Zel_WheelColliderConfig c;
    reader.Optional("IsFoldout", c.IsFoldout);
    if (requireFull) {
        reader.Required("IsFullConfig", c.IsFullConfig);
        if (!c.IsFullConfig) reader.Fail("IsFullConfig", "must be true for a car template's wheels");
    } else {
        reader.Optional("IsFullConfig", c.IsFullConfig);
    }
    // Without IsFullConfig only the frictions are applied, so the rest may be left out.
    auto physical = [&](const std::string& key, auto& field) {
        // The flag is captured by reference and tested at each call, so it must have its final
        // value before the first use below.
        if (c.IsFullConfig)
            reader.Required(key, field);
        else
            reader.Optional(key, field);
    };
    physical("Mass", c.Mass);
    physical("Radius", c.Radius);
    physical("WheelDampingRate", c.WheelDampingRate);
    physical("SuspensionDistance", c.SuspensionDistance);
    physical("ForceAppPointDistance", c.ForceAppPointDistance);
    physical("Center", c.Center);
    physical("Spring", c.Spring);
    physical("Damper", c.Damper);
    physical("TargetPoint", c.TargetPoint);
    reader.Required("ForwardFriction", c.ForwardFriction);
    reader.Required("SidewaysFriction", c.SidewaysFriction);
    reader.Finish();
    // A partial record may leave Mass and Radius out, and they are not applied then, so they are
    // checked just for full ones.
    if (c.IsFullConfig) {
        RequirePositive(reader, "Mass", c.Mass);
        RequirePositive(reader, "Radius", c.Radius);
    }
    return c;
}

// No key is required and no range is checked: an object with just MaxSpeed 120 gives 120 with
// MinSpeed still 30.
GameBalance::RegimeSettings::AiConfig ReadAiConfig(FieldReader reader) {
    GameBalance::RegimeSettings::AiConfig c;
    reader.Optional("MaxSpeed", c.MaxSpeed);
    reader.Optional("MinSpeed", c.MinSpeed);
    reader.Optional("AccelSensitivity", c.AccelSensitivity);
    reader.Optional("BrakeSensitivity", c.BrakeSensitivity);
    reader.Optional("ReverceWaitTime", c.ReverceWaitTime);
    reader.Optional("ReverceTime", c.ReverceTime);
    reader.Optional("BetweenReverceTimeForReset", c.BetweenReverceTimeForReset);
    reader.Optional("OffsetToFirstTargetPoint", c.OffsetToFirstTargetPoint);
    reader.Optional("SpeedFactorToFirstTargetPoint", c.SpeedFactorToFirstTargetPoint);
    reader.Optional("OffsetToSecondTargetPoint", c.OffsetToSecondTargetPoint);
    reader.Optional("SpeedFactorToSecondTargetPoint", c.SpeedFactorToSecondTargetPoint);
    reader.Optional("LookAngleSppedFactor", c.LookAngleSppedFactor);
    reader.Optional("SetSteerAngleSensitivity", c.SetSteerAngleSensitivity);
    reader.Finish();
    return c;
}

// Child objects go through their own readers, so an unknown key inside FrontWheels is rejected
// there, before this object's Finish.
CarTemplate ReadCarTemplate(FieldReader reader) {
    CarTemplate t;
    reader.Required("Mass", t.Mass);
    reader.Required("BodySize", t.BodySize);
    reader.Required("BodyCenter", t.BodyCenter);
    reader.Required("COM", t.COM);
    reader.Optional("AirDragArea", t.AirDragArea);
    reader.Optional("DownforceArea", t.DownforceArea);
    t.FrontWheels = ReadAxle(reader.Object("FrontWheels"));
    t.RearWheels = ReadAxle(reader.Object("RearWheels"));
    t.CarConfig = ReadCarConfig(reader.Object("CarConfig"));
    // Has guards the call, so a template without drift settings keeps the member as constructed.
    if (reader.Has("CarDriftConfig")) t.CarDriftConfig = ReadCarDriftConfig(reader.Object("CarDriftConfig"));
    reader.Finish();
    RequirePositive(reader, "Mass", t.Mass);
    // An area of 0 is accepted, while a Mass of 0 is not.
    RequireNotNegative(reader, "AirDragArea", t.AirDragArea);
    RequireNotNegative(reader, "DownforceArea", t.DownforceArea);
    return t;
}

// Values are gathered in locals because the preset is built in one constructor call; m_Mesh alone
// may be absent.
CarColorPreset ReadCarColorPreset(FieldReader reader) {
    Color color;
    float smoothness = 0;
    std::string mesh;
    reader.Required("m_Color", color);
    reader.Required("m_Smoothness", smoothness);
    reader.Optional("m_Mesh", mesh);
    reader.Finish();
    return CarColorPreset(color, smoothness, mesh);
}

// ServerName has no setters, so both texts are read first and passed to its constructor.
GameBalance::ServerName ReadServerName(FieldReader reader) {
    std::string caption, token;
    reader.Required("m_ServerCaption", caption);
    reader.Required("m_ServerToken", token);
    reader.Finish();
    return GameBalance::ServerName(caption, token);
}
