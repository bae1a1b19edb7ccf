#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxMeshAlgorithm.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLookup.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SingleShapeBodyAlgorithm.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace {

// Broadphase rule: the layer table, plus triggers never pair with triggers or with scenery, scenery never
// with scenery, and a body never with its own triggers.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const LayerCollisionTable& table) : m_Table(table) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsHandle* a = HandleOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsHandle* b = HandleOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->isStatic && b->isStatic) return false;
        if (a->trigger && (b->trigger || b->isStatic)) return false;
        if (b->trigger && a->isStatic) return false;
        if (OwnTrigger(*a, *b) || OwnTrigger(*b, *a)) return false;
        return m_Table.Collide(a->layer, b->layer);
    }

private:
    static bool OwnTrigger(const PhysicsHandle& trigger, const PhysicsHandle& body) {
        return trigger.collider && body.body && trigger.collider->attachedRigidBody() == body.body;
    }
    const LayerCollisionTable& m_Table;
};

// Bounds in the broadphase's tree reach ahead of a moving object by this many times its half size (2: its
// own size), so that a car is re-filed (and the trees searched for its new pairs) every few steps rather than
// every step. Pairs found early only cost a comparison of the objects' own bounds.
constexpr float BoundsLookAhead = 2.0f;
// The contact solver stops iterating once no contact changes its speed by more than this in an iteration,
// m/s; further iterations could not change anything a race shows.
constexpr float SolverSettledSpeed = 0.01f;

std::unique_ptr<btCollisionConfiguration> MakeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max(sizeof(BoxMeshAlgorithm), sizeof(SingleShapeBodyAlgorithm)));
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->setVelocityPrediction(BoundsLookAhead);
    return broadphase;
}

// The library's world, without its search for fast bodies to sweep ahead when no body asks to be swept (none
// has a motion threshold for continuous collision): that search predicts every body's next pose only to
// compare the motion with a threshold of zero.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0)
                return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        releasePredictiveContacts();
    }
};

template <class T> void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Pose of a collider's shape: its object's pose with the scaled centre applied.
btTransform ColliderPose(const Collider& collider) {
    Transform* t = collider.transform();
    Quaternion rotation = t->rotation();
    Vector3 centre = rotation * Vector3::Scale(collider.center(), t->lossyScale());
    return ToBullet(t->position() + centre, rotation);
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : m_Configuration(MakeConfiguration()),
      m_Dispatcher(std::make_unique<TriggerDispatcher>(m_Configuration.get())),
      m_Broadphase(MakeBroadphase()), m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<SteppedWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                             m_Configuration.get())),
      m_Filter(std::make_unique<LayerFilter>(m_Layers)) {
    RegisterAlgorithms();
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_World->setGravity(ToBullet(m_Gravity));
    // Only what moves gets new bounds each step; static scenery gets them when placed or moved (SyncIn).
    // Bounds set again, even unchanged, pull an object back into the broadphase's moving tree and have it
    // paired again, which for a whole track of scenery cost more than the bounds themselves.
    m_World->setForceUpdateAllAabbs(false);
    m_World->getSolverInfo().m_leastSquaresResidualThreshold = SolverSettledSpeed * SolverSettledSpeed;
}

