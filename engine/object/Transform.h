#pragma once
// Position, rotation and scale of a game object relative to its parent, the
// parent itself and the ordered children. World values are derived and cached;
// changing a local value marks the whole subtree for recomputation.

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/ObjectMemory.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quat::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Reparents this object; with worldPositionStays the world pose is kept.
    // Moving under a parent of another scene moves the subtree into that scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for `count` children, so that parenting one here later allocates nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
    Transform& GetChild(int index) const { return *children_.at(index); }
    const ObjectVector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names separated by '/' ("Body/Head").
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Lifecycle;
    // Leaves the parent's child list without pose or activation work (freeing only).
    void DetachFromParent();
    void MarkDirty();
    void Recompute() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = Quat::identity;
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    ObjectVector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_ = Quat::identity;
};

}  // namespace engine
