/*
 * Turns one physics hit into a single position and rotation and hands that same pose to the
 * brushes in list order, so brushes used together land on the same spot.
 */
#include "paint/screen_paint.h"

namespace paint {

using engine::Quaternion;
using engine::Vector3;

bool PaintAtScreenPoint(const std::vector<PaintSphere*>& brushes, const engine::Camera& camera,
                        engine::Vector2 screenPoint, const ScreenPaintSettings& settings,
                        bool preview, bool storeState) {
    const engine::Ray ray = camera.ScreenPointToRay(Vector3(screenPoint, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, settings.layerMask))
        return false;
    // Serves both the turn and the offset below, so ReverseRay also moves the stamp back along the
    // ray rather than off the surface.
    const Vector3 normal = settings.normalDirection == NormalDirection::ReverseRay
                               ? -ray.direction
                               : hit.normal.Normalized();
    Quaternion rotation = Quaternion::Identity();
    switch (settings.rotateTo) {
        case RotateTo::World:
            break;
        case RotateTo::CustomRotation:
            // Without a custom transform the rotation stays the identity, the same as World.
            if (settings.customTransform) rotation = settings.customTransform->Rotation();
            break;
        case RotateTo::Normal:
        default: {
            Vector3 up = camera.GetTransform().Up();
            if (settings.normalRelativeTo == NormalRelativeTo::World) up = Vector3::Up();
            if (settings.normalRelativeTo == NormalRelativeTo::CustomTransform &&
                settings.customTransform)
                up = settings.customTransform->Up();
            rotation = Quaternion::LookRotation(-normal, up);
            break;
        }
    }
    const Vector3 point = hit.point + normal * settings.offset;
    // Null and inactive brushes are skipped, and a hit still returns true when no brush was left
    // to paint.
    for (PaintSphere* brush : brushes)
        if (brush && brush->IsActiveAndEnabled())
            brush->PaintAt(point, rotation, preview, storeState);
    return true;
}

}  // namespace paint
