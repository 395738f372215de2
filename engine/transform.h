// Where a scene object sits: local position, rotation and scale under its parent, the world
// values derived from them, and the parent/child hierarchy. The world matrix is kept until
// the object or one of its parents moves: a change marks the whole subtree below it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    // --- hierarchy ---
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* Find(std::string_view childName) const;  // direct children only
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    // worldPositionStays keeps the world pose (local values recomputed); false keeps the
    // local values as they are under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // --- local pose ---
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        MarkMoved();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        MarkMoved();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkMoved();
    }

    // --- world pose ---
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 LocalMatrix() const {
        return Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }

    void Translate(Vector3 delta, bool worldSpace = false);
    // Rotates by Euler angles, about the local axes (worldSpace false) or the world axes.
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  private:
    friend class Object;
    friend class World;
    void DetachChild(Transform* child);
    // This transform and every one below it must recompute their world matrix.
    void MarkMoved();

    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    // The world matrix as last computed; stale while worldDirty_. A clean transform has
    // clean parents, so a dirty one has only dirty children below it.
    mutable Matrix4x4 world_, worldInverse_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;  // world_ changed since worldInverse_ was taken
};

}  // namespace engine
