#pragma once
// Simple meshes built in code: boxes and ground planes for scenery, tests and stand-ins. Front faces wind
// clockwise seen from outside (left-handed axes); the GL layer culls the back faces.
#include "engine/render/Mesh.h"

#include <memory>

namespace Primitives {
// A box of `size` (m) centred on the origin, 24 vertices with flat normals.
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one());
// A flat plane of width (x) by depth (z), m, facing up, split into `cells` x `cells` squares.
std::shared_ptr<Mesh> Plane(float width, float depth, int cells = 1);
// A cylinder along X (a wheel), radius and width in m, `sides` segments round.
std::shared_ptr<Mesh> Cylinder(float radius, float width, int sides = 16);
} // namespace Primitives
