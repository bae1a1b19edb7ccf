/*
 * Answers sphere sweeps from a kept copy of nearby static geometry and a list of moving bodies
 * rebuilt each step. Prepare has to run before the step's Cast calls: it refills m_Static and
 * m_Triangles through Gather when the held box no longer serves, has PickCandidates choose each
 * mesh's triangles for the step, then rebuilds m_Moving. Cast runs a Sweep over both lists, and
 * each contact passes through Nearest into the caller's GroundHit. The static list keeps bare
 * object pointers and inverse poses, so a static thing that moves or goes must come with a new
 * staticVersion.
 */
#include "engine/physics/GroundCache.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/PhysicsLookup.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>

namespace {

// Room the moving bodies' broadphase bounds are given, m: as the broadphase's own tree gives its leaves.
constexpr float MovingBoundsMargin = 0.05f;
// Starting room of the buffers; enough for a car on any of the game's tracks, so they never grow mid-race.
constexpr std::size_t ReservedThings = 64;
constexpr std::size_t ReservedTriangles = 1024;
constexpr std::size_t ReservedMoving = 16;

Vector3 Rotate(const btMatrix3x3& basis, const Vector3& v) {
    return FromBullet(basis * ToBullet(v));
}

Vector3 Lowest(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Highest(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Bounds that just touch count as overlapping: 0 to 1 against 1 to 2 passes, and the exact sweep
// decides.
bool Overlap(const btVector3& lowA, const btVector3& highA, const btVector3& lowB, const btVector3& highB) {
    return lowA.x() <= highB.x() && highA.x() >= lowB.x() && lowA.y() <= highB.y() && highA.y() >= lowB.y() &&
           lowA.z() <= highB.z() && highA.z() >= lowB.z();
}

bool Overlap(const Vector3& lowA, const Vector3& highA, const Vector3& lowB, const Vector3& highB) {
    return lowA.x <= highB.x && highA.x >= lowB.x && lowA.y <= highB.y && highA.y >= lowB.y &&
           lowA.z <= highB.z && highA.z >= lowB.z;
}

bool Inside(const btVector3& low, const btVector3& high, const btVector3& outerLow,
            const btVector3& outerHigh) {
    return low.x() >= outerLow.x() && low.y() >= outerLow.y() && low.z() >= outerLow.z() &&
           high.x() <= outerHigh.x() && high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
}

// Whether the casts of a body on layers in `mask` can meet this object at all.
bool Solid(const btCollisionObject* object, const btCollisionObject* self, std::uint32_t mask) {
    // An object without a handle is not solid, so a caller may read the handle once this has
    // returned true. Gather passes a null `self`, which matches no object.
    const PhysicsHandle* handle = HandleOf(object);
    return object != self && handle && !handle->trigger &&
           LayerCollisionTable::LayerInMask(mask, handle->layer);
}

// Keeps the nearest contact, turning it from a shape's frame into the world.
struct Nearest {
    GroundHit& hit;
    bool found = false;

    bool Touching() const { return found && hit.contact.fraction == 0.0f; }
    void Offer(const SweepContact& local, const btTransform& toWorld, const btCollisionObject* object,
               int child, bool inWorldFrame = false) {
        // On a tie the contact offered first stays: with 0.4 held, another 0.4 is refused and 0.3
        // replaces it. Fraction 0, a touch at the very start, therefore ends the search.
        if (found && !(local.fraction < hit.contact.fraction)) return;
        found = true;
        hit.object = object;
        hit.child = child;
        hit.contact.fraction = local.fraction;
        if (inWorldFrame) {
            hit.contact.point = local.point;
            hit.contact.normal = local.normal;
            return;
        }
        // The point takes rotation and translation, the normal rotation alone, since a direction
        // must not be shifted. The fraction stays as it is because a rigid pose keeps lengths.
        hit.contact.point = FromBullet(toWorld * ToBullet(local.point));
        hit.contact.normal = Rotate(toWorld.getBasis(), local.normal);
    }
};

// What the library's cast reports, for shapes swept the slow way.
struct LibraryResult final : btCollisionWorld::ClosestConvexResultCallback {
    LibraryResult(const btVector3& from, const btVector3& to, float closest)
        : ClosestConvexResultCallback(from, to) {
        m_closestHitFraction = closest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A plain convex shape comes without shape info and gives child 0; for a compound the
        // library puts the child's number in the triangle index.
        m_Child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int m_Child = 0;
};

// Bounds of the box `low`..`high` seen from another frame.
void BoundsIn(const btTransform& frame, const btVector3& low, const btVector3& high, btVector3& outLow,
              btVector3& outHigh) {
    // The centre takes the full transform; each new half extent sums the old ones weighted by the
    // absolute values of a rotation row. Half extents (1, 1, 1) turned 45 degrees about y become
    // about (1.41, 1, 1.41). The result can be larger than the turned box but encloses it.
    btVector3 centre = frame * ((low + high) * 0.5f);
    btVector3 half = (high - low) * 0.5f;
    const btMatrix3x3& basis = frame.getBasis();
    btVector3 extent(basis[0].absolute().dot(half), basis[1].absolute().dot(half),
                     basis[2].absolute().dot(half));
    outLow = centre - extent;
    outHigh = centre + extent;
}

} // namespace

// One cast against what the cache holds.
struct GroundCache::Sweep {
    const GroundCache& cache;
    float radius;
    Vector3 from, to, motion;
    btVector3 low, high; // bounds of the swept sphere, world
    Nearest nearest;

    void Against(const Thing& thing) {
        if (!Overlap(thing.low, thing.high, low, high)) return;
        const btCollisionObject* object = thing.object;
        const btCollisionShape* shape = object->getCollisionShape();
        if (thing.kind == Kind::Box) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            // In its own frame the box is axis-aligned. toLocal dates from the gathering while
            // Offer gets the object's present pose; the two are inverse as long as the object has
            // not moved since.
            SweepContact contact;
            if (SphereSweep::AgainstBox(FromBullet(box->getHalfExtentsWithoutMargin()), box->getMargin(),
                                        FromBullet(thing.toLocal * ToBullet(from)),
                                        Rotate(thing.toLocal.getBasis(), motion), radius, contact))
                nearest.Offer(contact, object->getWorldTransform(), object, 0);
        } else if (thing.kind == Kind::Mesh) {
            AgainstTriangles(thing, shape->getMargin());
        } else {
            WithLibrary(object);
        }
    }

    void AgainstTriangles(const Thing& thing, float margin) {
        Vector3 localFrom = from, localMotion = motion;
        if (!thing.inWorldFrame) {
            localFrom = FromBullet(thing.toLocal * ToBullet(from));
            localMotion = Rotate(thing.toLocal.getBasis(), motion);
        }
        Vector3 localTo = localFrom + localMotion;
        // A stored triangle's bounds cover its bare corners, so this cast's box grows by radius
        // and margin together: with 0.2 and 0.04, a triangle 0.23 to the side is still tried.
        float reach = radius + margin;
        Vector3 reachBox{reach, reach, reach};
        Vector3 sweptLow = Lowest(localFrom, localTo) - reachBox;
        Vector3 sweptHigh = Highest(localFrom, localTo) + reachBox;
        const int* first = cache.m_Candidates.data() + thing.firstCandidate;
        for (const int* index = first; index != first + thing.candidateCount; ++index) {
            // A candidate is a position in m_Triangles; the child reported is t->index, the
            // triangle's number in the mesh.
            const Triangle* t = &cache.m_Triangles[static_cast<std::size_t>(*index)];
            if (!Overlap(t->low, t->high, sweptLow, sweptHigh)) continue;
            SweepContact contact;
            if (SphereSweep::AgainstTriangle(t->shape, margin, localFrom, localMotion, radius, contact)) {
                nearest.Offer(contact, thing.object->getWorldTransform(), thing.object, t->index,
                              thing.inWorldFrame);
                if (nearest.Touching()) return;
            }
        }
    }

    void WithLibrary(const btCollisionObject* object) {
        btSphereShape sphere(radius);
        btTransform start(btQuaternion::getIdentity(), ToBullet(from));
        btTransform end(btQuaternion::getIdentity(), ToBullet(to));
        LibraryResult result(start.getOrigin(), end.getOrigin(),
                             nearest.found ? nearest.hit.contact.fraction : 1.0f);
        btCollisionWorld::objectQuerySingle(&sphere, start, end, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), result,
                                            0.0f);
        // hasHit asks whether the closest fraction is below 1, which holds from the start when the
        // result was seeded with, say, 0.4. The object pointer stays null until a hit is recorded
        // and so tells the two apart.
        if (!result.hasHit() || result.m_hitCollisionObject != object) return;
        SweepContact contact{result.m_closestHitFraction, FromBullet(result.m_hitPointWorld),
                             FromBullet(result.m_hitNormalWorld)};
        nearest.Offer(contact, btTransform::getIdentity(), object, result.m_Child);
    }
};

GroundCache::GroundCache() {
    m_Static.reserve(ReservedThings);
    m_Triangles.reserve(ReservedTriangles);
    m_Candidates.reserve(ReservedTriangles);
    m_Moving.reserve(ReservedMoving);
}

void GroundCache::Prepare(btCollisionWorld& world, const std::vector<const btCollisionObject*>& moving,
                          const btVector3& low, const btVector3& high, const btVector3& gatherLow,
                          const btVector3& gatherHigh, const btCollisionObject* self, std::uint32_t mask,
                          std::uint64_t staticVersion) {
    // The mask matters because Gather leaves out layers it does not contain. With x held from -10
    // to 10, a step asking for 2 to 6 reuses the cache and one asking for 7 to 11 gathers again.
    if (!m_Valid || mask != m_Mask || staticVersion != m_StaticVersion || !Inside(low, high, m_Low, m_High)) {
        m_Mask = mask;
        m_StaticVersion = staticVersion;
        m_Low = gatherLow;
        // The asked box is merged in, in case the larger box falls short of it on some side:
        // gatherLow.x of -1 and low.x of -2 give -2. Otherwise casts there could miss static
        // things.
        m_Low.setMin(low);
        m_High = gatherHigh;
        m_High.setMax(high);
        Gather(world, m_Low, m_High, mask);
        m_Valid = true;
    }
    // Runs even when the cache was kept, since the step's box moves about within it, and after any
    // Gather, which sets the triangle ranges read here.
    PickCandidates(low, high);
    m_Moving.clear();
    btVector3 room(MovingBoundsMargin, MovingBoundsMargin, MovingBoundsMargin);
    for (const btCollisionObject* object : moving) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy || !Solid(object, self, mask)) continue;
        Thing thing;
        thing.object = object;
        thing.low = proxy->m_aabbMin - room;
        thing.high = proxy->m_aabbMax + room;
        // Kind and toLocal keep their defaults, so Against hands a moving body to WithLibrary,
        // which reads its current pose.
        if (Overlap(thing.low, thing.high, low, high)) m_Moving.push_back(thing);
    }
}

