/*
 * Turns the brush's settings into a stamp and offers it to the surfaces it may touch. PaintAt
 * builds one stamp, skips surfaces that are not ready or whose world box is out of reach, and
 * leaves the exact work to each surface's Paint. The strength table and the opacity check of the
 * brush texture are cached here and redone only when their inputs differ.
 */
#include "paint/paint_sphere.h"

#include <cmath>

#include "engine/object.h"
#include "paint/paintable.h"

namespace paint {

using engine::Vector3;

const FalloffTable& PaintSphere::Falloff() {
    if (hardness != falloffHardness_ || opacity != falloffOpacity_) {
        falloffHardness_ = hardness;
        falloffOpacity_ = opacity;
        const double peak = engine::mathf::Clamp01(opacity) * 256.0;
        // Entries are looked up by q * 256. With hardness and opacity 1, entry 0 has q = 0.5 / 256
        // and gives 255.5, rounded to a full 256; entry 128 gives 127.5, rounded to 128.
        for (size_t i = 0; i < falloff_.size(); ++i) {
            // Strength at the middle of each step of q = (d / radius)^2.
            const double q = std::min(1.0, (static_cast<double>(i) + 0.5) / 256.0);
            const double f = hardness > 0 ? 1.0 - std::pow(q, static_cast<double>(hardness)) : 0.0;
            falloff_[i] = static_cast<uint16_t>(std::lround(std::max(0.0, f) * peak));
        }
        // The brush's edge, q = 1: the row painters rely on this 0 to leave texels beyond the
        // brush unchanged.
        falloff_[256] = 0;
    }
    return falloff_;
}

bool PaintSphere::TextureIsOpaque() {
    const engine::Texture2D* t = blendMode.texture.get();
    if (!t) return false;
    if (t != opaqueChecked_ || t->Version() != opaqueVersion_) {
        // Once per texture (and per change of it), so painting can skip the alpha weighting.
        opaqueChecked_ = t;
        opaqueVersion_ = t->Version();
        opaque_ = true;
        const engine::Color32* texels = t->Texels();
        for (size_t i = 0; i < t->TexelCount() && opaque_; ++i) opaque_ = texels[i].a == 255;
    }
    return opaque_;
}

// The stamp points at this brush's own table and blend mode, so it must not outlive the brush.
BrushStamp PaintSphere::StampAt(Vector3 worldPoint, engine::Quaternion rotation) {
    BrushStamp stamp;
    stamp.center = worldPoint;
    stamp.rotation = rotation;
    stamp.halfAxes = scale * radius;
    stamp.falloff = &Falloff();
    stamp.blend = &blendMode;
    stamp.opaqueTexture = TextureIsOpaque();
    return stamp;
}

int PaintSphere::PaintAt(Vector3 worldPoint, engine::Quaternion rotation, bool preview,
                         bool storeState) {
    const BrushStamp stamp = StampAt(worldPoint, rotation);
    const Vector3 h = stamp.halfAxes;
    const float reach = std::max({std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    int changed = 0;
    for (PaintableTexture* surface : PaintableTexture::Live()) {
        if (!surface->IsAlive()) continue;  // destroyed this frame
        Paintable* paintable = surface->GetPaintable();
        if (!paintable || !paintable->IsActiveAndEnabled() || !surface->Prepare()) continue;
        // Cheap reject: the surface's world box against the brush's bounding sphere.
        const auto& map = surface->Map();
        const engine::Matrix4x4 l2w = surface->GetTransform().LocalToWorldMatrix();
        const Vector3 c = l2w.MultiplyPoint3x4((map->BoundsMin() + map->BoundsMax()) * 0.5f);
        // Absolute matrix entries turn the box's half size into a world half size that still
        // covers it when rotated.
        const Vector3 e = (map->BoundsMax() - map->BoundsMin()) * 0.5f;
        Vector3 we;
        for (int i = 0; i < 3; ++i)
            we[i] = std::fabs(l2w.At(i, 0)) * e.x + std::fabs(l2w.At(i, 1)) * e.y +
                    std::fabs(l2w.At(i, 2)) * e.z;
        const Vector3 lo = c - we - Vector3::One() * reach, hi = c + we + Vector3::One() * reach;
        if (worldPoint.x < lo.x || worldPoint.x > hi.x || worldPoint.y < lo.y ||
            worldPoint.y > hi.y || worldPoint.z < lo.z || worldPoint.z > hi.z)
            continue;
        // Must come before Paint, so the coming changes land in the new state; passing the box
        // test is enough to store one.
        if (storeState && !preview) surface->StoreState();
        if (surface->Paint(stamp, preview)) ++changed;
    }
    return changed;
}

void PaintSphere::StoreStates() {
    for (PaintableTexture* surface : PaintableTexture::Live()) surface->StoreState();
}

void PaintSphere::ClearPreviews() {
    for (PaintableTexture* surface : PaintableTexture::Live()) surface->ClearPreview();
}

}  // namespace paint
