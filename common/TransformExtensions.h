#pragma once
// Set one coordinate of a world or local position and keep the other two.
// (Anchored positions of widgets get the same setters with the UI layer.)
#include "engine/core/Transform.h"

namespace TransformExtensions {

void SetGlobalX(Transform& t, float x);
void SetGlobalY(Transform& t, float y);
void SetGlobalZ(Transform& t, float z);
void SetLocalX(Transform& t, float x);
void SetLocalY(Transform& t, float y);
void SetLocalZ(Transform& t, float z);
// (v.x, 0, v.z): the ground-plane part of a vector.
inline Vector3 ZeroHeight(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace TransformExtensions
