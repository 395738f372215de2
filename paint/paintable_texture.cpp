#include "paint/paintable_texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "paint/change_counter.h"
#include "paint/live_list.h"
#include "paint/paintable.h"
#include "paint/stretched_texture.h"

namespace paint {

using engine::Color32;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// A surface without any texture of its own starts white at this size.
constexpr int kFallbackSize = 64;
// Texels just outside the mesh's texture-coordinate area are painted too (never counted),
// so filtering at island borders never pulls unpainted dirt in.
constexpr float kBorderTexels = 1.0f;

inline uint8_t Toward(int from, int to, int k) {
    const int d = to - from;
    // Round the step up so weak paint still arrives instead of stalling short of the target.
    const int step = (std::abs(d) * k + 255) >> 8;
    return static_cast<uint8_t>(from + (d < 0 ? -step : step));
}

// All four channels at once.
inline Color32 TowardAll(Color32 from, Color32 to, int k) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i o = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(from)), zero);
    const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(to)), zero);
    const __m128i d = _mm_sub_epi16(t, o);
    const __m128i neg = _mm_srai_epi16(d, 15);
    const __m128i ad = _mm_sub_epi16(_mm_xor_si128(d, neg), neg);
    // |d| * k + 255 stays below 2^16 (|d| <= 255, k <= 256), so 16-bit lanes are exact.
    __m128i step =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ad, _mm_set1_epi16(static_cast<short>(k))),
                                     _mm_set1_epi16(255)),
                       8);
    step = _mm_sub_epi16(_mm_xor_si128(step, neg), neg);
    const __m128i n = _mm_packus_epi16(_mm_add_epi16(o, step), zero);
    return std::bit_cast<Color32>(_mm_cvtsi128_si32(n));
#else
    return {Toward(from.r, to.r, k), Toward(from.g, to.g, k), Toward(from.b, to.b, k),
            Toward(from.a, to.a, k)};
#endif
}

struct ChannelWeights {
    int r, g, b, a;
};

inline Color32 Blend(int mode, Color32 dst, Color32 src, int k, const ChannelWeights& w) {
    auto kc = [k](int weight) { return (k * weight + 128) >> 8; };
    switch (mode) {
        case BlendMode::Additive: {
            auto add = [](uint8_t d, int s, int kk) {
                return static_cast<uint8_t>(std::min(255, d + ((s * kk + 255) >> 8)));
            };
            return {add(dst.r, src.r, kc(w.r)), add(dst.g, src.g, kc(w.g)),
                    add(dst.b, src.b, kc(w.b)), add(dst.a, src.a, kc(w.a))};
        }
        case BlendMode::Subtractive: {
            auto sub = [](uint8_t d, int s, int kk) {
                return static_cast<uint8_t>(std::max(0, d - ((s * kk + 255) >> 8)));
            };
            return {sub(dst.r, src.r, kc(w.r)), sub(dst.g, src.g, kc(w.g)),
                    sub(dst.b, src.b, kc(w.b)), sub(dst.a, src.a, kc(w.a))};
        }
        case BlendMode::Multiply: {
            auto mul = [](uint8_t d, int s) { return (d * s + 127) / 255; };
            return {Toward(dst.r, mul(dst.r, src.r), kc(w.r)),
                    Toward(dst.g, mul(dst.g, src.g), kc(w.g)),
                    Toward(dst.b, mul(dst.b, src.b), kc(w.b)),
                    Toward(dst.a, mul(dst.a, src.a), kc(w.a))};
        }
        case BlendMode::Replace:
            return {Toward(dst.r, src.r, kc(w.r)), Toward(dst.g, src.g, kc(w.g)),
                    Toward(dst.b, src.b, kc(w.b)), Toward(dst.a, src.a, kc(w.a))};
        case BlendMode::AlphaBlend:
        default: {
            const int ka = (k * src.a + 127) / 255;
            auto kca = [ka](int weight) { return (ka * weight + 128) >> 8; };
            return {Toward(dst.r, src.r, kca(w.r)), Toward(dst.g, src.g, kca(w.g)),
                    Toward(dst.b, src.b, kca(w.b)), Toward(dst.a, src.a, kca(w.a))};
        }
    }
}

