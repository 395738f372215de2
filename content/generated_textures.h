// Textures the gameplay scene makes in code: the dirt masks the washable surfaces are
// painted on (how much dirt lies on each texel; what the dirt and the material under it look
// like is the surface's own, see surface_looks.h), the water, the crosshair's marks and the
// spray's effects, all deterministic so runs repeat.
#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

namespace content {

inline constexpr int kSurfaceTextureSize = 128;

// No dirt anywhere: what the spray paints and what the counters compare with.
std::shared_ptr<engine::Texture2D> MakeCleanTexture(int size = kSurfaceTextureSize);
// A full coat of dirt, thicker in blotches; each variant a different pattern.
std::shared_ptr<engine::Texture2D> MakeDirtTexture(int variant, int size = kSurfaceTextureSize);
std::vector<std::shared_ptr<engine::Texture2D>> MakeDirtTextures(int count = 3);
// Streaks of water along v (white, their alpha carrying the look), thinning towards v = 1
// where the stream breaks up; u wraps around the stream.
std::shared_ptr<engine::Texture2D> MakeWaterTexture(int size = 64);
// A white ring with a dark rim and a centre dot on a clear background, smooth-edged, for the
// HUD to tint.
std::shared_ptr<engine::Texture2D> MakeRingTexture(int size = 64);
// Two short bars beyond the ring, above and below it (or left and right when `across`): the
// line a fan's flat sheet of water lands on.
std::shared_ptr<engine::Texture2D> MakeFanMarksTexture(bool across, int size = 64);
// A soft white blot, solid in the middle and fading out in an uneven rim: where the spray
// has just wet a surface.
std::shared_ptr<engine::Texture2D> MakeWetPatchTexture(int size = 64);
// A white four-pointed star with a round glow at its heart: one glint of a sparkle.
std::shared_ptr<engine::Texture2D> MakeGlintTexture(int size = 64);

}  // namespace content