void PhysicsWorld::RegisterAlgorithms() {
    auto use = [this](int first, int second, std::unique_ptr<btCollisionAlgorithmCreateFunc> create) {
        m_Dispatcher->registerCollisionCreateFunc(first, second, create.get());
        m_Algorithms.push_back(std::move(create));
    };
    use(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
        std::make_unique<BoxMeshAlgorithm::CreateFunc>(false));
    use(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
        std::make_unique<BoxMeshAlgorithm::CreateFunc>(true));
    // Single-shape bodies (cars) against what they meet in a race: meshes, boxes and each other.
    const int others[][2] = {{COMPOUND_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE},
                             {TRIANGLE_MESH_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE},
                             {COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                             {BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE},
                             {COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE}};
    for (const auto& pair : others) {
        btCollisionAlgorithmCreateFunc* library =
            m_Configuration->getCollisionAlgorithmCreateFunc(pair[0], pair[1]);
        use(pair[0], pair[1], std::make_unique<SingleShapeBodyAlgorithm::CreateFunc>(library));
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (objects die before the engine's hooks).
    while (!m_Wheels.empty())
        RemoveWheel(*m_Wheels.back());
    while (!m_Colliders.empty())
        RemoveCollider(*m_Colliders.back());
    while (!m_Bodies.empty())
        RemoveBody(*m_Bodies.back());
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    auto world = std::make_unique<PhysicsWorld>();
    PhysicsWorld& installed = *world;
    engine.SetPhysicsWorld(std::move(world));
    return installed;
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::HasCurrent() ? dynamic_cast<PhysicsWorld*>(Engine::Current().physicsWorld()) : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_Gravity = WheelInput::Finite(gravity);
    m_World->setGravity(ToBullet(m_Gravity));
    for (RigidBody* body : m_Bodies)
        if (body->m_UseGravity) body->m_Body->setGravity(ToBullet(m_Gravity));
}

// --- Registration -------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.m_World) return;
    collider.m_World = this;
    collider.m_ShapeDirty = true;
    (void)
        collider.lifeToken(); // made now, so the first contact or wheel hit referring to it allocates nothing
    m_Colliders.push_back(&collider);
    m_Dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_World != this) return;
    DetachCollider(collider);
    if (RigidBody* body = collider.m_Body) {
        Erase(body->m_Colliders, &collider);
        body->m_NeedsRebuild = true;
    }
    collider.m_Body = nullptr;
    collider.m_World = nullptr;
    collider.m_Shape.reset();
    Erase(m_Colliders, &collider);
    m_Dirty = true;
}

// Takes the collider's shape out of the library: its own object, or its place in a compound.
void PhysicsWorld::DetachCollider(Collider& collider) {
    if (collider.m_Object) {
        ++m_StaticVersion;
        m_Contacts.Forget(collider.m_Object.get());
        m_World->removeCollisionObject(collider.m_Object.get());
        collider.m_Object.reset();
    }
    RigidBody* body = collider.m_Body;
    if (body && collider.m_Shape && collider.m_ChildIndex >= 0) {
        body->m_Shape->removeChildShape(collider.m_Shape.get());
        collider.m_ChildIndex = -1;
    }
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.m_World) return;
    body.m_World = this;
    body.m_NeedsRebuild = true;
    m_Bodies.push_back(&body);
    m_Dirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    if (body.m_World != this) return;
    if (body.m_InWorld) {
        m_Contacts.Forget(body.m_Body.get());
        m_World->removeRigidBody(body.m_Body.get());
        body.m_InWorld = false;
    }
    for (Collider* collider : body.m_Colliders) {
        body.m_Shape->removeChildShape(collider->m_Shape.get());
        collider->m_ChildIndex = -1;
        collider->m_Body = nullptr;
        collider->m_ShapeDirty = true;
    }
    // Triggers below the body hang on to it by pointer too.
    for (Collider* collider : m_Colliders)
        if (collider->m_Body == &body) {
            collider->m_Body = nullptr;
            collider->m_ShapeDirty = true;
        }
    body.m_Colliders.clear();
    for (WheelCollider* wheel : body.m_Wheels)
        wheel->m_Body = nullptr;
    body.m_Wheels.clear();
    body.m_World = nullptr;
    Erase(m_Bodies, &body);
    m_Dirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    if (wheel.m_World) return;
    wheel.m_World = this;
    m_Wheels.push_back(&wheel);
    m_Dirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    if (wheel.m_World != this) return;
    if (wheel.m_Body) Erase(wheel.m_Body->m_Wheels, &wheel);
    wheel.m_Body = nullptr;
    wheel.m_World = nullptr;
    Erase(m_Wheels, &wheel);
}

// --- Rebuild: runs before a step or a query whenever membership or shapes changed ------------------------