// ceil and floor for values well inside the int range, without the library's slow path.
inline int CeilToInt(float v) {
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

inline int Wrap(int v, int size) {
    const int m = v % size;
    return m < 0 ? m + size : m;
}

// The brush's own colour at a surface texel: its texture (resampled to the surface by
// texel position) times its colour.
struct BrushSource {
    const Color32* texels = nullptr;
    int width = 1, height = 1;
    Color32 tint{255, 255, 255, 255};
    bool direct = false;  // same size as the surface and untinted: read texel for texel
    bool plainTint = false;
    int surfaceW = 1, surfaceH = 1;

    Color32 At(uint32_t index, int x, int y) const {
        if (direct) return texels[index];
        if (!texels) return tint;
        const Color32 t = StretchedTexel(texels, width, height, x, y, surfaceW, surfaceH);
        return plainTint ? t : Tint(t, tint);
    }
};

// One row segment of one triangle under the brush. Everything the loop needs is copied in,
// so texel stores (bytes, which may alias anything) never force reloads.
struct RowJob {
    uint32_t rowBase;
    int y, x0, x1, offset;
    float C2, D, B;
    uint32_t self;
    int own0, own1;
    Color32* texels;
    const uint32_t* owners;
    const uint8_t* area;
    uint16_t* visited;
    uint16_t serial;
    const uint16_t* falloff;
    const BrushSource* source;
    ChannelWeights weights;
    int mode;
    bool useAlpha;
    bool opaqueBrush;  // every brush texel has alpha 255
    TexelChange* out;
};

// The cleaning row: an opaque brush texture, texel for texel, at full channel weight, on a
// surface without stacked texture coordinates. Two texels per step and no branches: a texel
// the brush does not reach gets strength 0 and is written back unchanged, and its record
// only counts when it changed.
template <bool kStacked>
size_t CleanRow(const RowJob& job, int& first, int& last) {
    Color32* const texels = job.texels;
    const uint32_t* const owners = job.owners;
    const uint8_t* const area = job.area;
    uint16_t* const visited = job.visited;
    const uint16_t serial = job.serial;
    const uint16_t* const falloff = job.falloff;
    const Color32* const to = job.source->texels;
    const uint32_t self = job.self;
    const int offset = job.offset;
    const int own0 = job.own0, own1 = job.own1;
    const uint32_t rowBase = job.rowBase;
    TexelChange* const out = job.out;
    const float B = job.B;
    // q(x) = D + x (C2 + x B), stepped forward by differences.
    float fx0 = static_cast<float>(job.x0);
    float q = job.D + fx0 * (job.C2 + fx0 * B);
    float dq = job.C2 + B * (2.0f * fx0 + 1.0f);
    const float ddq = 2.0f * B;
    // Strength at texel x (0 where this piece of the mesh does not paint it).
    auto strength = [&](int x, uint32_t idx) {
        const float qc = std::min(std::max(q, 0.0f), 1.0f);
        bool mine;
        if constexpr (kStacked) {
            // Inside this triangle, or a border texel of no triangle; and not yet painted by
            // another layer of the stack in this stamp.
            mine = q < 1.0f && ((x >= own0 && x <= own1) || !area[idx]) && visited[idx] != serial;
            if (mine) visited[idx] = serial;
        } else {
            (void)x;
            mine = (owners[idx] & ~TexelMap::kBorderBit) == self;
        }
        q += dq;
        dq += ddq;
        return mine ? falloff[static_cast<int>(qc * 256.0f)] : 0;
    };
    size_t n = 0;
    int x = job.x0;
    const int x1 = job.x1;
    int lo = -1, hi = -1;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(255);
    const __m128i ownMask = _mm_set1_epi32(static_cast<int>(~TexelMap::kBorderBit));
    const __m128i selfV = _mm_set1_epi32(static_cast<int>(self));
    const __m128i own0V = _mm_set1_epi32(own0), own1V = _mm_set1_epi32(own1);
    const __m128i serialV = _mm_set1_epi16(static_cast<short>(serial));
    const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
    const __m128 dV = _mm_set1_ps(job.D), c2V = _mm_set1_ps(job.C2), bV = _mm_set1_ps(B);
    const __m128 oneV = _mm_set1_ps(1.0f), zeroV = _mm_setzero_ps(), scaleV = _mm_set1_ps(256.0f);
    __m128 xv = _mm_add_ps(_mm_set1_ps(fx0), _mm_set_ps(3, 2, 1, 0));
    const __m128 fourV = _mm_set1_ps(4.0f);
    // Blends four channels of two texels (16-bit lanes) towards the target by k per texel.
    auto blend = [&](__m128i o, __m128i t, __m128i k) {
        const __m128i d = _mm_sub_epi16(t, o);
        const __m128i neg = _mm_srai_epi16(d, 15);
        const __m128i ad = _mm_sub_epi16(_mm_xor_si128(d, neg), neg);
        // |d| * k + 255 stays below 2^16 (|d| <= 255, k <= 256), so 16-bit lanes are exact.
        __m128i step = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ad, k), round), 8);
        step = _mm_sub_epi16(_mm_xor_si128(step, neg), neg);
        return _mm_add_epi16(o, step);
    };
    for (; x + 3 <= x1; x += 4, xv = _mm_add_ps(xv, fourV)) {
        const uint32_t idx = rowBase + static_cast<uint32_t>(x - offset);
        const __m128i oldV = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + idx));
        const __m128i toV = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + idx));
        // Where the spray already passed, all four are clean: nothing to do.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(oldV, toV)) == 0xFFFF) continue;
        const __m128 qRaw = _mm_add_ps(dV, _mm_mul_ps(xv, _mm_add_ps(c2V, _mm_mul_ps(xv, bV))));
        const __m128 qv = _mm_min_ps(_mm_max_ps(qRaw, zeroV), oneV);
        alignas(16) int32_t qi[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(qi), _mm_cvttps_epi32(_mm_mul_ps(qv, scaleV)));
        __m128i mine;
        if constexpr (kStacked) {
            const __m128i xs = _mm_add_epi32(_mm_set1_epi32(x), lanes);
            const __m128i outside =
                _mm_or_si128(_mm_cmplt_epi32(xs, own0V), _mm_cmpgt_epi32(xs, own1V));
            int32_t areaBits;
            std::memcpy(&areaBits, area + idx, sizeof areaBits);
            const __m128i area32 =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(areaBits), zero), zero);
            const __m128i owned =
                _mm_andnot_si128(_mm_and_si128(outside, _mm_cmpgt_epi32(area32, zero)),
                                 _mm_castps_si128(_mm_cmplt_ps(qRaw, oneV)));
            const __m128i seen16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(visited + idx));
            const __m128i seen32 = _mm_unpacklo_epi16(_mm_cmpeq_epi16(seen16, serialV),
                                                      _mm_cmpeq_epi16(seen16, serialV));
            mine = _mm_andnot_si128(seen32, owned);
            const __m128i mine16 = _mm_packs_epi32(mine, mine);
            const __m128i marked =
                _mm_or_si128(_mm_and_si128(mine16, serialV), _mm_andnot_si128(mine16, seen16));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(visited + idx), marked);
        } else {
            mine = _mm_cmpeq_epi32(
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(owners + idx)),
                              ownMask),
                selfV);
        }
        const __m128i k32 = _mm_and_si128(
            _mm_set_epi32(falloff[qi[3]], falloff[qi[2]], falloff[qi[1]], falloff[qi[0]]), mine);
        const __m128i k16 = _mm_packs_epi32(k32, k32);           // k0 k1 k2 k3 k0 k1 k2 k3
        const __m128i kPairs = _mm_unpacklo_epi16(k16, k16);     // k0 k0 k1 k1 k2 k2 k3 k3
        const __m128i kLo = _mm_unpacklo_epi32(kPairs, kPairs);  // k0 x4, k1 x4
        const __m128i kHi = _mm_unpackhi_epi32(kPairs, kPairs);  // k2 x4, k3 x4
        const __m128i nowLo =
            blend(_mm_unpacklo_epi8(oldV, zero), _mm_unpacklo_epi8(toV, zero), kLo);
        const __m128i nowHi =
            blend(_mm_unpackhi_epi8(oldV, zero), _mm_unpackhi_epi8(toV, zero), kHi);
        const __m128i nowV = _mm_packus_epi16(nowLo, nowHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(texels + idx), nowV);
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(nowV, oldV)));
        if (same == 0xF) continue;
        alignas(16) uint32_t before[4], after[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(before), oldV);
        _mm_store_si128(reinterpret_cast<__m128i*>(after), nowV);
        for (int j = 0; j < 4; ++j) {
            out[n] = {idx + static_cast<uint32_t>(j), before[j], after[j]};
            n += (same >> j & 1) ^ 1;
        }
        const int xi = x - offset;
        const int changed = ~same & 0xF;
        if (lo < 0) lo = xi + __builtin_ctz(static_cast<unsigned>(changed));
        hi = xi + 31 - __builtin_clz(static_cast<unsigned>(changed));
    }
    q = job.D + static_cast<float>(x) * (job.C2 + static_cast<float>(x) * B);
    dq = job.C2 + B * (2.0f * static_cast<float>(x) + 1.0f);
