/*
 * Keeps the list of enabled colliders and answers ray, closest-point, containment, bounds and
 * capsule-contact queries for boxes, spheres and meshes. Box and mesh rays are carried into local
 * space, tested there and reported in world space, while spheres are solved in world space. Plain
 * Raycast and Contains on boxes and meshes fetch both matrices and forward to the variants that
 * take a Placement. Mesh colliders share one Bvh per mesh through a cache, and a mesh edited in
 * place keeps its old hierarchy until RefreshMesh drops it.
 */
#include "engine/collider.h"

#include <algorithm>
#include <unordered_map>

#include "engine/mesh_filter.h"
#include "engine/object.h"
#include "engine/statics.h"

namespace engine {

namespace {

// A function-local static exists from its first use, so registering does not depend on the order
// in which globals are set up.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Normals go through the inverse transpose so they stay perpendicular under scaling.
Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 n) {
    // The first index runs along n, which applies the transpose. For a scale of 2 on x the inverse
    // holds 0.5, so (1,1,0) becomes (0.5,1,0) before normalising, still perpendicular to the
    // stretched slope.
    return Vector3{
        worldToLocal.At(0, 0) * n.x + worldToLocal.At(1, 0) * n.y + worldToLocal.At(2, 0) * n.z,
        worldToLocal.At(0, 1) * n.x + worldToLocal.At(1, 1) * n.y + worldToLocal.At(2, 1) * n.z,
        worldToLocal.At(0, 2) * n.x + worldToLocal.At(1, 2) * n.y + worldToLocal.At(2, 2) * n.z}
        .Normalized();
}

// Closest points of a segment and a convex shape, by alternating projections.
template <typename Project>
void ClosestPair(Vector3 a, Vector3 b, Project&& project, Vector3& onShape, Vector3& onSegment) {
    // Starts from the middle of the segment and bounces between shape and segment until the point
    // moves less than a millionth of a unit, or for eight rounds.
    onSegment = (a + b) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        onShape = project(onSegment);
        const Vector3 next = ClosestPointOnSegment(onShape, a, b);
        if ((next - onSegment).SqrMagnitude() < 1e-12f) {
            onSegment = next;
            break;
        }
        onSegment = next;
    }
    // Projected once more so that both outputs belong together; the loop leaves onShape one step
    // behind onSegment.
    onShape = project(onSegment);
}

// Cheap rejection in world space before paying for the inverse transform.
bool MayHit(const Bounds& world, const Ray& ray, float maxDistance) {
    float entry = 0;
    return world.IntersectRay(ray, entry) && entry <= maxDistance;
}

}  // namespace

// The clamp keeps the result between the ends: for a = (0,0,0), b = (4,0,0) and p = (6,3,0) the
// ratio is 24 / 16 = 1.5, held to 1, which gives b. A segment of almost no length returns a
// instead of dividing by nearly zero.
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 < 1e-12f) return a;
    return a + ab * mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// Null when the hit has no object.
Transform* RaycastHit::transform() const {
    return object ? &object->GetTransform() : nullptr;
}

// --- Collider ---------------------------------------------------------------------------