void GroundCache::Gather(btCollisionWorld& world, const btVector3& low, const btVector3& high,
                         std::uint32_t mask) {
    struct Collect final : btBroadphaseAabbCallback {
        GroundCache& cache;
        std::uint32_t mask;
        Collect(GroundCache& c, std::uint32_t m) : cache(c), mask(m) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Moving bodies are looked at every step, not kept.
            if (!Solid(object, nullptr, mask) || !HandleOf(object)->isStatic) return true;
            Thing thing;
            thing.object = object;
            thing.low = proxy->m_aabbMin;
            thing.high = proxy->m_aabbMax;
            const btTransform& pose = object->getWorldTransform();
            thing.toLocal = pose.inverse();
            // The comparison is exact, so a pose slightly off the origin still has its points
            // turned.
            thing.inWorldFrame = pose.getOrigin().isZero() && pose.getBasis() == btMatrix3x3::getIdentity();
            // Against and GatherTriangles cast the shape pointer on the strength of this choice.
            // Other types, compounds and scaled meshes among them, are left to the library's cast.
            int type = object->getCollisionShape()->getShapeType();
            thing.kind = type == BOX_SHAPE_PROXYTYPE             ? Kind::Box
                         : type == TRIANGLE_MESH_SHAPE_PROXYTYPE ? Kind::Mesh
                                                                 : Kind::Other;
            cache.m_Static.push_back(thing);
            return true;
        }
    };
    m_Static.clear();
    m_Triangles.clear();
    Collect collect(*this, mask);
    world.getBroadphase()->aabbTest(low, high, collect);
    // Left until the walk is over, when m_Static has stopped growing and references into it hold.
    // Going mesh by mesh also keeps each one's triangles in an unbroken run.
    for (Thing& thing : m_Static)
        if (thing.kind == Kind::Mesh) GatherTriangles(thing, low, high);
}

