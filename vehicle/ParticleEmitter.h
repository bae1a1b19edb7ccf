#pragma once
// A particle system as the car code uses one: placed somewhere and told to emit. The renderer's particle
// systems derive from it; this base only counts what it was asked to emit, so headless runs and tests can
// see the requests.
#include "engine/core/Component.h"

class ParticleEmitter : public Component {
public:
    virtual void Emit(int count) { m_Emitted += count; }
    // Particles asked for since creation.
    int EmittedCount() const { return m_Emitted; }

private:
    int m_Emitted = 0;
};
