#pragma once
// The ground casts of one car's wheels: the first solid thing a small sphere meets on its way down each
// strut. What never moves near the car (the road mesh's triangles, boxes, other scenery) is gathered once for
// a box around the car and kept while every cast of a step stays inside that box and the static world is
// unchanged; the whole track's tree is then walked only every few steps instead of once per wheel. Moving
// bodies are looked at afresh every step. Boxes and triangles are swept exactly (SphereSweep); anything else
// goes through the physics library's own convex cast. Private to engine/physics.
#include "engine/physics/SphereSweep.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <vector>

class btCollisionObject;
class btCollisionWorld;

struct GroundHit {
    SweepContact contact;                      // world
    const btCollisionObject* object = nullptr; // what was met; null when nothing was
    int child = 0;                             // the triangle of a mesh, the child of a compound
};

class GroundCache {
public:
    GroundCache();

    // Gets ready for one step's casts, all of which stay inside the box `low`..`high` (world). Gathers the
    // static world again, for the larger box `gatherLow`..`gatherHigh` that the next steps should still fit
    // in, unless what it holds covers the asked box for the same `mask` (layers the casts see) and
    // `staticVersion` (the world's count of changes to static things). `moving` lists every moving body in
    // the world; `self`, the one whose wheels cast, is left out.
    void Prepare(btCollisionWorld& world, const std::vector<const btCollisionObject*>& moving,
                 const btVector3& low, const btVector3& high, const btVector3& gatherLow,
                 const btVector3& gatherHigh, const btCollisionObject* self, std::uint32_t mask,
                 std::uint64_t staticVersion);

    // Sweeps a sphere of `radius` from `from` to `to`, which must lie inside the prepared box. True when
    // something was met; `hit` then holds the nearest contact.
    bool Cast(float radius, const Vector3& from, const Vector3& to, GroundHit& hit) const;

private:
    enum class Kind { Box, Mesh, Other };
    struct Thing {
        const btCollisionObject* object = nullptr;
        Kind kind = Kind::Other;
        btVector3 low, high;                              // world bounds as the broadphase has them
        btTransform toLocal = btTransform::getIdentity(); // world to the shape's frame
        bool inWorldFrame = false; // the shape's frame is the world's (most static meshes): nothing to turn
        int firstTriangle = 0, triangleCount = 0;   // what was gathered, in m_Triangles
        int firstCandidate = 0, candidateCount = 0; // this step's share of them, in m_Candidates
    };
    struct Triangle {
        SphereSweep::Triangle shape; // in the mesh's frame
        Vector3 low, high;           // bounds of the three corners
        int index = 0;               // in the mesh
    };
    struct Sweep;

    void Gather(btCollisionWorld& world, const btVector3& low, const btVector3& high, std::uint32_t mask);
    void GatherTriangles(Thing& thing, const btVector3& low, const btVector3& high);
    void PickCandidates(const btVector3& low, const btVector3& high);

    std::vector<Thing> m_Static;               // static things overlapping the gathered box, broadphase order
    std::vector<Triangle> m_Triangles;         // the meshes' triangles overlapping it, per mesh in tree order
    std::vector<int> m_Candidates;             // those that reach into this step's box, same order
    std::vector<Thing> m_Moving;               // this step's moving bodies overlapping the asked box
    btVector3 m_Low{0, 0, 0}, m_High{0, 0, 0}; // the gathered box, world
    std::uint32_t m_Mask = 0;
    std::uint64_t m_StaticVersion = 0;
    bool m_Valid = false;
};