Collider::~Collider() {
    // Covers a collider destroyed while still enabled, which would otherwise leave a dangling
    // pointer in the list.
    if (registered_) {
        auto& r = Registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

// This is the live list, not a copy: enabling or disabling a collider while looping over it
// invalidates the iteration.
const std::vector<Collider*>& Collider::Active() {
    return Registry();
}

void Collider::OnEnable() {
    // The flag keeps a repeated enable from listing the collider twice.
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void Collider::OnDisable() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

Matrix4x4 Collider::LocalToWorld() const {
    return GetTransform().LocalToWorldMatrix();
}
Matrix4x4 Collider::WorldToLocal() const {
    return GetTransform().WorldToLocalMatrix();
}

// Gives the matrix pair the placement variants expect. It must describe where this collider stands
// now, as the sphere variant also reads the transform directly.
Collider::Placement Collider::Place() const {
    // Both kept by the transform until it moves.
    return {LocalToWorld(), WorldToLocal()};
}

// Fallback for shapes that gain nothing from ready matrices. A shape whose Contains forwards to
// ContainsAt must override this one too, or the two would call each other without end.
bool Collider::ContainsAt(Vector3 p, const Placement&) const {
    return Contains(p);
}

// Falls back in the same way, so the same rule binds Raycast and RaycastAt.
bool Collider::RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                         const Placement&) const {
    return Raycast(ray, hit, maxDistance);
}

// Treats the capsule as its centre segment with a radius around it and adds at most one contact.
// At radius 0.5 and distance 0.3 the depth is 0.2; merely touching adds nothing.
void Collider::CapsuleContacts(Vector3 a, Vector3 b, float radius,
                               std::vector<CapsuleContact>& out) const {
    Vector3 onShape, onSegment;
    ClosestPair(
        a, b, [this](Vector3 p) { return ClosestPoint(p); }, onShape, onSegment);
    const Vector3 d = onSegment - onShape;
    const float dist = d.Magnitude();
    if (dist >= radius) return;
    // At almost zero distance d has no usable direction, so the shape itself has to choose one.
    out.push_back(dist > 1e-6f ? CapsuleContact{onShape, d / dist, radius - dist}
                               : InsideContact(onShape, onSegment, radius));
}

// Pushes away from the centre of the world box, or straight up when the point sits on that centre.
CapsuleContact Collider::InsideContact(Vector3 onShape, Vector3 onSegment, float radius) const {
    const Vector3 away = onSegment - WorldBounds().center;
    return {onShape, away.SqrMagnitude() > 1e-12f ? away.Normalized() : Vector3::Up(), radius};
}

// --- BoxCollider ------------------------------------------------------------------------

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return RaycastAt(ray, hit, maxDistance, Place());
}

// Clips the ray against three pairs of planes; the last pair entered gives the face that is hit.
// For a unit box at the origin and a ray from (-5,0,0) along +x, entry is 4.5, exit 5.5 and the
// normal (-1,0,0).
bool BoxCollider::RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                            const Placement& at) const {
    const Matrix4x4& l2w = at.toWorld;
    if (!MayHit(TransformBounds(l2w, Bounds(center, size)), ray, maxDistance)) return false;
    const Matrix4x4& w2l = at.toLocal;
    const Vector3 o = w2l.MultiplyPoint3x4(ray.origin);
    const Vector3 d =
        w2l.MultiplyVector(ray.direction);  // not renormalised: t stays in world units
    const Vector3 h = size * 0.5f;
    const Vector3 mn = center - h, mx = center + h;
    float tMin = -std::numeric_limits<float>::infinity(),
          tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes is between them for its whole length or never, and
        // dividing by d[i] would be meaningless.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < mn[i] || o[i] > mx[i]) return false;
            continue;
        }
        float t0 = (mn[i] - o[i]) / d[i], t1 = (mx[i] - o[i]) / d[i];
        // Entering through the lower plane means a normal of -1 on this axis; a swap means the
        // upper plane came first.
        float s = -1.0f;
        if (t0 > t1) std::swap(t0, t1), s = 1.0f;
        if (t0 > tMin) tMin = t0, axis = i, sign = s;
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0.0f || tMin > maxDistance) return false;  // inside, behind or too far
    Vector3 localNormal;
    localNormal[axis] = sign;
    const Vector3 local = o + d * tMin;
    // The distance found in local space can be used on the world ray because the direction was not
    // rescaled.
    hit.point = ray.GetPoint(tMin);
    hit.distance = tMin;
    hit.normal = NormalToWorld(w2l, localNormal);
    hit.object = &GetObject();
    // The query is const, but the hit hands out a pointer that can be modified.
    hit.collider = const_cast<BoxCollider*>(this);
    // -1 marks a hit that belongs to no mesh triangle.
    hit.triangleIndex = -1;
    hit.barycentricCoordinate = {};
    // The tiled face layout of MeshBuilders::Box, so a box collider on such a box agrees.
    const Vector3 rel = local - center;
    Vector3 u, v;
    if (axis == 2) u = sign > 0 ? Vector3::Left() : Vector3::Right(), v = Vector3::Up();
    if (axis == 0) u = sign > 0 ? Vector3::Forward() : Vector3::Back(), v = Vector3::Up();
    if (axis == 1) u = Vector3::Right(), v = sign > 0 ? Vector3::Forward() : Vector3::Back();
    // Maps the offset from the centre to 0..1 across the face: size 2 and offset 0.5 give 0.75. A
    // flat axis gives the middle.
    const auto along = [&](Vector3 dir) {
        const float extent = std::fabs(Vector3::Dot(size, dir));
        return extent > 0 ? 0.5f + Vector3::Dot(rel, dir) / extent : 0.5f;
    };
    hit.textureCoord = {along(u), along(v)};
    return true;
}

