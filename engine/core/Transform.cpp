/*
 * Stores each pose as local values and derives the world pose on demand. Setters write local
 * fields and take a new change stamp through Touch; World later climbs the parent chain, compares
 * stamps and rebuilds only the cached poses that are out of date. Setters that take world values
 * first convert them into the parent's space, so the local fields stay the one source. SetParent
 * relinks the hierarchy, then brings the game object's scene and active state in line.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

namespace {
// The local matrix's first three columns: the rotated axes, each times its scale. The rotation of a unit
// axis is the quaternion rotation with the products by the axis's zeros and ones left out, in the same
// order, so each axis comes out as rotation * axis does.
void ScaledAxes(const Quaternion& q, const Vector3& scale, Vector3 (&axes)[3]) {
    // Each block expands v + w*t + u x t with t = 2(u x v), which is a pure rotation only for a
    // unit quaternion. A 90 degree turn about up has y = w = 0.7071, so right gets tz = -1.4142
    // and becomes (1 - 1, 0, -1) before scaling.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    {
        const float ty = z * 2.0f, tz = -y * 2.0f; // 2 (u x right)
        axes[0] = Vector3{1.0f + (y * tz - z * ty), ty * w - x * tz, tz * w + x * ty} * scale.x;
    }
    {
        const float tx = -z * 2.0f, tz = x * 2.0f; // 2 (u x up)
        axes[1] = Vector3{tx * w + y * tz, 1.0f + (z * tx - x * tz), tz * w - y * tx} * scale.y;
    }
    {
        const float tx = y * 2.0f, ty = -x * 2.0f; // 2 (u x forward)
        axes[2] = Vector3{tx * w - z * ty, ty * w + z * tx, 1.0f + (x * ty - y * tx)} * scale.z;
    }
}

Matrix4x4 LocalMatrix(const Vector3& position, const Vector3 (&axes)[3]) {
    Matrix4x4 m;
    for (int c = 0; c < 3; ++c) {
        m.m[c][0] = axes[c].x;
        m.m[c][1] = axes[c].y;
        m.m[c][2] = axes[c].z;
    }
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return m;
}

// Parent matrix times a local one given by its axes and position. Both are affine (last row 0 0 0 1), so
// the products with that row's zeros and the row itself are left out; what remains is summed in the order
// of the full product. Worked on local copies, so nothing is read again after each store.
Matrix4x4 ComposeAffine(const Matrix4x4& parent, const Vector3 (&axes)[3], const Vector3& position) {
    const auto column = [&](int c) { return Vector3{parent.m[c][0], parent.m[c][1], parent.m[c][2]}; };
    const Vector3 p0 = column(0), p1 = column(1), p2 = column(2), p3 = column(3);
    const auto times = [&](const Vector3& v) {
        return Vector3{p0.x * v.x + p1.x * v.y + p2.x * v.z, p0.y * v.x + p1.y * v.y + p2.y * v.z,
                       p0.z * v.x + p1.z * v.y + p2.z * v.z};
    };
    Matrix4x4 out; // identity, so its last row is already 0 0 0 1
    for (int c = 0; c < 3; ++c) {
        const Vector3 axis = times(axes[c]);
        out.m[c][0] = axis.x;
        out.m[c][1] = axis.y;
        out.m[c][2] = axis.z;
    }
    const Vector3 moved = times(position);
    out.m[3][0] = moved.x + p3.x;
    out.m[3][1] = moved.y + p3.y;
    out.m[3][2] = moved.z + p3.z;
    return out;
}

// Componentwise division that leaves zero-scaled axes at zero instead of dividing by zero.
Vector3 DivideScale(const Vector3& v, const Vector3& s) {
    // With v = (6, 5, 4) and s = (2, 0, 4) the result is (3, 0, 1).
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
} // namespace

// Must follow a write to the local fields or the parent link: without a new stamp, World would go
// on returning the old pose here and in the descendants.
void Transform::Touch() {
    m_Stamp = ObjectRegistry::Current().NextTransformStamp();
}

const Transform::WorldPose& Transform::World() const {
    std::uint64_t stamp = m_Stamp;
    const WorldPose* parentPose = nullptr;
    if (m_Parent) {
        // The parent is brought up to date first, because its m_WorldStamp then covers the
        // ancestors above it too. With an own stamp of 5 and a parent at 9 the newest is 9, so a
        // cache built at 5 is rebuilt.
        parentPose = &m_Parent->World();
        stamp = std::max(stamp, m_Parent->m_WorldStamp);
    }
    // m_WorldStamp starts at 0 and m_Stamp at 1, so the first read finds no match and fills the
    // cache.
    if (stamp == m_WorldStamp) return m_World;
    // The local axes change only with the local values (a wheel's never do while its car moves).
    if (m_AxesStamp != m_Stamp) {
        ScaledAxes(m_LocalRotation, m_LocalScale, m_LocalAxes);
        m_AxesStamp = m_Stamp;
    }
    const Vector3(&axes)[3] = m_LocalAxes;
    if (parentPose) {
        m_World.matrix = ComposeAffine(parentPose->matrix, axes, m_LocalPosition);
        // The matrix's translation is the parent's matrix applied to the local position.
        m_World.position = {m_World.matrix.m[3][0], m_World.matrix.m[3][1], m_World.matrix.m[3][2]};
        // Kept beside the matrix, whose columns mix rotation and scale. The componentwise scale
        // product leaves out the shear that a rotated child of a non-uniformly scaled parent gets
        // in the matrix.
        m_World.rotation = parentPose->rotation * m_LocalRotation;
        m_World.scale = Vector3::Scale(parentPose->scale, m_LocalScale);
    } else {
        m_World.position = m_LocalPosition;
        m_World.rotation = m_LocalRotation;
        m_World.scale = m_LocalScale;
        m_World.matrix = LocalMatrix(m_LocalPosition, axes);
    }
    m_WorldStamp = stamp;
    return m_World;
}

// Takes the newest local stamp up the chain without computing a pose, so polling it costs only the
// walk.
std::uint64_t Transform::version() const {
    std::uint64_t newest = m_Stamp;
    for (const Transform* t = m_Parent; t; t = t->m_Parent)
        newest = std::max(newest, t->m_Stamp);
    return newest;
}

Vector3 Transform::position() const {
    return World().position;
}
Quaternion Transform::rotation() const {
    return World().rotation;
}
Vector3 Transform::lossyScale() const {
    return World().scale;
}
const Matrix4x4& Transform::localToWorldMatrix() const {
    return World().matrix;
}

void Transform::SetLocalPosition(const Vector3& localPosition) {
    m_LocalPosition = localPosition;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& localRotation) {
    m_LocalRotation = localRotation;
    Touch();
}

void Transform::SetLocalScale(const Vector3& localScale) {
    m_LocalScale = localScale;
    Touch();
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// World rotation is parent * local, so the parent's inverse goes on the left to get the local one
// back.
void Transform::SetRotation(const Quaternion& worldRotation) {
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return World().matrix.MultiplyPoint(localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Undo the parent chain, then this level's translation, rotation and scale: exact for any chain.
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(worldPoint) : worldPoint;
    // Translation is undone first because it was applied last. For an unrotated root at (10, 0, 0)
    // with scale 2, world point (14, 0, 0) gives (14 - 10) / 2 = 2 on x.
    return DivideScale(Quaternion::Inverse(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    return World().matrix.MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformVector(worldVector) : worldVector;
    return DivideScale(Quaternion::Inverse(m_LocalRotation) * inParent, m_LocalScale);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

// A turn multiplied on the right acts about the object's own axes, one on the left about the
// world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * turn);
    else
        SetRotation(turn * rotation());
}

// Turns the offset from the pivot, then the orientation by the same amount. With pivot (1, 0, 0),
// position (3, 0, 0) and 180 degrees about up, the offset (2, 0, 0) becomes (-2, 0, 0) and the
// object lands at (-1, 0, 0).
void Transform::RotateAround(const Vector3& worldPoint, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(worldPoint + turn * (position() - worldPoint), turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)];
}

// Descends one level per path part, looking at direct children only. Among siblings of the same
// name the first wins, and a later one is not tried if the rest of the path fails below it. An
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->m_Children)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// The walk starts at this object, and SetParent relies on that self match to refuse an object as
// its own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!m_Parent) return;
    std::erase(m_Parent->m_Children, this);
    m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of its own descendant '" +
                   parent->name() + "'");
        return;
    }
    // Copied before the relink, since afterwards the same calls would answer for the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    m_Parent = parent;
    if (parent) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            // Written directly so that the one Touch below covers all three fields. A world scale
            // of 6 under a parent of scale 2 becomes a local 3.
            m_LocalPosition = parent->InverseTransformPoint(worldPosition);
            m_LocalRotation = Quaternion::Inverse(parent->rotation()) * worldRotation;
            m_LocalScale = DivideScale(worldScale, parent->lossyScale());
        } else {
            m_LocalPosition = worldPosition;
            m_LocalRotation = worldRotation;
            m_LocalScale = worldScale;
        }
    }
    // Needed even when the local values are kept: the newest stamp of the new chain could equal
    // the cached one, and World would return the pose under the old parent.
    Touch();
    GameObject* go = gameObject();
    // Detaching to no parent keeps the current scene. The active state is refreshed last, when
    // link and scene are both settled.
    if (parent && parent->gameObject()->scene() != go->scene())
        go->SetSceneRecursive(parent->gameObject()->scene());
    go->RefreshActive(true);
}
