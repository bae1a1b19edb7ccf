/*
 * Finds the first contact of one swept sphere by walking the world's broadphase, keeping nothing
 * between calls. CastGround starts a Sweep, whose process filters each object the tree reports and
 * sweeps it by shape: boxes directly, meshes through TriangleSweep, the rest through the library.
 * All three paths offer their contacts to one Nearest, which writes the caller's GroundHit, so
 * each object is measured against what was found before it.
 */
#include "engine/physics/GroundCast.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/PhysicsLookup.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

namespace {

Vector3 Rotate(const btMatrix3x3& basis, const Vector3& v) {
    return FromBullet(basis * ToBullet(v));
}

// Keeps the nearest contact, turning it from a shape's frame into the world.
struct Nearest {
    GroundHit& hit;
    bool found = false;

    void Offer(const SweepContact& local, const btTransform& toWorld, const btCollisionObject* object,
               int child) {
        // Objects and triangles need not arrive in order of distance, so each contact is compared;
        // on equal fractions the earlier one stays.
        if (found && !(local.fraction < hit.contact.fraction)) return;
        found = true;
        hit.object = object;
        hit.child = child;
        hit.contact.fraction = local.fraction;
        hit.contact.point = FromBullet(toWorld * ToBullet(local.point));
        hit.contact.normal = Rotate(toWorld.getBasis(), local.normal);
    }
};

// The triangles of a mesh near the sweep, in the mesh's frame.
struct TriangleSweep final : btTriangleCallback {
    // `from` and `motion` are expected in the mesh's frame; contacts return to the world through
    // the object's pose.
    TriangleSweep(Nearest& nearest, const btCollisionObject* object, const Vector3& from,
                  const Vector3& motion, float radius, float margin)
        : m_Nearest(nearest), m_Object(object), m_From(from), m_Motion(motion), m_Radius(radius),
          m_Margin(margin) {}
    void processTriangle(btVector3* triangle, int /*partId*/, int triangleIndex) override {
        SweepContact contact;
        if (SphereSweep::AgainstTriangle(FromBullet(triangle[0]), FromBullet(triangle[1]),
                                         FromBullet(triangle[2]), m_Margin, m_From, m_Motion, m_Radius,
                                         contact))
            m_Nearest.Offer(contact, m_Object->getWorldTransform(), m_Object, triangleIndex);
    }
    Nearest& m_Nearest;
    const btCollisionObject* m_Object;
    Vector3 m_From, m_Motion;
    float m_Radius, m_Margin;
};

// What the library's cast reports, for shapes swept the slow way.
struct LibraryResult final : btCollisionWorld::ClosestConvexResultCallback {
    LibraryResult(const btVector3& from, const btVector3& to, float closest)
        : ClosestConvexResultCallback(from, to) {
        // Seeded with the nearest fraction so far, which lets the library drop farther hits.
        m_closestHitFraction = closest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        m_Child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int m_Child = 0;
};

// Walks the broadphase along the sweep and sweeps every wanted object it passes.
struct Sweep final : btBroadphaseRayCallback {
    Sweep(float radius, const Vector3& from, const Vector3& to, const btCollisionObject* self,
          std::uint32_t mask, Nearest& nearest)
        : m_Radius(radius), m_From(from), m_To(to), m_Motion(to - from), m_Self(self), m_Mask(mask),
          m_Nearest(nearest) {
        // Set up as the library's own sweep does for its tree walk: unit direction, distance as the limit.
        btVector3 motion = ToBullet(m_Motion);
        // A motion too short to normalise gets a zero direction instead of a division by almost
        // nothing; the distance limit below then becomes 0 as well.
        btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis without motion gets a huge inverse in place of a division by zero. For a
            // sweep 0.5 straight down, the direction is (0, -1, 0), the y inverse is -1 with its
            // sign set, and m_lambda_max is 0.5.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // No later object can beat fraction 0, so it is turned away before any work on its shape.
        if (m_Nearest.found && m_Nearest.hit.contact.fraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const PhysicsHandle* handle = HandleOf(object);
        // Returning true here just passes over the object. The null test must come before the
        // handle is read.
        if (object == m_Self || !handle || handle->trigger ||
            !LayerCollisionTable::LayerInMask(m_Mask, handle->layer))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            // In its own frame the box is axis-aligned, and the fraction found there holds in the
            // world too, as a rigid pose keeps lengths.
            btTransform toLocal = pose.inverse();
            SweepContact contact;
            if (SphereSweep::AgainstBox(FromBullet(box->getHalfExtentsWithoutMargin()), box->getMargin(),
                                        FromBullet(toLocal * ToBullet(m_From)),
                                        Rotate(toLocal.getBasis(), m_Motion), m_Radius, contact))
                m_Nearest.Offer(contact, pose, object, 0);
        } else if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            auto* mesh =
                const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape));
            btTransform toLocal = pose.inverse();
            btVector3 from = toLocal * ToBullet(m_From), to = toLocal * ToBullet(m_To);
            // The mesh's tree bounds bare triangles, so the swept box needs the sphere's radius
            // plus the mesh's margin, or triangles met by the sphere's side would be passed over.
            float reach = m_Radius + mesh->getMargin();
            TriangleSweep triangles(m_Nearest, object, FromBullet(from), FromBullet(to - from), m_Radius,
                                    mesh->getMargin());
            mesh->performConvexcast(&triangles, from, to, btVector3(-reach, -reach, -reach),
                                    btVector3(reach, reach, reach));
        } else {
            SweepWithLibrary(object, shape, pose);
        }
        return true;
    }

    void SweepWithLibrary(btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose) {
        btSphereShape sphere(m_Radius);
        btTransform from(btQuaternion::getIdentity(), ToBullet(m_From));
        btTransform to(btQuaternion::getIdentity(), ToBullet(m_To));
        LibraryResult result(from.getOrigin(), to.getOrigin(),
                             m_Nearest.found ? m_Nearest.hit.contact.fraction : 1.0f);
        btCollisionWorld::objectQuerySingle(&sphere, from, to, object, shape, pose, result, 0.0f);
        // A seed below 1 makes hasHit true before anything is met; the hit object, null until
        // then, shows whether this cast found a contact.
        if (!result.hasHit() || result.m_hitCollisionObject != object) return;
        SweepContact contact{result.m_closestHitFraction, FromBullet(result.m_hitPointWorld),
                             FromBullet(result.m_hitNormalWorld)};
        // Point and normal are in the world already, hence the identity pose.
        m_Nearest.Offer(contact, btTransform::getIdentity(), object, result.m_Child);
    }

    float m_Radius;
    Vector3 m_From, m_To, m_Motion;
    const btCollisionObject* m_Self;
    std::uint32_t m_Mask;
    Nearest& m_Nearest;
};

} // namespace

bool CastGround(btCollisionWorld& world, float radius, const Vector3& from, const Vector3& to,
                const btCollisionObject* self, std::uint32_t mask, GroundHit& hit) {
    hit = GroundHit{};
    Nearest nearest{hit};
    Sweep sweep(radius, from, to, self, mask, nearest);
    // The ray follows the sphere's centre, and the box widens it to the sphere's size. With radius
    // 0.2, an object 0.15 beside the line would be missed without it.
    world.getBroadphase()->rayTest(ToBullet(from), ToBullet(to), sweep, btVector3(-radius, -radius, -radius),
                                   btVector3(radius, radius, radius));
    return nearest.found;
}
