#pragma once
// How a desktop pretends to be a phone under --mobile: which keys tilt the device and how fast.
#include "engine/input/KeyCode.h"

#include "engine/storage/FieldReader.h"

#include <vector>

class MobileEmulationSettings {
public:
    static MobileEmulationSettings FromJson(FieldReader reader);

    const std::vector<KeyCode>& TiltLeftKeys() const { return m_TiltLeftKeys; }
    const std::vector<KeyCode>& TiltRightKeys() const { return m_TiltRightKeys; }
    const std::vector<KeyCode>& ModifiedTiltLeftKeys() const { return m_ModifiedTiltLeftKeys; }
    const std::vector<KeyCode>& ModifiedTiltRightKeys() const { return m_ModifiedTiltRightKeys; }
    const std::vector<KeyCode>& TiltModifiers() const { return m_TiltModifiers; }
    float MaxTilt() const { return m_MaxTilt; }
    float TiltSpeed() const { return m_TiltSpeed; }
    float ReturnSpeed() const { return m_ReturnSpeed; }

private:
    std::vector<KeyCode> m_TiltLeftKeys{KeyCode::J};                   // tilt left while held
    std::vector<KeyCode> m_TiltRightKeys{KeyCode::L};                  // tilt right while held
    std::vector<KeyCode> m_ModifiedTiltLeftKeys{KeyCode::LeftArrow};   // tilt left with a modifier
    std::vector<KeyCode> m_ModifiedTiltRightKeys{KeyCode::RightArrow}; // tilt right with a modifier
    std::vector<KeyCode> m_TiltModifiers{KeyCode::LeftShift, KeyCode::RightShift}; // the modifiers
    float m_MaxTilt = 0.75f;    // sideways acceleration at full tilt, g (x 90 = degrees the game reads)
    float m_TiltSpeed = 1.5f;   // how fast a held key tilts the device, g/s
    float m_ReturnSpeed = 3.0f; // how fast a released device comes back level, g/s
};
