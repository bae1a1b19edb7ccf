#pragma once
// Keeps its object active only while the renderer's shadows are off (a stand-in for the shadow they
// would draw), checked at creation and after every quality change.
#include "engine/core/Behaviour.h"

class HideObjectIfShadowsEnabled : public Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
};
