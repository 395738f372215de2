// How many texels a washable surface gets: enough for its area at one density, so every
// square metre weighs the same in the cleaned percentage, within sizes painting stays cheap at.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/mesh_builders.h"

namespace content {

// Texels per metre along a surface: a texel is about 3 cm across.
inline constexpr float kSurfaceTexelsPerMetre = 32;
// A side never gets fewer texels than this (a gnome's nose still washes) nor more (a vast
// patio stays cheap to count and upload).
inline constexpr int kSurfaceTextureMinSide = 32;
inline constexpr int kSurfaceTextureMaxSide = 1024;

// The texture layout washable solids are built with: gutters wide enough for the smallest
// texture a surface gets.
inline constexpr engine::TextureLayout kWashableLayout{.textureSize = kSurfaceTextureMinSide};

// The painted texture's size for a mesh placed by localToWorld: the texels inside the mesh's
// texture-coordinate area come to about its world area times the density squared. A square
// texture for a layout that packs its faces at one scale across and down (the models'),
// else one whose texels are about as long as they are wide on the surface.
engine::Vector2Int SurfaceTextureSize(const engine::Mesh& mesh,
                                      const engine::Matrix4x4& localToWorld, bool square = false);

// How many metres on the surface one unit of the mesh's texture coordinates spans, along u
// and along v (averaged over its faces): what a tiling pattern is scaled by.
engine::Vector2 SurfaceMetresPerUv(const engine::Mesh& mesh, const engine::Matrix4x4& localToWorld);

}  // namespace content