#endif
    for (; x <= x1; ++x) {
        const uint32_t idx = rowBase + static_cast<uint32_t>(x - offset);
        const int k = strength(x, idx);
        const Color32 old = texels[idx];
        const Color32 now = TowardAll(old, to[idx], k);
        texels[idx] = now;
        out[n] = TexelChange::Of(idx, old, now);
        const bool changed = std::bit_cast<uint32_t>(now) != std::bit_cast<uint32_t>(old);
        n += changed;
        lo = (changed && lo < 0) ? x - offset : lo;
        hi = changed ? x - offset : hi;
    }
    first = lo, last = hi;
    return n;
}

template <bool kOverlaps, bool kCleaning>
size_t PaintRow(const RowJob& job, int& first, int& last) {
    Color32* const texels = job.texels;
    const uint32_t* const owners = job.owners;
    const uint8_t* const area = job.area;
    uint16_t* const visited = job.visited;
    const uint16_t serial = job.serial;
    const uint16_t* const falloff = job.falloff;
    const Color32* const direct = job.source->texels;
    const BrushSource source = *job.source;
    const ChannelWeights weights = job.weights;
    const int mode = job.mode;
    const bool useAlpha = job.useAlpha;
    const float C2 = job.C2, D = job.D, B = job.B;
    const uint32_t self = job.self, rowBase = job.rowBase;
    const int own0 = job.own0, own1 = job.own1, offset = job.offset, y = job.y;
    TexelChange* const out = job.out;
    size_t n = 0;
    int lo = -1, hi = -1;
    if constexpr (kCleaning) {
        if (!useAlpha || job.opaqueBrush) return CleanRow<kOverlaps>(job, first, last);
    }
    for (int x = job.x0; x <= job.x1; ++x) {
        const float fx = static_cast<float>(x);
        const float q = D + fx * (C2 + fx * B);
        if (q >= 1.0f) continue;
        const int xi = x - offset;
        const uint32_t idx = rowBase + static_cast<uint32_t>(xi);
        if constexpr (!kOverlaps) {
            if ((owners[idx] & ~TexelMap::kBorderBit) != self) continue;
        } else {
            if ((x < own0 || x > own1) && area[idx]) continue;
            if (visited[idx] == serial) continue;
            visited[idx] = serial;
        }
        const int k = falloff[static_cast<int>(std::max(q, 0.0f) * 256.0f)];
        if (k == 0) continue;
        const Color32 old = texels[idx];
        Color32 now;
        if constexpr (kCleaning) {
            // The cleaning case: the brush texture texel for texel, at full channel weight.
            const Color32 to = direct[idx];
            if (std::bit_cast<uint32_t>(old) == std::bit_cast<uint32_t>(to)) continue;
            const int kk = useAlpha && to.a != 255 ? (k * to.a + 127) / 255 : k;
            now = TowardAll(old, to, kk);
        } else {
            now = Blend(mode, old, source.At(idx, xi, y), k, weights);
        }
        if (std::bit_cast<uint32_t>(now) == std::bit_cast<uint32_t>(old)) continue;
        texels[idx] = now;
        out[n++] = TexelChange::Of(idx, old, now);
        if (lo < 0) lo = xi;
        hi = xi;
    }
    first = lo, last = hi;
    return n;
}

}  // namespace

