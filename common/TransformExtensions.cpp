/*
 * Each setter reads the whole position, replaces one component and writes the vector back through
 * the Transform's own setter.
 */
#include "common/TransformExtensions.h"

namespace {

// Axis is the Vector3 index fixed at compile time: 0 for x, 1 for y, 2 for z.
template <int Axis> void SetGlobal(Transform& t, float value) {
    Vector3 p = t.position();
    p[Axis] = value;
    t.SetPosition(p);
}

// Same steps on the local position, so the value is relative to the parent.
template <int Axis> void SetLocal(Transform& t, float value) {
    Vector3 p = t.localPosition();
    p[Axis] = value;
    t.SetLocalPosition(p);
}

} // namespace

namespace TransformExtensions {

void SetGlobalX(Transform& t, float x) {
    SetGlobal<0>(t, x);
}
void SetGlobalY(Transform& t, float y) {
    SetGlobal<1>(t, y);
}
void SetGlobalZ(Transform& t, float z) {
    SetGlobal<2>(t, z);
}
void SetLocalX(Transform& t, float x) {
    SetLocal<0>(t, x);
}
void SetLocalY(Transform& t, float y) {
    SetLocal<1>(t, y);
}
void SetLocalZ(Transform& t, float z) {
    SetLocal<2>(t, z);
}

} // namespace TransformExtensions
