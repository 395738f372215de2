// The texture-painting kit's brush: a sphere (stretched per axis for the nozzle's shape)
// that paints every enabled paintable surface it overlaps, fading out by its hardness.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "paint/blend_mode.h"
#include "paint/paintable_texture.h"

namespace paint {

class PaintSphere : public engine::Component {
  public:
    float radius = 0.1f;  // world units
    float hardness =
        1.0f;  // strength falls off as 1 - (d / radius)^(2 * hardness); higher is harder
    float opacity = 1.0f;                            // strength at the centre, 0..1
    engine::Vector3 scale = engine::Vector3::One();  // per-axis stretch of the sphere
    BlendMode blendMode;

    const BlendMode& GetBlendMode() const { return blendMode; }
    void SetBlendMode(const BlendMode& mode) { blendMode = mode; }
    engine::Vector3 GetScale() const { return scale; }
    void SetScale(engine::Vector3 s) { scale = s; }

    // Paints at a world point; the stretched axes follow `rotation`. A preview shows until
    // the next paint and is never counted. Returns how many surfaces changed.
    // With storeState, each surface the brush reaches first stores an undo state.
    int PaintAt(engine::Vector3 worldPoint, engine::Quaternion rotation, bool preview = false,
                bool storeState = false);
    // The stamp this brush makes at a point (for painting one surface directly).
    BrushStamp StampAt(engine::Vector3 worldPoint, engine::Quaternion rotation);

    // Undo states and previews of every live surface.
    static void StoreStates();
    static void ClearPreviews();

  private:
    const FalloffTable& Falloff();

    bool TextureIsOpaque();

    FalloffTable falloff_{};
    const engine::Texture2D* opaqueChecked_ = nullptr;
    uint64_t opaqueVersion_ = 0;
    bool opaque_ = false;
    float falloffHardness_ = -1.0f;
    float falloffOpacity_ = -1.0f;
};

}  // namespace paint
