/*
 * Starts from the in-class defaults and offers each member to the reader as an optional field,
 * with numeric limits on the three floats. Finish closes the read before the settings are returned
 * by value.
 */
#include "engine/input/MobileEmulationSettings.h"

#include "engine/input/InputAxisSettings.h"

MobileEmulationSettings MobileEmulationSettings::FromJson(FieldReader reader) {
    MobileEmulationSettings s;
    reader.Optional("m_TiltLeftKeys", s.m_TiltLeftKeys);
    reader.Optional("m_TiltRightKeys", s.m_TiltRightKeys);
    reader.Optional("m_ModifiedTiltLeftKeys", s.m_ModifiedTiltLeftKeys);
    reader.Optional("m_ModifiedTiltRightKeys", s.m_ModifiedTiltRightKeys);
    reader.Optional("m_TiltModifiers", s.m_TiltModifiers);
    reader.Optional("m_MaxTilt", s.m_MaxTilt, Range::Between(0, 180));
    reader.Optional("m_TiltSpeed", s.m_TiltSpeed, Range::Between(0, 10000));
    reader.Optional("m_ReturnSpeed", s.m_ReturnSpeed, Range::Between(0, 10000));
    reader.Finish();
    return s;
}
