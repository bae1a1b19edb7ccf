#pragma once
// Static facade over the current engine's physics world for game code: casts, gravity and the table of
// which layers collide. With no physics world installed casts hit nothing.
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // The box around everything static that takes contacts (ground, roads, walls, buildings): the world a
    // car may be in. False when there is no physics world or nothing static in it.
    static bool WorldBounds(Vector3& low, Vector3& high);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};
