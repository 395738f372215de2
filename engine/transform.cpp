/*
 * Maintains the parent/child links and derives world poses from local values. Matrices are cached:
 * a change marks the subtree stale, and the next matrix read recomputes what it needs, parents
 * first. Rotation and lossy scale bypass that cache and are composed up the parent chain on each
 * call.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/object.h"

namespace engine {

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.Name() == childName) return c;
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::MarkMoved() {
    if (worldDirty_) return;  // and so is everything below
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkMoved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so parenting it to itself is refused here too.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose and active state depend on the parent chain, so they are read before parent_
    // changes.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; a parent axis of 0 keeps
        // the world value instead of dividing by zero.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        MarkMoved();
    }
    owner_.OnHierarchyChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The transform is already out of the list, so size() means the end: with three siblings left,
    // index 10 becomes 3 and appends.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // Asking the parent first cleans every ancestor, which is what lets MarkMoved stop at a
        // transform that is already dirty.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Must come before the flag test, because refreshing the world matrix is what marks the
    // inverse stale.
    const Matrix4x4 world = LocalToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_)
                   : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(p) : p;
    MarkMoved();
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    MarkMoved();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Scales multiply per axis and ignore rotation, so skew from a rotated child under an uneven
    // parent scale is not represented.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the local ones.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 d = target - Position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