// Clamping each local coordinate to the box gives the nearest point, and a point already inside
// comes back as itself. That zero distance is what sends CapsuleContacts to InsideContact.
Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    const Vector3 local = WorldToLocal().MultiplyPoint3x4(p);
    const Vector3 h = size * 0.5f;
    const Vector3 clamped = Vector3::Max(center - h, Vector3::Min(center + h, local));
    return LocalToWorld().MultiplyPoint3x4(clamped);
}

bool BoxCollider::Contains(Vector3 p) const {
    return ContainsAt(p, Place());
}

// The half size is taken as absolute, so a negative size contains the same points as a positive
// one. The surface counts as inside.
bool BoxCollider::ContainsAt(Vector3 p, const Placement& at) const {
    const Vector3 local = at.toLocal.MultiplyPoint3x4(p) - center;
    const Vector3 h = size * 0.5f;
    return std::fabs(local.x) <= std::fabs(h.x) && std::fabs(local.y) <= std::fabs(h.y) &&
           std::fabs(local.z) <= std::fabs(h.z);
}

Bounds BoxCollider::WorldBounds() const {
    return TransformBounds(LocalToWorld(), Bounds(center, size));
}

// Picks the face that is cheapest to leave through. The closest point is ignored, because for a
// point inside the box it is just that point again.
CapsuleContact BoxCollider::InsideContact(Vector3, Vector3 onSegment, float radius) const {
    const Matrix4x4 l2w = LocalToWorld();
    const Vector3 local = WorldToLocal().MultiplyPoint3x4(onSegment) - center;
    const Vector3 h = size * 0.5f;
    int best = 0;
    float bestDepth = std::numeric_limits<float>::max();
    float bestSign = 1;
    for (int i = 0; i < 3; ++i) {
        // World length of one local unit on this axis, needed to compare depths fairly under
        // uneven scaling.
        const float axisScale = l2w.MultiplyVector(i == 0   ? Vector3::Right()
                                                   : i == 1 ? Vector3::Up()
                                                            : Vector3::Forward())
                                    .Magnitude();
        for (float s : {1.0f, -1.0f}) {
            // With half size 1, local x 0.8 and scale 2, the +x face is 0.4 away and the -x face
            // 3.6.
            const float depthWorld = (h[i] - s * local[i]) * axisScale;
            if (depthWorld < bestDepth) bestDepth = depthWorld, best = i, bestSign = s;
        }
    }
    Vector3 n;
    n[best] = bestSign;
    Vector3 surface = local;
    surface[best] = bestSign * h[best];
    // The depth covers the way to the face plus the radius, so the whole capsule ends up outside
    // and not just its centre line.
    return {l2w.MultiplyPoint3x4(surface + center), l2w.MultiplyVector(n).Normalized(),
            bestDepth + radius};
}

// --- SphereCollider ---------------------------------------------------------------------

Vector3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

// A sphere stays a sphere under uneven scaling by taking the largest axis: radius 0.5 with scale
// (1,3,2) gives 1.5.
float SphereCollider::WorldRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // A sphere needs only where its centre stands, not the way back.
    return RaycastAt(ray, hit, maxDistance, {LocalToWorld(), {}});
}

// Solves the quadratic for where the ray meets the surface, leaving out the squared length of the
// direction, so that must be unit length. From 5 units away, head-on at radius 1, b = -5, cc = 24,
// disc = 1 and t = 4.
bool SphereCollider::RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                               const Placement& at) const {
    const Vector3 c = at.toWorld.MultiplyPoint3x4(center);
    const float r = WorldRadius();
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float cc = oc.SqrMagnitude() - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. As the start is outside, a negative value means the
    // sphere lies behind the ray.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.point = ray.GetPoint(t);
    hit.distance = t;
    hit.normal = (hit.point - c).Normalized();
    hit.object = &GetObject();
    hit.collider = const_cast<SphereCollider*>(this);
    hit.triangleIndex = -1;
    hit.barycentricCoordinate = {};
    // The tiled latitude-longitude layout of MeshBuilders::Sphere, in the object's own frame.
    const Vector3 n = GetTransform().InverseTransformDirection(hit.normal).Normalized();
    // atan2 covers half a turn either way, giving -0.5 to 0.5; the negative half is moved up to
    // fill 0 to 1.
    float u = std::atan2(n.z, n.x) / (2.0f * kPi);
    if (u < 0.0f) u += 1.0f;
    // Rounding can push n.y slightly past 1, where asin would return NaN.
    const float v = std::asin(mathf::Clamp(n.y, -1.0f, 1.0f)) / kPi + 0.5f;
    hit.textureCoord = {u, v};
    return true;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    const Vector3 d = p - c;
    // A point inside is returned unchanged, so a capsule whose centre line enters the sphere gets
    // its contact from InsideContact.
    if (d.SqrMagnitude() <= r * r) return p;
    return c + d.Normalized() * r;
}

