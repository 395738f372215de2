// The texture-painting kit: a change counter measures how much of one paintable texture
// matches a reference (texture times colour). Counts are exact every frame: each paint
// feeds the texels it changed, and only a replaced texture is counted again in full.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "paint/texel_change.h"
#include "paint/texel_map.h"

namespace paint {

class PaintableTexture;

class ChangeCounter : public engine::Component {
  public:
    ~ChangeCounter() override;

    // The surface measured.
    void SetPaintableTexture(PaintableTexture* paintableTexture);
    PaintableTexture* GetPaintableTexture() const { return observed_; }
    // What "matching" looks like: the reference texture (resampled to the surface) times
    // the reference colour; without a texture, the colour alone.
    void SetTexture(std::shared_ptr<engine::Texture2D> reference);
    const std::shared_ptr<engine::Texture2D>& GetTexture() const { return reference_; }
    void SetColor(engine::Color color);
    engine::Color GetColor() const { return color_; }
    // A texel matches when the sum of its four channel differences from the reference is at
    // most threshold x 255.
    void SetThreshold(float threshold);
    float GetThreshold() const { return threshold_; }
    // Texels of this mesh's texture-coordinate area count; unset: the surface's own mesh.
    void SetMesh(std::shared_ptr<const engine::Mesh> mesh);
    // Solids that may hide texels of the surface from every spray: a texel inside one of
    // them, or under a face of one lying on the surface, is left out of the area
    // (FindBuriedTexels). They are looked at whenever the area is laid out (once, unless the
    // surface's mesh or size changes), each while it is enabled on an active object and not
    // on the surface's own object.
    void SetSolids(std::vector<engine::Ref<engine::Collider>> solids);

    // Texels inside the area, and how many of them match.
    int64_t Total();
    int64_t Count();
    // Texels of the mesh's texture-coordinate area left out because a solid hides them.
    int64_t BuriedCount();
    // 1 for each texel of the surface that counts (inside the area and not hidden), row by
    // row at the surface's texture size; null while none can count.
    const uint8_t* CountedArea();
    // Count / total, 0 while the total is below 1.
    float Ratio();
    // Whether the texel at these texture coordinates is inside the area and does not match
    // yet: dirt that still counts. A brush preview on it is not seen.
    bool IsUnmatchedAt(engine::Vector2 uv);
    // Counts everything again (normally only needed once a texture was replaced).
    void Recount();
    // Recounts done so far: lets tests and tools see that painting stays incremental.
    int64_t RecountCount() const { return recounts_; }

    // Counters on active objects with this component enabled, in the order they went live.
    static const std::vector<ChangeCounter*>& Live();
    // Those on an object and its active descendants, depth first.
    static std::vector<engine::Ref<ChangeCounter>> FindAll(engine::Object& root);
    // 64-bit sums over the given counters (absent ones skipped) or over every live counter.
    static int64_t SumTotals(const std::vector<engine::Ref<ChangeCounter>>& counters);
    static int64_t SumCounts(const std::vector<engine::Ref<ChangeCounter>>& counters);
    static int64_t SumTotals();
    static int64_t SumCounts();
    struct Sums {
        int64_t total = 0;
        int64_t count = 0;
    };
    // Over the given counters when the list holds any (a destroyed one adds nothing), else
    // over every live counter.
    static Sums SumListOrAll(const std::vector<engine::Ref<ChangeCounter>>& counters);

    // Sum of the absolute differences of the four 8-bit channels.
    static int ChannelDistance(engine::Color32 a, engine::Color32 b) {
#if defined(__SSE2__)
        const __m128i d = _mm_sad_epu8(_mm_cvtsi32_si128(std::bit_cast<int>(a)),
                                       _mm_cvtsi32_si128(std::bit_cast<int>(b)));
        return _mm_cvtsi128_si32(d);
#else
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) +
               std::abs(a.a - b.a);
#endif
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PaintableTexture;
    void Refresh();
    void FindBuried();
    const uint8_t* Counted() const {
        return counted_.empty() ? area_->Area() : counted_.data();
    }
    void ApplyChanges(const std::vector<TexelChange>& changes, uint64_t before, uint64_t after);
    bool Matches(engine::Color32 texel, engine::Color32 reference) const {
        return ChannelDistance(texel, reference) <= limit_;
    }

    PaintableTexture* observed_ = nullptr;  // unlinked by either side's destructor
    std::shared_ptr<engine::Texture2D> reference_;
    engine::Color color_ = engine::Color::White();
    float threshold_ = 0.1f;
    int limit_ = 25;
    std::shared_ptr<const engine::Mesh> mesh_;
    const engine::Mesh* reportedMesh_ = nullptr;  // an own mesh refused and logged

    // What the current counts were computed from.
    bool valid_ = false;
    const engine::Texture2D* countedTexture_ = nullptr;
    uint64_t countedContent_ = 0;
    uint64_t countedReference_ = 0;
    std::shared_ptr<const TexelMap> area_;
    std::vector<engine::Ref<engine::Collider>> solids_;
    std::shared_ptr<const TexelMap> buriedFor_;  // the area the hidden texels were found on
    std::vector<uint8_t> counted_;               // its area without them; empty: none hidden
    int64_t buried_ = 0;
    std::vector<engine::Color32> resampled_;  // reference at the surface's size, when it differs
    const engine::Color32* referenceTexels_ = nullptr;
    int64_t total_ = 0;
    int64_t count_ = 0;
    int64_t recounts_ = 0;
};

}  // namespace paint
