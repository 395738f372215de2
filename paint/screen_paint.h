// The texture-painting kit: painting at a screen point. The camera's ray through the point
// is cast without a length limit against the painter's layers, and the brushes paint at the
// first hit, turned as the settings say.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "paint/paint_sphere.h"

namespace paint {

// Which way the brush's axes point at the hit.
enum class RotateTo {
    Normal = 0,          // z along the normal, y as close to the "relative to" up as it goes
    World = 1,           // the world's axes
    CustomRotation = 2,  // the custom transform's rotation
};
// Which normal Normal uses.
enum class NormalDirection {
    HitNormal = 0,   // the surface's normal at the hit
    ReverseRay = 1,  // back along the ray, towards the camera
};
// Whose up the brush's y follows when turned to the normal.
enum class NormalRelativeTo {
    Camera = 0,
    World = 1,
    CustomTransform = 2,
};

struct ScreenPaintSettings {
    int layerMask = engine::kDefaultRaycastLayers;
    RotateTo rotateTo = RotateTo::Normal;
    NormalDirection normalDirection = NormalDirection::HitNormal;
    NormalRelativeTo normalRelativeTo = NormalRelativeTo::Camera;
    const engine::Transform* customTransform = nullptr;
    float offset = 0;  // world units along the normal, away from the surface
};

// Paints every brush at the first hit of the camera's ray through the screen point (pixels
// from the bottom-left). A preview is shown until the next paint and never counted; with
// storeState each surface reached first stores an undo state. False when nothing was hit.
bool PaintAtScreenPoint(const std::vector<PaintSphere*>& brushes, const engine::Camera& camera,
                        engine::Vector2 screenPoint, const ScreenPaintSettings& settings,
                        bool preview, bool storeState);

}  // namespace paint