bool SphereCollider::Contains(Vector3 p) const {
    const float r = WorldRadius();
    return (p - WorldCenter()).SqrMagnitude() <= r * r;
}

bool SphereCollider::ContainsAt(Vector3 p, const Placement& at) const {
    const float r = WorldRadius();
    return (p - at.toWorld.MultiplyPoint3x4(center)).SqrMagnitude() <= r * r;
}

Bounds SphereCollider::WorldBounds() const {
    const float r = WorldRadius();
    // Bounds takes a full size here, hence the doubled radius.
    return Bounds(WorldCenter(), Vector3::One() * (2.0f * r));
}

// --- MeshCollider -----------------------------------------------------------------------

std::shared_ptr<Mesh> MeshCollider::CurrentMesh() const {
    if (sharedMesh) return sharedMesh;
    if (auto* filter = GetObject().GetComponent<MeshFilter>()) return filter->mesh;
    return nullptr;
}

namespace {

// One hierarchy per mesh, shared by every collider of that mesh.
struct SharedHierarchy {
    // Held weakly so the cache does not keep an unused mesh alive, and so a freed one can be
    // recognised.
    std::weak_ptr<Mesh> mesh;
    std::shared_ptr<const Bvh> bvh;
    // Tells a rebuilt hierarchy apart from an earlier one for the same mesh.
    uint64_t generation = 0;
};

// Bumped whenever a shared hierarchy is dropped: a collider's own copy is then checked again.
uint64_t hierarchyEpoch = 0;

std::unordered_map<const Mesh*, SharedHierarchy>& HierarchyCache() {
    static std::unordered_map<const Mesh*, SharedHierarchy> cache;
    // Registered once, on first use. Clearing alone would not be enough: without the new epoch,
    // colliders would go on answering from the copies they hold.
    static const StaticReset staticsReset([] {
        HierarchyCache().clear();
        ++hierarchyEpoch;
    });
    return cache;
}

// Lets Hierarchy return a reference even without a mesh; callers test Empty before using it.
const Bvh& EmptyHierarchy() {
    static const Bvh empty;
    return empty;
}

}  // namespace

// Drops the shared hierarchy, which is rebuilt by the next query and not here. The new epoch makes
// other colliders of the same mesh look in the cache again and pick up the rebuilt one.
void MeshCollider::RefreshMesh() {
    if (const std::shared_ptr<Mesh> mesh = CurrentMesh()) HierarchyCache().erase(mesh.get());
    ++hierarchyEpoch;
    bvh_.reset();
    cachedRaw_ = nullptr;
}

const Bvh& MeshCollider::Hierarchy() const {
    // Found once: while the collider uses the same mesh and no hierarchy was dropped since,
    // its own copy stands. The mesh at that address is the same one while the weak handle to
    // it lives (a freed mesh's address may be reused).
    const Mesh* inUse = sharedMesh ? sharedMesh.get() : nullptr;
    if (!inUse)
        if (const auto* filter = GetObject().GetComponent<MeshFilter>()) inUse = filter->mesh.get();
    if (!inUse) return EmptyHierarchy();
    if (bvh_ && inUse == cachedRaw_ && epoch_ == hierarchyEpoch && !cachedMesh_.expired())
        return *bvh_;
    const std::shared_ptr<Mesh> mesh = CurrentMesh();
    auto& cache = HierarchyCache();
    auto it = cache.find(mesh.get());
    // The address alone is not enough: a freed mesh's address may be reused.
    const bool entryValid = it != cache.end() && it->second.mesh.lock() == mesh;
    // The epoch moved because of some other mesh, and this one's entry is still the hierarchy
    // already held.
    if (entryValid && bvh_ && cachedRaw_ == mesh.get() && generation_ == it->second.generation)
        return *bvh_;
    if (!entryValid) {
        static uint64_t nextGeneration = 0;
        // Sweeps out entries of freed meshes once there are 64. Those of living meshes stay, so
        // the cache can grow beyond that.
        if (cache.size() >= 64)
            std::erase_if(cache, [](const auto& e) { return e.second.mesh.expired(); });
        // Assigning, not just inserting, replaces a stale entry left under a reused address.
        it = cache
                 .insert_or_assign(
                     mesh.get(),
                     SharedHierarchy{mesh, std::make_shared<const Bvh>(*mesh), ++nextGeneration})
                 .first;
    }
    // Sharing ownership keeps the returned reference valid when the cache entry is erased, until
    // this collider lets go of its own copy.
    bvh_ = it->second.bvh;
    generation_ = it->second.generation;
    cachedRaw_ = mesh.get();
    cachedMesh_ = mesh;
    epoch_ = hierarchyEpoch;
    return *bvh_;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return RaycastAt(ray, hit, maxDistance, Place());
}

