// The texture-painting kit: texels that no spray can ever reach because another solid hides
// them, inside it or under a face of it lying on the surface. Counters leave them out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/collider.h"
#include "engine/math.h"
#include "paint/texel_map.h"

namespace paint {

// A texel is looked at this far off its surface, on its front side (metres): far enough
// that the surface's own face and a face flush with it are behind the point, near enough
// that a foot standing on the surface is over it.
inline constexpr float kBuriedProbe = 0.001f;
// A face of another solid that faces the texel within this much in front of it lies on it
// (metres).
inline constexpr float kPressedGap = 0.005f;

// Marks (1) every texel of the map's area, laid out on its mesh placed by toWorld, that one of
// the solids hides: the point kBuriedProbe off the surface along its front lies inside a
// solid, or the ray along that front, from just behind the surface to kPressedGap in front
// of it, meets a face of a solid that faces the texel. Only texels under a solid's bounds
// are looked at. Empty when no texel is hidden.
std::vector<uint8_t> FindBuriedTexels(const TexelMap& map, const engine::Matrix4x4& toWorld,
                                      const std::vector<const engine::Collider*>& solids);

}  // namespace paint