const std::vector<PaintableTexture*>& PaintableTexture::Live() {
    return LiveList<PaintableTexture>::Items();
}

std::vector<engine::Ref<PaintableTexture>> PaintableTexture::FindAll(engine::Object& root) {
    std::vector<engine::Ref<PaintableTexture>> out;
    for (PaintableTexture* t : root.GetComponentsInChildren<PaintableTexture>())
        out.emplace_back(t);
    return out;
}

PaintableTexture::~PaintableTexture() {
    LiveList<PaintableTexture>::Remove(this);
    for (ChangeCounter* c : counters_) c->observed_ = nullptr;
}

void PaintableTexture::OnEnable() {
    LiveList<PaintableTexture>::Add(this);
    if (!current_ || builtFrom_ != startTexture_) Initialise();
}

void PaintableTexture::OnDisable() {
    ClearPreview();
    LiveList<PaintableTexture>::Remove(this);
}

Paintable* PaintableTexture::GetPaintable() const {
    return GetObject().GetComponent<Paintable>();
}

void PaintableTexture::RefreshMap() {
    Paintable* paintable = GetPaintable();
    const auto mesh = paintable ? paintable->GetMesh() : nullptr;
    if ((map_ || refused_) && mesh.get() == mapMesh_) return;
    // A new mesh moves every texel: the counters' areas and counts start over.
    map_ = mesh ? TexelMap::Get(mesh, current_->Width(), current_->Height()) : nullptr;
    mapMesh_ = mesh.get();
    refused_ = map_ && map_->HasOverlaps();
    if (refused_) {
        // Washing one place would clean every other place on the same texels: the surface
        // still draws, but it is neither painted nor counted. Said once per mesh.
        if (reportedMesh_ != mapMesh_)
            engine::Log::Warning(map_->OverlapReport(GetObject().Name()));
        reportedMesh_ = mapMesh_;
        map_.reset();
    }
    visited_.clear();
    ++contentVersion_;
}

