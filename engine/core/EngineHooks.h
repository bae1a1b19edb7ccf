#pragma once
// What other engine layers plug into the frame loop. Core calls these at fixed points of the frame and
// knows nothing else about input, physics, rendering or audio.

// Polled first thing each frame.
class IInputHook {
public:
    virtual ~IInputHook() = default;
    virtual void Poll() = 0;
};

// One physics step of `seconds`, then the trigger and collision notifications gathered during it.
class IPhysicsWorld {
public:
    virtual ~IPhysicsWorld() = default;
    virtual void Step(float seconds) = 0;
    virtual void DeliverNotifications() = 0;
};

// Draws the frame after LateUpdate.
class IRenderHook {
public:
    virtual ~IRenderHook() = default;
    virtual void Render() = 0;
};

// Mixes after rendering; `unscaledDeltaTime` is the real frame time, s.
class IAudioHook {
public:
    virtual ~IAudioHook() = default;
    virtual void Update(float unscaledDeltaTime) = 0;
};
