#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy itself.
// World poses are cached: a read walks the (short) parent chain comparing change stamps and recomputes
// only what moved, so physics and renderers can read them every step for free.
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <string_view>
#include <vector>

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    const Vector3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& localPosition);

    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    const Quaternion& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& localRotation);
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);

    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& localScale);
    // World scale, exact without rotated non-uniform parents.
    Vector3 lossyScale() const;

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World axes of this object.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Transform* parent() const { return m_Parent; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values. A parent inside this
    // object's own subtree is refused. Moving under a parent of another scene moves the object to it.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    // A descendant by name, or by path of names separated by '/' ("Body/Wheel"); null if none.
    Transform* Find(std::string_view path) const;
    // True for the ancestor itself and anything below it.
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& worldPoint, const Vector3& axis, float degrees);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);

    // Changes whenever this object's world pose may have changed (its own or an ancestor's move or a
    // parent change). Physics keeps the value it last saw to tell a moved object.
    std::uint64_t version() const;

private:
    friend class GameObject;
    friend class ObjectRegistry;
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        Matrix4x4 matrix;
    };
    void Touch();
    const WorldPose& World() const;
    void DetachFromParent();

    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;     // in sibling order; owned by their game objects
    std::uint64_t m_Stamp = 1;              // engine-wide change counter value of the last local change
    mutable std::uint64_t m_WorldStamp = 0; // newest stamp on the parent chain when m_World was computed
    mutable WorldPose m_World;
    mutable std::uint64_t m_AxesStamp = 0; // m_Stamp when m_LocalAxes was computed
    mutable Vector3 m_LocalAxes[3];        // local rotation's axes times the local scale
};

// Component's member templates are defined with GameObject.
#include "engine/core/GameObject.h"