void PhysicsWorld::Rebuild() {
    m_Dirty = false;
    ++m_StaticVersion;
    auto bodyOf = [this](const Component& c) -> RigidBody* {
        RigidBody* body = c.GetComponentInParent<RigidBody>();
        return body && body->m_World == this ? body : nullptr;
    };

    // Which body each collider now belongs to; a change of owner means a new shape kind.
    for (Collider* collider : m_Colliders) {
        RigidBody* body = bodyOf(*collider);
        if (body != collider->m_Body) {
            DetachCollider(*collider);
            if (collider->m_Body) {
                Erase(collider->m_Body->m_Colliders, collider);
                collider->m_Body->m_NeedsRebuild = true;
            }
            collider->m_Body = body;
            collider->m_ShapeDirty = true;
        }
        if (collider->m_ShapeDirty && body) body->m_NeedsRebuild = true;
    }

    // Take changed bodies apart.
    for (RigidBody* body : m_Bodies) {
        if (!body->m_NeedsRebuild) continue;
        if (body->m_InWorld) {
            m_World->removeRigidBody(body->m_Body.get());
            body->m_InWorld = false;
        }
        while (body->m_Shape->getNumChildShapes() > 0)
            body->m_Shape->removeChildShapeByIndex(body->m_Shape->getNumChildShapes() - 1);
        for (Collider* collider : body->m_Colliders)
            collider->m_ChildIndex = -1;
        body->m_Colliders.clear();
    }

    // Shapes, and own objects for scenery and triggers.
    for (Collider* collider : m_Colliders) {
        bool inCompound = collider->m_Body && !collider->m_IsTrigger;
        if (collider->m_ShapeDirty) {
            DetachCollider(*collider);
            Vector3 scale = collider->transform()->lossyScale();
            collider->m_Shape =
                collider->m_Body ? collider->CreateMovableShape(scale) : collider->CreateShape(scale);
            collider->m_ShapeDirty = false;
        }
        if (inCompound) {
            if (collider->m_Body->m_NeedsRebuild) collider->m_Body->m_Colliders.push_back(collider);
        } else if (!collider->m_Object) {
            PlaceStatic(*collider);
        }
    }

    for (RigidBody* body : m_Bodies)
        if (body->m_NeedsRebuild) RebuildBody(*body);

    // Wheels ride on the body above them.
    for (RigidBody* body : m_Bodies)
        body->m_Wheels.clear();
    for (WheelCollider* wheel : m_Wheels) {
        wheel->m_Body = bodyOf(*wheel);
        if (wheel->m_Body) {
            wheel->m_Body->m_Wheels.push_back(wheel);
            wheel->m_Body->m_Body->setActivationState(DISABLE_DEACTIVATION);
        } else if (!wheel->m_WarnedNoBody) {
            wheel->m_WarnedNoBody = true;
            Log::Warning("WheelCollider without attached RigidBody");
        }
    }
}

void PhysicsWorld::PlaceStatic(Collider& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_Shape.get());
    object->setWorldTransform(ColliderPose(collider));
    int flags =
        collider.m_Body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Static scenery is never active (so never given new bounds by the step) and cannot be woken.
    object->setActivationState(collider.m_Body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.m_Handle = {};
    collider.m_Handle.collider = &collider;
    collider.m_Handle.trigger = collider.m_IsTrigger;
    collider.m_Handle.isStatic = collider.m_Body == nullptr;
    collider.m_Handle.layer = collider.gameObject()->layer();
    object->setUserPointer(&collider.m_Handle);
    m_World->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    collider.m_Object = std::move(object);
    collider.m_SeenVersion = collider.transform()->version();
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
    body.m_NeedsRebuild = false;
    Transform* t = body.transform();
    Vector3 origin = t->position();
    Quaternion rotation = t->rotation();
    Quaternion inverse = Quaternion::Inverse(rotation);

    // Children relative to the body's object, in body axes.
    struct Child {
        btTransform pose;
        float volume;
    };
    std::vector<Child> children;
    children.reserve(body.m_Colliders.size());
    Vector3 weighted;
    float volume = 0;
    for (Collider* collider : body.m_Colliders) {
        btTransform world = ColliderPose(*collider);
        Vector3 local = inverse * (FromBullet(world.getOrigin()) - origin);
        Quaternion localRotation = inverse * FromBullet(world.getRotation());
        btVector3 lo, hi;
        collider->m_Shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        float v = std::max(extent.x() * extent.y() * extent.z(), 1e-9f);
        children.push_back({ToBullet(local, localRotation), v});
        weighted += local * v;
        volume += v;
    }
    if (body.m_CenterOfMassSet)
        body.m_ComOffset = inverse * (t->TransformPoint(body.m_CenterOfMass) - origin);
    else
        body.m_ComOffset = volume > 0 ? weighted / volume : Vector3::zero();
    if (!body.m_CenterOfMassSet)
        body.m_CenterOfMass = t->InverseTransformPoint(origin + rotation * body.m_ComOffset);

    for (size_t i = 0; i < children.size(); ++i) {
        btTransform pose = children[i].pose;
        pose.setOrigin(pose.getOrigin() - ToBullet(body.m_ComOffset));
        body.m_Shape->addChildShape(pose, body.m_Colliders[i]->m_Shape.get());
        body.m_Colliders[i]->m_ChildIndex = static_cast<int>(i);
    }
    body.m_Shape->recalculateLocalAabb();

    btRigidBody& rb = *body.m_Body;
    rb.setCollisionShape(body.m_Shape.get());
    rb.setWorldTransform(ToBullet(origin + rotation * body.m_ComOffset, rotation));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    body.ApplyMassProperties();
    body.m_Handle.layer = body.gameObject()->layer();
    if (body.m_IsKinematic || !body.m_Wheels.empty()) rb.setActivationState(DISABLE_DEACTIVATION);
    m_World->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.setGravity(body.m_UseGravity ? ToBullet(m_Gravity) : btVector3(0, 0, 0));
    body.m_InWorld = true;
    body.m_SeenVersion = t->version();
    body.m_PreviousPosition = body.m_CurrentPosition = origin;
    body.m_PreviousRotation = body.m_CurrentRotation = rotation;
}

