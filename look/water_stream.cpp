#include "look/water_stream.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "game/gameplay/game_controller.h"
#include "look/wet_sheen.h"

namespace look {

std::shared_ptr<engine::Mesh> MakeStreamMesh(const StreamShape& shape, int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    const int ring = segments + 1;  // the seam carries u = 0 and u = 1
    for (int end = 0; end < 2; ++end) {
        const engine::Vector2 half = end ? shape.atSpot : shape.atNozzle;
        for (int i = 0; i < ring; ++i) {
            const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            mesh->positions.push_back({half.x * c, half.y * s, static_cast<float>(end)});
            // Outward across the ellipse.
            mesh->normals.push_back(engine::Vector3{c * half.y, s * half.x, 0}.Normalized());
            mesh->uvs.push_back(
                {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(end)});
        }
    }
    const auto index = [](int v) { return static_cast<uint32_t>(v); };
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = index(i), b = index(i + 1), c = index(ring + i + 1), d = index(ring + i);
        // Outside, then the same quad wound the other way for the inside.
        mesh->indices.insert(mesh->indices.end(), {a, d, c, a, c, b, a, c, d, a, b, c});
    }
    return mesh;
}

void WaterStream::OnLateUpdate() {
    const game::GameController* c = controller.Get();
    engine::Transform* parent = GetTransform().Parent();
    if (!c || !c->mainCamera || !parent) return;
    // The spot the painter paints: the first thing on the centre ray, however far.
    const engine::Ray ray = c->mainCamera->ViewportPointToRay({0.5f, 0.5f, 0});
    engine::RaycastHit hit;
    hit_ = engine::Physics::Raycast(ray, hit);
    spot_ = hit_ ? hit.point : ray.GetPoint(reach);

    const engine::Vector3 from = parent->Position();
    const engine::Vector3 along = spot_ - from;
    const float length = along.Magnitude();
    if (length < 1e-3f) return;
    // Pointed at the spot, keeping the nozzle's roll (a turned fan stays turned).
    GetTransform().SetPosition(from);
    GetTransform().SetRotation(engine::Quaternion::LookRotation(along / length, parent->Up()));
    // The parent may be scaled; the stream's own length is in world units.
    GetTransform().SetLocalScale({1, 1, length});
    if (engine::ParticleSystem* d = droplets.Get()) d->range = length;

    if (engine::Object* s = splash.Get(); s && hit_) {
        // Facing out of the surface: the droplets fly back off it.
        const engine::Vector3 normal = hit.normal.Normalized();
        const engine::Vector3 up =
            std::fabs(normal.y) > 0.95f ? engine::Vector3::Forward() : engine::Vector3::Up();
        s->GetTransform().SetPosition(hit.point + normal * splashLift);
        s->GetTransform().SetRotation(engine::Quaternion::LookRotation(normal, up));
    }
    if (WetSheen* wet = sheen.Get(); wet && hit_) wet->Wet(hit.point, hit.normal);
}

}  // namespace look
