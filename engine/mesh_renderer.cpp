/*
 * Swaps the shared material for a private copy, or a default one when null, on the first request.
 */
#include "engine/mesh_renderer.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *sharedMaterial;
}

}  // namespace engine