// --- The step --------------------------------------------------------------------------------------------

void PhysicsWorld::UpdateLayer(btCollisionObject& object, PhysicsHandle& handle, int layer) {
    if (handle.layer == layer) return;
    handle.layer = layer;
    ++m_StaticVersion;
    // Pairs made under the old layer must be filtered again.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        m_World->getPairCache()->cleanProxyFromPairs(proxy, m_Dispatcher.get());
}

void PhysicsWorld::SyncIn(float seconds) {
    if (m_Dirty) Rebuild();
    for (RigidBody* body : m_Bodies) {
        btRigidBody& rb = *body->m_Body;
        Transform* t = body->transform();
        if (body->m_Interpolation == RigidBodyInterpolation::Interpolate &&
            t->version() == body->m_SeenVersion) {
            // The frame showed a blend; the step starts from the true pose.
            t->SetPositionAndRotation(body->m_CurrentPosition, body->m_CurrentRotation);
            body->m_SeenVersion = t->version();
        }
        if (t->version() != body->m_SeenVersion) {
            // Moved by game code: place the body there.
            Vector3 position = t->position();
            Quaternion rotation = t->rotation();
            rb.setWorldTransform(ToBullet(position + rotation * body->m_ComOffset, rotation));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            body->m_PreviousPosition = body->m_CurrentPosition = position;
            body->m_PreviousRotation = body->m_CurrentRotation = rotation;
            body->m_SeenVersion = t->version();
            rb.activate(true);
        }
        if (body->m_HasMoveTarget) {
            body->m_HasMoveTarget = false;
            btTransform target = ToBullet(body->m_MovePosition + body->m_MoveRotation * body->m_ComOffset,
                                          body->m_MoveRotation);
            if (body->m_IsKinematic && seconds > 0) {
                // Sweep with the matching velocity so what it pushes gets the push.
                btVector3 linear, angular;
                btTransformUtil::calculateVelocity(rb.getWorldTransform(), target, seconds, linear, angular);
                rb.setLinearVelocity(linear);
                rb.setAngularVelocity(angular);
            }
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.setWorldTransform(target);
            rb.activate(true);
        } else if (body->m_IsKinematic) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (!body->m_IsKinematic) {
            if (body->m_Drag > 0)
                rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - body->m_Drag * seconds));
            if (body->m_AngularDrag > 0)
                rb.setAngularVelocity(rb.getAngularVelocity() *
                                      std::max(0.0f, 1.0f - body->m_AngularDrag * seconds));
        }
        body->m_PreStepVelocity = FromBullet(rb.getLinearVelocity());
        body->m_PreStepAngularVelocity = FromBullet(rb.getAngularVelocity());
        UpdateLayer(rb, body->m_Handle, body->gameObject()->layer());
    }
    for (Collider* collider : m_Colliders) {
        if (!collider->m_Object) continue;
        Transform* t = collider->transform();
        if (t->version() != collider->m_SeenVersion) {
            collider->m_Object->setWorldTransform(ColliderPose(*collider));
            m_World->updateSingleAabb(collider->m_Object.get());
            collider->m_SeenVersion = t->version();
            // Triggers riding on cars move every step; the wheels never meet them.
            if (!collider->m_IsTrigger) ++m_StaticVersion;
        }
        UpdateLayer(*collider->m_Object, collider->m_Handle, collider->gameObject()->layer());
    }
}

void PhysicsWorld::SyncOut() {
    for (RigidBody* body : m_Bodies) {
        if (!body->m_InWorld) continue;
        const btTransform& pose = body->m_Body->getWorldTransform();
        Quaternion rotation = FromBullet(pose.getRotation());
        Vector3 position = FromBullet(pose.getOrigin()) - rotation * body->m_ComOffset;
        body->m_PreviousPosition = body->m_CurrentPosition;
        body->m_PreviousRotation = body->m_CurrentRotation;
        body->m_CurrentPosition = position;
        body->m_CurrentRotation = rotation;
        if (!body->m_IsKinematic && !body->m_Body->isActive()) continue; // asleep: nothing moved
        Transform* t = body->transform();
        t->SetPositionAndRotation(position, rotation);
        body->m_SeenVersion = t->version();
    }
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0)) return;
    SyncIn(seconds);
    StepWheels(seconds);
    m_World->stepSimulation(seconds, 0, seconds);
    LimitContactTilt();
    SyncOut();
    m_Contacts.Gather(*m_Dispatcher);
}

void PhysicsWorld::DeliverNotifications() {
    m_Contacts.Deliver();
}