void GroundCache::GatherTriangles(Thing& thing, const btVector3& low, const btVector3& high) {
    struct Collect final : btTriangleCallback {
        std::vector<Triangle>& triangles;
        explicit Collect(std::vector<Triangle>& t) : triangles(t) {}
        void processTriangle(btVector3* corners, int /*partId*/, int triangleIndex) override {
            Vector3 a = FromBullet(corners[0]), b = FromBullet(corners[1]), c = FromBullet(corners[2]);
            Triangle t;
            t.shape = SphereSweep::Triangle(a, b, c);
            t.low = Lowest(Lowest(a, b), c);
            t.high = Highest(Highest(a, b), c);
            t.index = triangleIndex;
            triangles.push_back(t);
        }
    };
    const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(thing.object->getCollisionShape());
    btVector3 localLow, localHigh;
    BoundsIn(thing.toLocal, low, high, localLow, localHigh);
    // A triangle counts from as far as its rounded surface reaches.
    btVector3 margin(mesh->getMargin(), mesh->getMargin(), mesh->getMargin());
    // The mesh's run starts where the list ends now: with 300 triangles held and 120 added,
    // firstTriangle is 300 and triangleCount 120. A mesh with none in reach gets a count of 0.
    thing.firstTriangle = static_cast<int>(m_Triangles.size());
    Collect collect(m_Triangles);
    mesh->processAllTriangles(&collect, localLow - margin, localHigh + margin);
    thing.triangleCount = static_cast<int>(m_Triangles.size()) - thing.firstTriangle;
}