bool PaintableTexture::Prepare() {
    if (!current_) Initialise();
    RefreshMap();
    return current_ && map_ && !map_->Empty();
}

void PaintableTexture::Initialise() {
    preview_.clear();
    std::shared_ptr<engine::Texture2D> source = startTexture_;
    auto* renderer = GetObject().GetComponent<engine::MeshRenderer>();
    if (!source && renderer && renderer->sharedMaterial) {
        auto inSlot = renderer->sharedMaterial->GetTexture(slot);
        if (inSlot != current_) source = inSlot;  // never start from our own painted copy
    }
    builtFrom_ = startTexture_;
    current_ = source ? source->Clone()
                      : std::make_shared<engine::Texture2D>(kFallbackSize, kFallbackSize);
    current_->MarkAllChanged();
    seenTextureVersion_ = current_->Version();
    map_.reset();
    mapMesh_ = nullptr;
    refused_ = false;
    RefreshMap();
    visited_.clear();
    serial_ = 0;
    ClearStates();
    ++contentVersion_;
    AttachToMaterial();
}

void PaintableTexture::AttachToMaterial() {
    if (auto* renderer = GetObject().GetComponent<engine::MeshRenderer>())
        renderer->GetMaterial().SetTexture(slot, current_);
}

void PaintableTexture::SetTexture(std::shared_ptr<engine::Texture2D> startTexture) {
    startTexture_ = std::move(startTexture);
    if (IsActiveAndEnabled() || current_) Initialise();
}

void PaintableTexture::Replace(const std::shared_ptr<engine::Texture2D>& texture,
                               engine::Color tint) {
    if (!current_) Initialise();
    preview_.clear();
    FillStretched(current_->MutableTexels(), current_->Width(), current_->Height(), texture.get(),
                  Color32::From(tint));
    current_->MarkAllChanged();
    seenTextureVersion_ = current_->Version();
    ClearStates();
    ++contentVersion_;  // counters recount once
}

