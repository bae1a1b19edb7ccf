/*
 * Sorts the gap between a replica and its target into three bands, then blends the pose by that
 * band's shares or returns the target itself.
 */
#include "multiplayer/ReplicaSmoothing.h"

#include "balance/MultiplayerSettings.h"

ReplicaSmoothing::ReplicaSmoothing(const GameBalance::MultiplayerSettings& settings)
    : m_SlowPosLerp(settings.SlowPosSyncLerp()), m_SlowRotLerp(settings.SlowRotSyncLerp()),
      m_FastPosLerp(settings.FastPosSyncLerp()), m_FastRotLerp(settings.FastRotSyncLerp()),
      m_SqrDistanceFastLerp(settings.DistanceFastSync() * settings.DistanceFastSync()),
      m_SqrDistanceTeleport(settings.DistanceTeleport() * settings.DistanceTeleport()) {}

// Both limits are exclusive. With limits of 2 and 10, stored as 4 and 100, a gap of 3 gives 9 and
// is Fast; a gap of exactly 10 is Teleport.
ReplicaSmoothing::Band ReplicaSmoothing::BandFor(const Vector3& current, const Vector3& target) const {
    const float sqrDistance = (target - current).sqrMagnitude();
    if (sqrDistance < m_SqrDistanceFastLerp) return Band::Slow;
    if (sqrDistance < m_SqrDistanceTeleport) return Band::Fast;
    return Band::Teleport;
}

// Position distance alone picks the band, so a replica in place but turned far off still rotates
// by the slow share.
ReplicaPose ReplicaSmoothing::Step(const ReplicaPose& current, const ReplicaPose& target) const {
    switch (BandFor(current.Position, target.Position)) {
    case Band::Slow:
        return {Vector3::Lerp(current.Position, target.Position, m_SlowPosLerp),
                Quaternion::Lerp(current.Rotation, target.Rotation, m_SlowRotLerp)};
    case Band::Fast:
        return {Vector3::Lerp(current.Position, target.Position, m_FastPosLerp),
                Quaternion::Lerp(current.Rotation, target.Rotation, m_FastRotLerp)};
    case Band::Teleport:
        break;
    }
    return target;
}