// Carries the ray into local space without rescaling its direction, so distances found in the
// hierarchy are already world distances. Back faces are not hit.
bool MeshCollider::RaycastAt(const Ray& ray, RaycastHit& hit, float maxDistance,
                             const Placement& at) const {
    const Bvh& bvh = Hierarchy();
    if (bvh.Empty()) return false;
    const Matrix4x4& l2w = at.toWorld;
    if (!MayHit(TransformBounds(l2w, bvh.RootBounds()), ray, maxDistance)) return false;
    const Matrix4x4& w2l = at.toLocal;
    const Vector3 o = w2l.MultiplyPoint3x4(ray.origin);
    const Vector3 d = w2l.MultiplyVector(ray.direction);
    BvhHit h;
    if (!bvh.Raycast(o, d, maxDistance, false, h)) return false;
    // Triangle numbers refer to the mesh as it was when the hierarchy was built, so changed
    // indices call for RefreshMesh before the next ray.
    const Mesh& mesh = *CurrentMesh();
    const uint32_t i0 = mesh.indices[3 * h.triangle], i1 = mesh.indices[3 * h.triangle + 1],
                   i2 = mesh.indices[3 * h.triangle + 2];
    const float w0 = 1.0f - h.u - h.v;
    hit.point = ray.GetPoint(h.distance);
    hit.distance = h.distance;
    const Vector3 a = mesh.positions[i0], b = mesh.positions[i1], c = mesh.positions[i2];
    // The flat face normal is the fallback when the mesh lacks one normal per vertex or the
    // blended normals cancel out.
    Vector3 localNormal = Vector3::Cross(b - a, c - a);
    if (mesh.normals.size() == mesh.positions.size()) {
        const Vector3 smooth =
            mesh.normals[i0] * w0 + mesh.normals[i1] * h.u + mesh.normals[i2] * h.v;
        if (smooth.SqrMagnitude() > 1e-12f) localNormal = smooth;
    }
    hit.normal = NormalToWorld(w2l, localNormal);
    hit.object = &GetObject();
    hit.collider = const_cast<MeshCollider*>(this);
    hit.triangleIndex = static_cast<int>(h.triangle);
    hit.barycentricCoordinate = {w0, h.u, h.v};
    hit.textureCoord = mesh.uvs.size() == mesh.positions.size()
                           ? mesh.uvs[i0] * w0 + mesh.uvs[i1] * h.u + mesh.uvs[i2] * h.v
                           : Vector2{};
    return true;
}

// Returns p itself when there is no geometry or the search finds none.
Vector3 MeshCollider::ClosestPoint(Vector3 p) const {
    const Bvh& bvh = Hierarchy();
    if (bvh.Empty()) return p;
    const Matrix4x4 l2w = LocalToWorld();
    // Grow a search box until it holds a triangle, then keep the nearest point in world space.
    const Bounds root = bvh.RootBounds();
    const Vector3 local = WorldToLocal().MultiplyPoint3x4(p);
    // Just enough to touch the root box: for a point 3 local units away the search starts at
    // 3.001, then doubles to 6.002 while nothing is found.
    float reach = std::sqrt(root.SqrDistance(local)) + 1e-3f;
    const float limit = root.Size().Magnitude() + reach * 2.0f + 1.0f;
    Vector3 best = p;
    float bestD = std::numeric_limits<float>::max();
    while (bestD == std::numeric_limits<float>::max() && reach <= limit * 2.0f) {
        bvh.Query(Bounds(local, Vector3::One() * (2.0f * reach)), [&](uint32_t, Vector3 a,
                                                                      Vector3 b, Vector3 c) {
            // Compared in world space, since uneven scaling can change which triangle is nearest.
            const Vector3 q = ClosestPointOnTriangle(
                p, l2w.MultiplyPoint3x4(a), l2w.MultiplyPoint3x4(b), l2w.MultiplyPoint3x4(c));
            const float d = (q - p).SqrMagnitude();
            if (d < bestD) bestD = d, best = q;
        });
        reach *= 2.0f;
    }
    return best;
}

