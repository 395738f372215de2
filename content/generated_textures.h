// Textures the gameplay scene makes in code: the clean texture every surface is washed to
// and a few dirt textures, all deterministic so runs repeat. Their alpha is gloss (opaque
// surfaces shine by it): the clean tiles are glossy, dirt is matte.
#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

namespace content {

inline constexpr int kSurfaceTextureSize = 128;

// Light tiles with faint grout lines.
std::shared_ptr<engine::Texture2D> MakeCleanTexture(int size = kSurfaceTextureSize);
// Brown-grey grime in blotches, nearly matte; each variant a different pattern and tone.
std::shared_ptr<engine::Texture2D> MakeDirtTexture(int variant, int size = kSurfaceTextureSize);
std::vector<std::shared_ptr<engine::Texture2D>> MakeDirtTextures(int count = 3);

}  // namespace content
