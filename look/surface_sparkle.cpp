/*
 * Puts a burst of glints on each surface that crossings_ reports. Sparkle picks points on the
 * surface's mesh, favouring what the player sees, and writes them into states_; the late update
 * then ages those states and poses the glint object of the same index. states_ is kept as long as
 * glints and filled as a ring through next_, so when bursts need more slots than there are, the
 * earliest written are reused first.
 */
#include "look/surface_sparkle.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/mesh_filter.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/game_controller.h"
#include "paint/change_counter.h"

namespace look {

namespace {

// A point on a triangle, uniformly: the square (u, v) folded into it.
engine::Vector3 OnTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float u,
                           float v) {
    // Without the fold, half the points would land outside the triangle, across the edge from b to
    // c. For example (0.8, 0.6) sums to 1.4 and becomes (0.2, 0.4).
    if (u + v > 1) u = 1 - u, v = 1 - v;
    return a + (b - a) * u + (c - a) * v;
}

}  // namespace

float SurfaceSparkle::Unit() {
    // An xorshift step: a nonzero seed stays nonzero, but a seed of 0 would give 0 for good. The
    // low 24 bits, which a float holds exactly, are scaled to 0 to 1 with both ends possible.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void SurfaceSparkle::Sparkle(const paint::ChangeCounter& surface) {
    const game::GameController* c = controller.Get();
    const auto* filter = surface.GetObject().GetComponent<engine::MeshFilter>();
    if (!c || !c->mainCamera || !filter || !filter->mesh || glints.empty()) return;
    // glints was found non-empty above, so the modulo that advances next_ has no zero divisor.
    if (states_.size() != glints.size()) states_.assign(glints.size(), {});
    const engine::Mesh& mesh = *filter->mesh;
    const engine::Matrix4x4 toWorld = surface.GetTransform().LocalToWorldMatrix();
    const engine::Vector3 eye = c->mainCamera->GetTransform().Position();

    // Triangles weighed by how much of them the player sees: their area, turned to the eye.
    struct Face {
        engine::Vector3 a, b, c, normal;
        float weight;
    };
    std::vector<Face> faces;
    float total = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i = mesh.indices[t], j = mesh.indices[t + 1], k = mesh.indices[t + 2];
        // A triangle that names a missing vertex is skipped instead of read out of bounds.
        if (i >= mesh.positions.size() || j >= mesh.positions.size() || k >= mesh.positions.size())
            continue;
        Face f{toWorld.MultiplyPoint3x4(mesh.positions[i]),
               toWorld.MultiplyPoint3x4(mesh.positions[j]),
               toWorld.MultiplyPoint3x4(mesh.positions[k]),
               {},
               0};
        // The cross product is twice the triangle's area long, so dividing by 2 * area gives a
        // unit normal; degenerate triangles are dropped before that division.
        const engine::Vector3 cross = engine::Vector3::Cross(f.b - f.a, f.c - f.a);
        const float area = cross.Magnitude() * 0.5f;
        if (!(area > 0)) continue;
        f.normal = cross / (2 * area);
        const engine::Vector3 toEye = (eye - (f.a + f.b + f.c) / 3).Normalized();
        // Either winding: a face the player sees from either side counts.
        f.weight = area * std::fabs(engine::Vector3::Dot(f.normal, toEye));
        total += f.weight;
        faces.push_back(f);
    }
    if (faces.empty() || !(total > 0)) return;

    for (int g = 0; g < glintsPerSurface; ++g) {
        // A weighted draw: with weights 1, 3 and 4 and a Unit of 0.5, pick starts at 4, falls to
        // 3, then to 0, and the second face is taken. Starting f at the last face covers rounding
        // that leaves pick just above zero.
        float pick = Unit() * total;
        const Face* f = &faces.back();
        for (const Face& face : faces)
            if ((pick -= face.weight) <= 0) {
                f = &face;
                break;
            }
        engine::Vector3 normal = f->normal;
        const engine::Vector3 at = OnTriangle(f->a, f->b, f->c, Unit(), Unit());
        // Turned to the eye's side, so the lift raises the glint towards the player and not behind
        // the surface.
        if (engine::Vector3::Dot(normal, eye - at) < 0) normal = -normal;
        Glint& glint = states_[next_];
        next_ = (next_ + 1) % states_.size();
        glint.at = at + normal * lift;
        // Spread over the sparkle, a little unevenly.
        const float slot = (seconds - glintSeconds) / static_cast<float>(glintsPerSurface);
        // Glint g starts within its own slot. The latest possible delay is seconds - glintSeconds,
        // so the last glint is over by the time seconds have passed.
        glint.delay = slot * (static_cast<float>(g) + Unit());
        glint.age = 0;
        glint.spin = Unit() * 45;
        glint.live = true;
    }
}

size_t SurfaceSparkle::Showing() const {
    size_t n = 0;
    for (size_t i = 0; i < states_.size() && i < glints.size(); ++i)
        n += glints[i] && glints[i]->ActiveSelf();
    return n;
}

void SurfaceSparkle::OnLateUpdate() {
    game::GameController* c = controller.Get();
    if (!c) return;
    for (const engine::Ref<paint::ChangeCounter>& counter : crossings_.Update(*c))
        if (counter) Sparkle(*counter);
    // Repeated here because Sparkle may not have run, and the loop below indexes states_ by glint.
    if (states_.size() != glints.size()) states_.assign(glints.size(), {});

    const float dt = std::max(engine::Time::deltaTime(), 0.0f);
    const engine::Transform* eye = c->mainCamera ? &c->mainCamera->GetTransform() : nullptr;
    for (size_t i = 0; i < glints.size(); ++i) {
        engine::Object* o = glints[i].Get();
        if (!o) continue;
        Glint& g = states_[i];
        if (g.live) g.age += dt;
        // Zero or less while the delay runs, then 0 to 1 over the glint's showing; at 1 it is
        // retired and its object hidden.
        const float t = (g.age - g.delay) / glintSeconds;
        if (g.live && t >= 1) g.live = false;
        const bool show = g.live && t > 0 && eye;
        if (o->ActiveSelf() != show) o->SetActive(show);
        if (!show) continue;
        // Swells to its brightest and shrinks away, turning a little; as big on screen near
        // or far.
        const float distance = std::max((g.at - eye->Position()).Magnitude(), 0.5f);
        // Growing with distance cancels the perspective: at the peak, t = 0.5, size is glintSize
        // at a distance of 4 and twice that at 8.
        const float size = glintSize * std::sin(engine::kPi * t) * distance / 4;
        auto& transform = o->GetTransform();
        transform.SetPosition(g.at);
        transform.SetRotation(engine::Quaternion::LookRotation(eye->Forward(), eye->Up()) *
                              engine::Quaternion::Euler(0, 0, g.spin + 40 * t));
        transform.SetLocalScale({2 * size, 2 * size, 1});
    }
}

}  // namespace look
