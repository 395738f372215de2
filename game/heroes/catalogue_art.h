// Art references held by the catalogues: a sprite file under the content folder and the
// material the washer gun takes on. The renderer resolves them; the catalogues only carry them.
#pragma once

#include <array>
#include <string>
#include <tuple>

#include "engine/fields.h"

namespace game {

struct SpriteFile {
    std::string file;  // relative to the content folder; empty: no picture
    bool IsSet() const { return !file.empty(); }
    friend bool operator==(const SpriteFile&, const SpriteFile&) = default;
};

struct GunMaterial {
    std::string name;
    std::array<float, 4> color{1, 1, 1, 1};  // linear RGBA tint of the gun body
    float metallic = 0;
    float smoothness = 0.5f;
    friend bool operator==(const GunMaterial&, const GunMaterial&) = default;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("name", &GunMaterial::name),
                               engine::Field("color", &GunMaterial::color),
                               engine::Field("metallic", &GunMaterial::metallic),
                               engine::Field("smoothness", &GunMaterial::smoothness));
    }
};

}  // namespace game
