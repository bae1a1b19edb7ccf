#pragma once
// Full-screen blur on the camera of the same object: `iterations` passes, each sampling `blurSpread`
// further apart. Off while disabled, at zero iterations, or when the quality level has no blur.
#include "engine/core/Behaviour.h"

class BlurEffect final : public Behaviour {
public:
    int iterations() const { return m_Iterations; }
    void SetIterations(int iterations) { m_Iterations = iterations < 0 ? 0 : iterations; }
    float blurSpread() const { return m_BlurSpread; }
    void SetBlurSpread(float spread) { m_BlurSpread = spread < 0 ? 0 : spread; }

private:
    int m_Iterations = 3;      // passes
    float m_BlurSpread = 0.6f; // tap distance added per pass, in half-resolution texels
};
