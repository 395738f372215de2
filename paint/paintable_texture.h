// The texture-painting kit: one paintable material texture slot of a paintable mesh. It
// keeps a working copy of its starting texture, paints it, feeds its change counters from
// the texels each paint changed, keeps undo states and shows previews that are not kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "paint/blend_mode.h"
#include "paint/texel_change.h"
#include "paint/texel_map.h"

namespace paint {

class ChangeCounter;
class Paintable;

// Strength of the brush by squared normalised distance from its centre, 0..256 over
// 256 steps of q = d^2 (the last entry is the rim).
using FalloffTable = std::array<uint16_t, 257>;

// A brush placed in the world: an ellipsoid with the given half-axes along `rotation`.
struct BrushStamp {
    engine::Vector3 center;
    engine::Quaternion rotation;
    engine::Vector3 halfAxes{1, 1, 1};
    const FalloffTable* falloff = nullptr;
    const BlendMode* blend = nullptr;
    bool opaqueTexture = false;  // the blend texture has alpha 255 everywhere
};

class PaintableTexture : public engine::Component {
  public:
    // Material texture slot this surface paints.
    std::string slot = engine::Material::kMainTexture;
    // Undo states kept at most; the oldest are dropped first.
    int maxStates = 10;
    // Texels of the painted copy; unset, the starting texture's own size. The starting
    // texture is stretched over it, so surfaces of every size can start from the same dirt.
    std::optional<engine::Vector2Int> textureSize;

    // The texture the surface starts from (the dirt). Setting it while the surface is live
    // starts the paint over from it.
    void SetTexture(std::shared_ptr<engine::Texture2D> startTexture);
    const std::shared_ptr<engine::Texture2D>& GetTexture() const { return startTexture_; }
    // Throws all paint away: every texel becomes the texture (resampled) times the tint.
    void Replace(const std::shared_ptr<engine::Texture2D>& texture, engine::Color tint);
    // Main colour of the surface's material (its own copy), over the colour the material
    // had before the first call: white leaves the surface in its own colour.
    void SetMaterialColor(engine::Color color);

    // The painted texture, in the material slot; null before the surface is first live.
    const std::shared_ptr<engine::Texture2D>& Current() const { return current_; }
    // Where its texels lie; null while there is no mesh, and for a mesh whose texture
    // layout overlaps itself (which the surface refuses to wash).
    const std::shared_ptr<const TexelMap>& Map() const { return map_; }
    Paintable* GetPaintable() const;
    // Bumped by every change of the painted texels that counters must see.
    uint64_t ContentVersion() const { return contentVersion_; }
    // Builds the painted texture and the texel map if they are missing; false when the
    // surface has nothing to paint (no mesh, no texture-coordinate area, or a layout that
    // overlaps itself).
    bool Prepare();
    // Notices writes to the painted texture that did not come through the kit.
    void CheckExternalEdits();

    // Paints the stamp; a preview is shown until the next paint or ClearPreview and never
    // counted or stored. Returns whether any texel changed.
    bool Paint(const BrushStamp& stamp, bool preview = false);
    void ClearPreview();
    // Starts an undo state: Undo returns the texels to how they are now.
    void StoreState();
    bool CanUndo() const { return stateCount_ > 0; }
    bool Undo();
    void ClearStates();

    // Every paintable texture on an active object, in the order they became live.
    static const std::vector<PaintableTexture*>& Live();
    // Those on an object and its active descendants, depth first.
    static std::vector<engine::Ref<PaintableTexture>> FindAll(engine::Object& root);

    ~PaintableTexture() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ChangeCounter;
    void Initialise();
    void Publish(uint64_t before);
    void Rasterise(const BrushStamp& stamp);
    void Restore(const std::vector<TexelChange>& changes, std::vector<TexelChange>* inverse);
    void AttachToMaterial();
    void RefreshMap();

    std::shared_ptr<engine::Texture2D> startTexture_;
    std::shared_ptr<engine::Texture2D> builtFrom_;
    std::shared_ptr<engine::Texture2D> current_;
    std::shared_ptr<const TexelMap> map_;
    const engine::Mesh* mapMesh_ = nullptr;       // the mesh map_ was laid out from
    bool refused_ = false;                        // mapMesh_'s layout overlaps itself
    const engine::Mesh* reportedMesh_ = nullptr;  // the last refused mesh logged
    std::vector<uint16_t> visited_;               // paint serial that last touched each texel
    uint16_t serial_ = 0;
    uint64_t contentVersion_ = 1;
    uint64_t seenTextureVersion_ = 0;
    std::vector<TexelChange> changes_;    // scratch of the paint in progress
    std::vector<TexelChange> rowBuffer_;  // scratch of one row
    std::vector<TexelChange> preview_;
    std::vector<uint32_t> triangles_;  // scratch
    // Undo states in a ring (oldest at ringStart_), each the texels changed since it began;
    // their buffers are reused, so storing a state every frame allocates nothing.
    std::vector<std::vector<TexelChange>> ring_;
    size_t ringStart_ = 0;
    size_t stateCount_ = 0;
    std::vector<TexelChange>& NewestState() {
        return ring_[(ringStart_ + stateCount_ - 1) % ring_.size()];
    }
    std::vector<ChangeCounter*> counters_;
    engine::TexelRect dirty_;
    std::optional<engine::Color> ownColor_;  // the material's colour before any tint
};

}  // namespace paint