void PaintableTexture::SetMaterialColor(engine::Color color) {
    if (auto* renderer = GetObject().GetComponent<engine::MeshRenderer>()) {
        engine::Material& material = renderer->GetMaterial();
        // The surface's own colour (a red car body) stays under the tint: white gives it back.
        if (!ownColor_) ownColor_ = material.color;
        material.color = color * *ownColor_;
    }
}

void PaintableTexture::CheckExternalEdits() {
    if (current_ && current_->Version() != seenTextureVersion_) {
        // Someone wrote the texels directly: whatever was previewed is gone, counts are stale.
        preview_.clear();
        seenTextureVersion_ = current_->Version();
        ++contentVersion_;
    }
}

void PaintableTexture::StoreState() {
    if (maxStates <= 0) return;
    if (ring_.size() != static_cast<size_t>(maxStates)) {
        ClearStates();
        ring_.resize(static_cast<size_t>(maxStates));
    }
    if (stateCount_ == ring_.size()) {  // full: the oldest state goes
        ringStart_ = (ringStart_ + 1) % ring_.size();
        --stateCount_;
    }
    ++stateCount_;
    NewestState().clear();
}

void PaintableTexture::ClearStates() {
    ringStart_ = 0;
    stateCount_ = 0;
}

void PaintableTexture::Restore(const std::vector<TexelChange>& changes,
                               std::vector<TexelChange>* inverse) {
    Color32* texels = current_->MutableTexels();
    const int w = current_->Width();
    engine::TexelRect rect;
    int x0 = w, y0 = current_->Height(), x1 = -1, y1 = -1;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (inverse)
            inverse->push_back(TexelChange::Of(it->index, texels[it->index], it->Before()));
        texels[it->index] = it->Before();
        const int x = static_cast<int>(it->index % static_cast<uint32_t>(w));
        const int y = static_cast<int>(it->index / static_cast<uint32_t>(w));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (x1 >= 0) rect = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    current_->MarkChanged(rect);
    seenTextureVersion_ = current_->Version();
}

void PaintableTexture::ClearPreview() {
    if (preview_.empty() || !current_) return;
    CheckExternalEdits();
    if (preview_.empty()) return;
    Restore(preview_, nullptr);
    preview_.clear();
}

bool PaintableTexture::Undo() {
    if (stateCount_ == 0 || !current_) return false;
    ClearPreview();
    CheckExternalEdits();
    std::vector<TexelChange>& state = NewestState();
    --stateCount_;
    changes_.clear();
    Restore(state, &changes_);
    state.clear();
    const uint64_t before = contentVersion_++;
    Publish(before);
    return true;
}

void PaintableTexture::Publish(uint64_t before) {
    for (ChangeCounter* c : counters_) c->ApplyChanges(changes_, before, contentVersion_);
}

bool PaintableTexture::Paint(const BrushStamp& stamp, bool preview) {
    if (!stamp.falloff || !stamp.blend || !Prepare()) return false;
    ClearPreview();
    CheckExternalEdits();
    if (map_->HasOverlaps()) {
        // Texels under several triangles: mark each one painted so it takes one paint only.
        if (visited_.size() != current_->TexelCount())
            visited_.assign(current_->TexelCount(), 0), serial_ = 0;
        if (++serial_ == 0) {  // the serial wrapped: forget every old mark once
            std::fill(visited_.begin(), visited_.end(), 0);
            serial_ = 1;
        }
    }
    changes_.clear();
    dirty_ = {};
    Rasterise(stamp);
    if (changes_.empty()) return false;
    current_->MarkChanged(dirty_);
    seenTextureVersion_ = current_->Version();
    if (preview) {
        preview_.insert(preview_.end(), changes_.begin(), changes_.end());
        return true;
    }
    const uint64_t before = contentVersion_++;
    if (stateCount_ > 0)
        NewestState().insert(NewestState().end(), changes_.begin(), changes_.end());
    Publish(before);
    return true;
}