// The gathered box serves several steps; each step's casts look only at the triangles reaching into its own
// box, picked once here rather than once per wheel.
void GroundCache::PickCandidates(const btVector3& low, const btVector3& high) {
    m_Candidates.clear();
    for (Thing& thing : m_Static) {
        if (thing.kind != Kind::Mesh) continue;
        thing.firstCandidate = static_cast<int>(m_Candidates.size());
        btVector3 localLow, localHigh;
        BoundsIn(thing.toLocal, low, high, localLow, localHigh);
        float margin = thing.object->getCollisionShape()->getMargin();
        // Only the mesh's margin is added, not the sphere's radius, so the step's box must already
        // enclose the whole swept sphere.
        Vector3 pickLow = FromBullet(localLow) - Vector3{margin, margin, margin};
        Vector3 pickHigh = FromBullet(localHigh) + Vector3{margin, margin, margin};
        for (int i = thing.firstTriangle; i != thing.firstTriangle + thing.triangleCount; ++i) {
            const Triangle& t = m_Triangles[static_cast<std::size_t>(i)];
            if (Overlap(t.low, t.high, pickLow, pickHigh)) m_Candidates.push_back(i);
        }
        thing.candidateCount = static_cast<int>(m_Candidates.size()) - thing.firstCandidate;
    }
}

bool GroundCache::Cast(float radius, const Vector3& from, const Vector3& to, GroundHit& hit) const {
    // Reset first, so that a miss leaves the object null whatever the caller's record held before.
    hit = GroundHit{};
    btVector3 start = ToBullet(from), end = ToBullet(to);
    btVector3 room(radius, radius, radius);
    // The bounds start as the two ends of the path, in either order, and setMin and setMax sort
    // them out. From y 1.0 down to 0.4 with radius 0.1, low.y goes 1.0, 0.4, 0.3 and high.y 0.4,
    // 1.0, 1.1.
    Sweep sweep{*this, radius, from, to, to - from, start, end, Nearest{hit}};
    sweep.low.setMin(end);
    sweep.high.setMax(start);
    sweep.low -= room;
    sweep.high += room;
    // Static things come first, so on equal fractions they win over a moving body.
    for (const Thing& thing : m_Static) {
        if (sweep.nearest.Touching()) return true;
        sweep.Against(thing);
    }
    for (const Thing& thing : m_Moving) {
        if (sweep.nearest.Touching()) return true;
        sweep.Against(thing);
    }
    return sweep.nearest.found;
}
