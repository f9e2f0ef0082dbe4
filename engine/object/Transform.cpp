/*
 * Keeps a tree of poses in which the local values are the stored truth, while the world matrix and
 * rotation are caches rebuilt on demand. A change marks the node and its subtree dirty, and the
 * next world read recomputes up through the parents as far as needed. World setters convert to
 * local values against the parent and end in the local setters. A node's parent_ and its parent's
 * children_ must change together, because dirty marking, lookup and sibling order rely on both.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty node's subtree is dirty already
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// Reading the parent's matrix cleans the parent first, so a clean node has only clean ancestors.
// MarkDirty depends on this when it stops at a node that is already dirty.
void Transform::Recompute() const {
    if (!dirty_) return;
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Built from the quaternions rather than taken out of the matrix, so scale can't distort
        // it; normalizing keeps rounding errors from growing down the tree.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    const Matrix4& m = localToWorldMatrix();
    // Column 3 of the matrix holds the translation.
    return Vector3(m[3]);
}

Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

// Multiplies scales component by component up the chain and ignores rotation, so below a rotated,
// unevenly scaled parent it only approximates what the matrix does.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Takes the parent's turn off the wanted one: for 120 degrees about y under a parent turned 90
    // about y, the local rotation is 30.
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
// The w of 0 leaves translation out but keeps scale, whereas TransformDirection only rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // In Self space the delta is turned but not scaled, so a delta of length 1 moves the object
    // one world unit whatever its scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quat::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount: from (2, 0, 0),
    // 180 degrees about y around the origin leads to (-2, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // Within a millionth of a unit the offset gives no usable direction, so the rotation stays as
    // it is.
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before parent_ changes, since these getters go through the
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);

    GameObject& go = gameObject();
    if (parent_ && &parent_->gameObject().scene() != &go.scene()) {
        parent_->gameObject().scene().MoveIn(go);
    }

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(Quat::Inverse(parent_->rotation()) * worldRot) : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        // Dividing by the parent's scale gives the local one: world 6 under parent 2 becomes 3.
        // Where the parent's scale is 0, the world value is kept to avoid dividing by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Needed even when the local values were kept, because under another parent they give a
    // different world pose.
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
    Lifecycle::PropagateActive(go);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Follows the first child with a matching name at each level and never backtracks: with two
// children called "Body", "Body/Head" looks only in the first. An empty path gives null, and a
// trailing '/' is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are ordered by their place in the scene's object list.
        int index = 0;
        for (GameObject* root : gameObject().scene().GetRootGameObjects()) {
            if (root == &gameObject()) return index;
            ++index;
        }
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts places among the other siblings: with three
    // in the list, 5 becomes 2, the last place. SetAsLastSibling relies on this when it passes the
    // full count.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
