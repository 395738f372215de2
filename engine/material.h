// Materials: the main colour and named texture slots a renderer draws a mesh with.
// Shared between renderers until a renderer asks for its own copy (MeshRenderer::GetMaterial).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

class Material {
  public:
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;
    std::string shader = "Standard";
    Color color = Color::White();  // the main colour, multiplied into the main texture
    // How glossy the surface is, 0 (chalk) to 1 (polished). On opaque surfaces the main
    // texture's alpha scales it texel by texel, so washed texels shine and dirt stays matte.
    float smoothness = 0.5f;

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