void PaintableTexture::Rasterise(const BrushStamp& stamp) {
    const Vector3 h = stamp.halfAxes;
    if (!(h.x > 1e-7f && h.y > 1e-7f && h.z > 1e-7f) || !std::isfinite(h.x + h.y + h.z)) return;
    // Object space -> unit-ball space of the brush: q = |m * p|^2 <= 1 inside.
    const Matrix4x4 m = Matrix4x4::Scale({1.0f / h.x, 1.0f / h.y, 1.0f / h.z}) *
                        Matrix4x4::Rotate(stamp.rotation.Normalized().Inverse()) *
                        Matrix4x4::Translate(-stamp.center) * GetTransform().LocalToWorldMatrix();
    const Matrix4x4 inv = m.Inverse();
    const Vector3 centre = inv.MultiplyPoint3x4(Vector3::Zero());
    Vector3 ext;
    for (int i = 0; i < 3; ++i)
        ext[i] = std::sqrt(inv.At(i, 0) * inv.At(i, 0) + inv.At(i, 1) * inv.At(i, 1) +
                           inv.At(i, 2) * inv.At(i, 2));
    triangles_.clear();
    map_->Query(centre - ext, centre + ext, triangles_);
    if (triangles_.empty()) return;

    const int W = current_->Width(), H = current_->Height();
    Color32* texels = current_->MutableTexels();
    uint16_t* visited = visited_.data();
    const uint8_t* area = map_->Area();
    const uint32_t* owners = map_->Owners();
    const bool overlaps = map_->HasOverlaps();
    const uint16_t serial = serial_;
    const FalloffTable& falloff = *stamp.falloff;
    const BlendMode& blend = *stamp.blend;
    const int mode = blend.index;
    auto weight = [](float v) {
        return static_cast<int>(std::lround(engine::mathf::Clamp01(v) * 256.0f));
    };
    const ChannelWeights weights{weight(blend.channels.x), weight(blend.channels.y),
                                 weight(blend.channels.z), weight(blend.channels.w)};
    BrushSource source;
    source.tint = Color32::From(blend.color);
    source.plainTint = source.tint == Color32{255, 255, 255, 255};
    source.surfaceW = W, source.surfaceH = H;
    if (blend.texture) {
        source.texels = blend.texture->Texels();
        source.width = blend.texture->Width(), source.height = blend.texture->Height();
        source.direct = source.plainTint && source.width == W && source.height == H;
    }
    int rx0 = W, ry0 = H, rx1 = -1, ry1 = -1;
    const bool full = weights.r == 256 && weights.g == 256 && weights.b == 256 && weights.a == 256;
    const bool cleaning =
        source.direct && full && (mode == BlendMode::AlphaBlend || mode == BlendMode::Replace);
    const bool useAlpha = mode == BlendMode::AlphaBlend;

    if (!overlaps) {
        // Each patch once, however many of its triangles the brush reaches.
        for (uint32_t& ti : triangles_) ti = map_->PatchOf(ti);
        std::sort(triangles_.begin(), triangles_.end());
        triangles_.erase(std::unique(triangles_.begin(), triangles_.end()), triangles_.end());
    }
    const std::vector<TexelTriangle>& pieces = overlaps ? map_->Triangles() : map_->Patches();
    for (uint32_t ti : triangles_) {
        const TexelTriangle& tri = pieces[ti];
        const Vector3 a = m.MultiplyPoint3x4(tri.origin);
        const Vector3 b = m.MultiplyVector(tri.perS);
        const Vector3 d = m.MultiplyVector(tri.perT);
        const float B = Vector3::Dot(b, b);
        if (!(B > 1e-20f)) continue;
        const float invB = 1.0f / B;
        const float ab = Vector3::Dot(a, b), db = Vector3::Dot(d, b), ad = Vector3::Dot(a, d);
        const float aa = Vector3::Dot(a, a), dd = Vector3::Dot(d, d);
        // Rows where the brush ellipse meets the triangle's plane: qa t^2 + 2 qb t + qc >= 0.
        const double qa = static_cast<double>(db) * db - static_cast<double>(B) * dd;
        const double qb = static_cast<double>(ab) * db - static_cast<double>(B) * ad;
        const double qc =
            static_cast<double>(ab) * ab - static_cast<double>(B) * (static_cast<double>(aa) - 1.0);
        if (!(qa < -1e-30)) continue;
        const double disc = qb * qb - qa * qc;
        if (disc < 0) continue;
        const double root = std::sqrt(disc);
        const double t0 = (-qb + root) / qa, t1 = (-qb - root) / qa;
        // Border texels sit within one ring (up to sqrt 2 texels) of their triangle.
        const float margin = overlaps ? kBorderTexels : 1.5f;
        const uint32_t self = ti + 1;
        RowJob job;
        job.B = B, job.self = self;
        job.texels = texels, job.owners = owners, job.area = area, job.visited = visited;
        job.serial = serial, job.falloff = falloff.data();
        job.source = &source, job.weights = weights, job.mode = mode, job.useAlpha = useAlpha;
        job.opaqueBrush = stamp.opaqueTexture;
        const int y0 = static_cast<int>(
            std::ceil(std::max(std::min(t0, t1), static_cast<double>(tri.tMin - margin))));
        const int y1 = static_cast<int>(
            std::floor(std::min(std::max(t0, t1), static_cast<double>(tri.tMax + margin))));
        for (int y = y0; y <= y1; ++y) {
            int yy = y;
            if (tri.wraps)
                yy = Wrap(y, H);
            else if (y < 0 || y >= H)
                continue;
            const float fy = static_cast<float>(y);
            float lo, hi;
            if (!tri.RowSpan(fy, margin, lo, hi)) continue;
            const Vector3 wv = a + d * fy;
            const float C = Vector3::Dot(wv, b), D = Vector3::Dot(wv, wv);
            const float rowDisc = C * C - B * (D - 1.0f);
            if (rowDisc < 0) continue;
            const float r = std::sqrt(rowDisc);
            lo = std::max(lo, (-C - r) * invB);
            hi = std::min(hi, (-C + r) * invB);
            int x0 = CeilToInt(lo), x1 = FloorToInt(hi);
            if (!tri.wraps) x0 = std::max(x0, 0), x1 = std::min(x1, W - 1);
            if (x0 > x1) continue;
            // Texels of the triangle proper; around it, only texels no triangle owns, so a
            // neighbour's texel never takes our extrapolated position.
            int own0 = 1, own1 = 0;
            float plo, phi;
            if (overlaps && tri.RowSpan(fy, 1e-4f, plo, phi))
                own0 = CeilToInt(plo), own1 = FloorToInt(phi);
            job.rowBase = static_cast<uint32_t>(yy) * static_cast<uint32_t>(W);
            job.y = yy;
            job.C2 = 2.0f * C, job.D = D;
            job.own0 = own0, job.own1 = own1;
            int segStart = x0;
            while (segStart <= x1) {
                // Split the row where it crosses a tile edge of a tiling triangle.
                int offset = 0, segEnd = x1;
                if (tri.wraps) {
                    const int tile =
                        static_cast<int>(std::floor(static_cast<double>(segStart) / W));
                    offset = tile * W;
                    segEnd = std::min(x1, offset + W - 1);
                }
                const size_t segLen = static_cast<size_t>(segEnd - segStart + 1);
                if (rowBuffer_.size() < segLen)
                    rowBuffer_.resize(std::max<size_t>(segLen, static_cast<size_t>(W) + 4));
                job.out = rowBuffer_.data();
                job.x0 = segStart, job.x1 = segEnd, job.offset = offset;
                int first = -1, last = -1;
                size_t written;
                if (overlaps)
                    written = cleaning ? PaintRow<true, true>(job, first, last)
                                       : PaintRow<true, false>(job, first, last);
                else
                    written = cleaning ? PaintRow<false, true>(job, first, last)
                                       : PaintRow<false, false>(job, first, last);
                changes_.insert(changes_.end(), rowBuffer_.data(), rowBuffer_.data() + written);
                if (written) {
                    rx0 = std::min(rx0, first), rx1 = std::max(rx1, last);
                    ry0 = std::min(ry0, yy), ry1 = std::max(ry1, yy);
                }
                segStart = segEnd + 1;
            }
        }
    }
    if (rx1 >= 0) dirty_ = {rx0, ry0, rx1 - rx0 + 1, ry1 - ry0 + 1};
}

}  // namespace paint
