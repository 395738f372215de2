// Materials: the main colour and named texture slots a renderer draws a mesh with.
// Shared between renderers until a renderer asks for its own copy (MeshRenderer::GetMaterial).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// What a washable surface is made of and what covers it, drawn under and over its painted
// main texture, which then holds no colours but how much dirt lies on each texel (its
// alpha: 1 dirty, 0 clean). Both textures tile, at many texels to the main texture's one,
// so a washed wall shows its bricks and the dirt's edge stays crisp up close.
struct SurfaceLayers {
    std::shared_ptr<Texture2D> under;  // rgb: albedo, alpha: gloss
    Vector2 underRepeats{1, 1};        // tiles per unit of the main texture's coordinates
    Color underTint = Color::White();
    std::shared_ptr<Texture2D> dirt;  // rgb: the dirt's shading, alpha: its grain
    Vector2 dirtRepeats{1, 1};
    Color dirtColor = Color::White();
    float edgeWidth = 0.05f;  // how soft the dirt's edge is (0 hard, 0.5 a blur)
    float edgeGrain = 0.6f;   // how far the grain moves the edge in and out
    float opacity = 1;        // how much of the material a full coat hides; 0: no dirt at all
    float dirtGloss = 0.1f;
};

class Material {
  public:
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;
    std::string shader = "Standard";
    Color color = Color::White();  // the main colour, multiplied into the main texture
    // How glossy the surface is, 0 (chalk) to 1 (polished). On opaque surfaces the main
    // texture's alpha scales it texel by texel, so washed texels shine and dirt stays matte.
    float smoothness = 0.5f;
    // Set for a washable surface: the main colour then tints only the dirt (a highlight
    // shows where work is left), the material keeps its own tint.
    std::shared_ptr<const SurfaceLayers> layers;

    std::shared_ptr<Texture2D> GetTexture(const std::string& slot) const {
        auto it = textures_.find(slot);
        return it == textures_.end() ? nullptr : it->second;
    }
    void SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture) {
        textures_[slot] = std::move(texture);
    }
    bool HasTexture(const std::string& slot) const { return textures_.count(slot) != 0; }
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) {
        SetTexture(kMainTexture, std::move(texture));
    }
    const std::map<std::string, std::shared_ptr<Texture2D>>& Textures() const { return textures_; }

  private:
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
