#pragma once
// The physics library's pair dispatcher, except that a trigger box meeting a body made of boxes is settled by
// an exact overlap test instead of a full contact manifold: a trigger needs to know only whether it overlaps.
// Other pairs, and triggers of other shapes, take the library's usual path. Private to engine/physics.
#include <btBulletCollisionCommon.h>

#include <vector>

class TriggerDispatcher final : public btCollisionDispatcher {
public:
    // A trigger pair found overlapping; the child indices name the compound children (-1 for a plain shape).
    struct Overlap {
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        int childA = -1, childB = -1;
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    // Overlaps found by the quick test during the last dispatch (the last step).
    const std::vector<Overlap>& overlaps() const { return m_Overlaps; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // True when the pair was a trigger box against boxes and has been settled here.
    bool SettleTrigger(btBroadphasePair& pair);

    std::vector<Overlap> m_Overlaps;
};
