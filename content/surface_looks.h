// What the game's surfaces are made of and what dirt lies on them: the materials a level
// names per surface ("brick", "tiles", ...) and the dirt kinds ("grime", "mud", ...), each
// with its generated tiling texture, and the layers a washable surface is drawn with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/texture.h"

namespace content {

struct MaterialLook {
    const char* name;
    engine::Vector2 tileMetres;  // one repeat of the texture on the surface, across and up
    float smoothness;            // scaled per texel by the texture's alpha
};

struct DirtKind {
    const char* name;
    engine::Color color;  // multiplies the kind's texture
    float tileMetres;
    float edgeWidth, edgeGrain, opacity, gloss;  // as engine::SurfaceLayers has them
};

// The known names, in the order the refusal lines list them.
const std::vector<MaterialLook>& Materials();
const std::vector<DirtKind>& DirtKinds();
// Null for a name that is not one of them.
const MaterialLook* FindMaterial(const std::string& name);
const DirtKind* FindDirtKind(const std::string& name);
// "brick, tiles, ..." for a refusal line.
std::string MaterialNames();
std::string DirtKindNames();

// The tiling textures, made once per run and shared: rgb the colour, alpha the gloss (a
// material) or the grain that breaks the dirt's edge up (a dirt kind).
std::shared_ptr<engine::Texture2D> MaterialTexture(const std::string& name);
std::shared_ptr<engine::Texture2D> DirtKindTexture(const std::string& name);

// The layers of a surface made of `material` under `dirt` (unknown names draw nothing of
// theirs: the level reader refuses them first), tinted, on a mesh whose texture coordinates
// span `metresPerUv` on the surface.
std::shared_ptr<const engine::SurfaceLayers> MakeSurfaceLayers(const std::string& material,
                                                               const std::string& dirt,
                                                               engine::Color tint,
                                                               engine::Vector2 metresPerUv);

}  // namespace content
