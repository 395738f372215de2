// The component that draws its object's mesh (from the MeshFilter beside it) with a
// material. Several renderers may share one material until one asks for its own copy.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    // The material as set in the scene, possibly shared with other renderers.
    std::shared_ptr<Material> sharedMaterial;
    int layerOrder = 0;
    // Whether the sun's shadow map sees this object, and whether it is darkened by others'
    // shadows (held and see-through things usually do neither).
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own material: copied from the shared one the first time it is asked
    // for, so changing it never touches other renderers.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        sharedMaterial = std::move(material);
        ownMaterial_ = false;
    }

  private:
    bool ownMaterial_ = false;
};

}  // namespace engine