bool MeshCollider::Contains(Vector3 p) const {
    return ContainsAt(p, Place());
}

// Casts six rays, one roughly along each direction of each local axis, and calls the point inside
// when the first surface each one meets is seen from behind.
bool MeshCollider::ContainsAt(Vector3 p, const Placement& at) const {
    const Bvh& bvh = Hierarchy();
    if (bvh.Empty()) return false;
    const Vector3 local = at.toLocal.MultiplyPoint3x4(p);
    if (!bvh.RootBounds().Contains(local)) return false;
    // Each ray only needs to leave the mesh's box. They lean a little off the axes, so one
    // from a point in line with the edges of a box or a cylinder cannot slip between two
    // faces along their shared edge.
    const float reach = bvh.RootBounds().Size().Magnitude() * 2.0f + 1.0f;
    constexpr float a = 0.0137f, b = 0.0291f;
    const Vector3 rays[] = {{b, 1, a}, {1, a, b}, {-1, b, a}, {a, b, 1}, {b, a, -1}, {a, -1, b}};
    for (const Vector3& direction : rays) {
        BvhHit hit;
        // Back faces must count here, as from inside a mesh its surface is seen from behind.
        if (!bvh.Raycast(local, direction, reach, true, hit)) {
            // Only the downward ray may escape, so a mesh open at its local bottom can still
            // contain points.
            if (direction.y < -0.5f) continue;  // its bottom left out
            return false;
        }
        // Meeting a front face first means this ray reached the surface from outside.
        if (!hit.backFace) return false;
    }
    return true;
}

Bounds MeshCollider::WorldBounds() const {
    const Bvh& bvh = Hierarchy();
    // Without geometry the bounds shrink to a point at the object's position.
    if (bvh.Empty()) return Bounds(GetTransform().Position(), {});
    return TransformBounds(LocalToWorld(), bvh.RootBounds());
}

// Unlike the base version, adds one contact for each triangle within reach, so a capsule in a
// corner gets a push from every wall it touches.
void MeshCollider::CapsuleContacts(Vector3 a, Vector3 b, float radius,
                                   std::vector<CapsuleContact>& out) const {
    const Bvh& bvh = Hierarchy();
    if (bvh.Empty()) return;
    const Matrix4x4 l2w = LocalToWorld(), w2l = WorldToLocal();
    Bounds world = Bounds::FromMinMax(Vector3::Min(a, b), Vector3::Max(a, b));
    world.extents += Vector3::One() * radius;
    // The box around the transformed box can only be larger than needed; the distance test below
    // drops the extra triangles.
    const Bounds local = TransformBounds(w2l, world);
    bvh.Query(local, [&](uint32_t, Vector3 la, Vector3 lb, Vector3 lc) {
        const Vector3 ta = l2w.MultiplyPoint3x4(la), tb = l2w.MultiplyPoint3x4(lb),
                      tc = l2w.MultiplyPoint3x4(lc);
        Vector3 onTri, onSeg;
        ClosestPair(
            a, b, [&](Vector3 p) { return ClosestPointOnTriangle(p, ta, tb, tc); }, onTri, onSeg);
        const Vector3 d = onSeg - onTri;
        const float dist = d.Magnitude();
        if (dist >= radius) return;
        // Built from world-space corners, so it needs no normal transform. It serves when the
        // centre line touches the triangle and d has no direction; a triangle without a usable
        // normal then adds no contact.
        const Vector3 face = Vector3::Cross(tb - ta, tc - ta).Normalized();
        if (dist > 1e-6f) {
            // The push goes towards the side the centre line is on, whichever way the triangle
            // faces.
            out.push_back({onTri, d / dist, radius - dist});
        } else if (face.SqrMagnitude() > 0.5f) {
            out.push_back({onTri, face, radius});
        }
    });
}

}  // namespace engine
