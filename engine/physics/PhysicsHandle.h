#pragma once
// What a physics-library collision object stands for: set as its user pointer so contacts and casts can
// be traced back to our colliders and bodies.
class Collider;
class RigidBody;

struct PhysicsHandle {
    Collider* collider = nullptr; // a collider with a collision object of its own (static or trigger)
    RigidBody* body = nullptr;    // or a rigid body, whose colliders are the children of its compound
    int layer = 0;                // physics layer of the owning object, as last synchronised
    bool trigger = false;         // reports overlaps, takes no contact response
    bool isStatic = false;        // never moves by itself (no rigid body above it)
};
