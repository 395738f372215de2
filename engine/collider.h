// Colliders: the shapes physics queries see. A box, a sphere or a triangle mesh, placed by
// the object's transform and filtered by the object's layer. Only enabled colliders on
// active objects take part.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/bvh.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"

namespace engine {

class Collider;
class Object;

// What a ray cast hit. The pointers are valid for the frame they were filled in.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Object* object = nullptr;
    Collider* collider = nullptr;
    int triangleIndex = -1;         // mesh colliders only
    Vector3 barycentricCoordinate;  // weights of the triangle's three vertices
    Vector2 textureCoord;           // interpolated uv at the hit point

    Transform* transform() const;
};

// One place where a capsule sinks into a collider: push along normal by depth to free it.
struct CapsuleContact {
    Vector3 point;   // on the collider's surface
    Vector3 normal;  // from the collider towards the capsule
    float depth = 0;
};

class Collider : public Component {
  public:
    ~Collider() override;

    // Triggers report overlaps but never block a character controller.
    bool isTrigger = false;

    // Closest hit of a world-space ray (unit direction) within maxDistance. A ray that
    // starts inside a box or sphere does not hit it from within.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // The point of the collider closest to p (p itself when it lies inside a solid shape).
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;
    // Whether p lies inside the shape's solid (a point on its surface counts as inside).
    virtual bool Contains(Vector3 p) const = 0;
    virtual Bounds WorldBounds() const = 0;
    // Where the capsule around segment a-b with this radius overlaps the collider.
    virtual void CapsuleContacts(Vector3 a, Vector3 b, float radius,
                                 std::vector<CapsuleContact>& out) const;

    // Where the collider stands: worked out once for many queries in a row while nothing moves
    // (a search over thousands of points), then handed to ContainsAt and RaycastAt.
    struct Placement {
        Matrix4x4 toWorld, toLocal;
    };
    Placement Place() const;
    // Contains and Raycast with the placement given rather than found again per call.
    virtual bool ContainsAt(Vector3 p, const Placement& at) const;
    virtual bool RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                           const Placement& at) const;

    // Every collider taking part in queries, in the order they were enabled.
    static const std::vector<Collider*>& Active();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    // The way out for a capsule whose centre line reaches into the shape at onSegment
    // (onShape is the shape's closest point to it): by default away from the shape's centre.
    virtual CapsuleContact InsideContact(Vector3 onShape, Vector3 onSegment, float radius) const;

  private:
    bool registered_ = false;
};

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size_, Vector3 center_ = {}) : center(center_), size(size_) {}

    Vector3 center;                 // local
    Vector3 size = Vector3::One();  // local

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool Contains(Vector3 p) const override;
    Bounds WorldBounds() const override;
    bool ContainsAt(Vector3 p, const Placement& at) const override;
    bool RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                   const Placement& at) const override;

  protected:
    // Out through the nearest face.
    CapsuleContact InsideContact(Vector3 onShape, Vector3 onSegment, float radius) const override;
};

// Stays a sphere under scaling: the radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, Vector3 center_ = {})
        : center(center_), radius(radius_) {}

    Vector3 center;  // local
    float radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool Contains(Vector3 p) const override;
    Bounds WorldBounds() const override;
    bool ContainsAt(Vector3 p, const Placement& at) const override;
    bool RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                   const Placement& at) const override;
};

// A triangle mesh, its own or the MeshFilter's on the same object. Triangles are hit from
// their front side only. Every collider of one mesh shares one hierarchy, built when the
// mesh is first queried; call RefreshMesh after changing a mesh's contents in place.
class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> sharedMesh;

    // The mesh in use: sharedMesh, else the object's MeshFilter mesh.
    std::shared_ptr<Mesh> CurrentMesh() const;
    // Rebuilds the hierarchy of the current mesh, for every collider that uses it.
    void RefreshMesh();
    const Bvh& Hierarchy() const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    // A mesh holds p when the six rays from p along the mesh's own axes all meet one of its
    // faces from behind first, except perhaps the one along its -y: a closed mesh holds its
    // inside, and so does a solid that stands on the ground with its bottom left out, while
    // a sheet, a bowl or an arch holds nothing.
    bool Contains(Vector3 p) const override;
    Bounds WorldBounds() const override;
    bool ContainsAt(Vector3 p, const Placement& at) const override;
    bool RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                   const Placement& at) const override;
    void CapsuleContacts(Vector3 a, Vector3 b, float radius,
                         std::vector<CapsuleContact>& out) const override;

  private:
    mutable std::shared_ptr<const Bvh> bvh_;
    mutable const Mesh* cachedRaw_ = nullptr;
    mutable std::weak_ptr<Mesh> cachedMesh_;
    mutable uint64_t generation_ = 0;
    mutable uint64_t epoch_ = 0;  // of the shared hierarchies, when bvh_ was taken
};

// Closest point of segment a-b to p.
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);

}  // namespace engine
