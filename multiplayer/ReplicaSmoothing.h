#pragma once
// How far a replica's body moves toward the pose its owner reported, per received record: a small share
// when close, a larger one when further off, straight there beyond the teleport distance.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace GameBalance {
class MultiplayerSettings;
}

struct ReplicaPose {
    Vector3 Position;
    Quaternion Rotation;
};

class ReplicaSmoothing {
public:
    enum class Band { Slow, Fast, Teleport };

    explicit ReplicaSmoothing(const GameBalance::MultiplayerSettings& settings);

    Band BandFor(const Vector3& current, const Vector3& target) const;
    ReplicaPose Step(const ReplicaPose& current, const ReplicaPose& target) const;

private:
    float m_SlowPosLerp; // share of the way per record inside the fast distance
    float m_SlowRotLerp;
    float m_FastPosLerp; // share of the way per record inside the teleport distance
    float m_FastRotLerp;
    float m_SqrDistanceFastLerp; // squared, so a record costs no square root
    float m_SqrDistanceTeleport;
};
