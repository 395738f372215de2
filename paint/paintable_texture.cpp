#include "paint/paintable_texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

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

// Moves one channel k/256 of the way, k from 0 to 256. From 10 to 20, k = 256 steps (2560 + 255)
// >> 8 = 10 and lands on the target, k = 1 still steps 1, and k = 0 steps 255 >> 8 = 0. The step
// never exceeds the distance, so there is no overshoot.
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
    // neg is all ones in lanes that go down, so xor and subtract give the absolute value: -5
    // becomes 4, then 5. The same pair puts the sign back on the step. The shift in between must
    // be the logical one, since 255 * 256 + 255 = 65535 would read as negative in a signed lane.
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

// Strength per channel, 0 to 256 with 256 as full; Rasterise rounds them from the blend mode's
// values, clamped to 0..1.
struct ChannelWeights {
    int r, g, b, a;
};

// Blends one texel at strength k. kc scales k by a channel's weight with rounding: 128 at weight
// 128 gives 64, and a weight of 256 leaves k as it is.
inline Color32 Blend(int mode, Color32 dst, Color32 src, int k, const ChannelWeights& w) {
    auto kc = [k](int weight) { return (k * weight + 128) >> 8; };
    switch (mode) {
        // The source's alpha does not weaken the colour here; it is added to the alpha channel
        // like any other. A source of 100 at strength 128 adds (12800 + 255) >> 8 = 50, and sums
        // above 255 stay at 255.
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
        // Strength moves the texel towards the full product instead of scaling the source: 200
        // times 128 aims at 25727 / 255 = 100. A white source aims at the old value and so changes
        // nothing.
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
        // Also takes every mode index not listed above. The source's alpha scales the strength
        // first, so at k = 256 an alpha of 128 leaves (32768 + 127) / 255 = 129.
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
    // The cast cuts towards zero, so only a positive fraction needs one more: 2.3 gives 2 + 1 = 3,
    // while -2.3 is already -2.
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}
inline int FloorToInt(float v) {
    // Here only a negative fraction needs the correction: -2.3 is cut to -2 and becomes -3, while
    // 2.3 stays 2.
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

inline int Wrap(int v, int size) {
    // The remainder keeps the sign of v, so -1 with size 64 gives -1 and needs the size added to
    // reach 63.
    const int m = v % size;
    return m < 0 ? m + size : m;
}

// The brush's own colour at a surface texel: its texture (resampled to the surface by
// texel position) times its colour.
struct BrushSource {
    // Null when the blend mode has no texture; the tint alone is then the colour.
    const Color32* texels = nullptr;
    int width = 1, height = 1;
    Color32 tint{255, 255, 255, 255};
    bool direct = false;  // same size as the surface and untinted: read texel for texel
    bool plainTint = false;
    int surfaceW = 1, surfaceH = 1;

    // index serves the direct case; x and y are the texel's column and row on the surface, already
    // wrapped into it, for resampling. A direct source is untinted by definition, so its texel can
    // be returned as it stands.
    Color32 At(uint32_t index, int x, int y) const {
        if (direct) return texels[index];
        if (!texels) return tint;
        const Color32 t = StretchedTexel(texels, width, height, x, y, surfaceW, surfaceH);
        return plainTint ? t : Tint(t, tint);
    }
};

// One row segment of one piece of the mesh (a triangle, or a patch of them) under the
// brush. The row functions work on a local copy (`const RowJob row = job;`): texel stores
// (bytes, which may alias anything) then never force its fields to be read again.
struct RowJob {
    // The same for every row of a stamp.
    Color32* texels;          // the painted texture, row by row
    const uint32_t* owners;   // per texel: the piece that owns it (index + 1), border bit aside
    const uint8_t* area;      // per texel: nonzero inside the texture-coordinate area
    uint16_t* visited;        // per texel: the stamp that last painted it (stacked layouts)
    uint16_t serial;          // this stamp's number in `visited`
    const uint16_t* falloff;  // brush strength, 0..256, by the clamped q times 256
    BrushSource source;       // the colour the brush paints with
    ChannelWeights weights;   // per-channel strength, 0..256
    int mode;                 // the BlendMode index
    bool useAlpha;            // alpha blending: the brush's alpha scales its strength
    bool opaqueBrush;         // every brush texel has alpha 255
    // The same for every row of a piece.
    uint32_t piece;  // the piece's owner number (index + 1)
    // The row. q(x) = qConstant + x (qLinear + x qQuadratic) is the squared distance from
    // the brush's centre, in brush radii, of the row's texel at column x: below 1 inside.
    int textureRow;     // the texture row (wrapped for a tiling piece)
    uint32_t rowStart;  // index of the texture row's first texel
    float qConstant;    // q at column 0
    float qLinear;      // q's slope at column 0
    float qQuadratic;   // half q's curvature: the same for every row of the piece
    int ownFirst;       // stacked layouts: the first column of the piece proper on this row
    int ownLast;        // ... and its last (below ownFirst when the row misses it)
    // The segment, in columns that run on across the tiles of a tiling piece.
    int first;         // its first column
    int last;          // its last column
    int tileOffset;    // what to take from a column for the texture's: the tile's first column
    TexelChange* out;  // room for one record per column of the segment
};

// Which texels of a segment a row function changed: their count (records written to
// `out`) and the first and last changed texture column, -1 when none.
struct RowChanges {
    size_t count = 0;
    int first = -1, last = -1;
};

#if defined(__SSE2__)
// The cleaning row four texels at a time: the row's constants in vector registers, and one
// step that blends four texels towards the brush texture and records those that changed.
template <bool kStacked>
class CleanFour {
  public:
    explicit CleanFour(const RowJob& row)
        : piece_(_mm_set1_epi32(static_cast<int>(row.piece))),
          ownFirst_(_mm_set1_epi32(row.ownFirst)),
          ownLast_(_mm_set1_epi32(row.ownLast)),
          serial_(_mm_set1_epi16(static_cast<short>(row.serial))),
          qConstant_(_mm_set1_ps(row.qConstant)),
          qLinear_(_mm_set1_ps(row.qLinear)),
          qQuadratic_(_mm_set1_ps(row.qQuadratic)) {}

    // Texels x..x+3 of the row, xv holding their columns as floats.
    void Step(const RowJob& row, int x, __m128 xv, RowChanges& changes) const {
        const uint32_t idx = row.rowStart + static_cast<uint32_t>(x - row.tileOffset);
        const __m128i oldV = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.texels + idx));
        const __m128i toV =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.source.texels + idx));
        // Where the spray already passed, all four are clean: nothing to do.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(oldV, toV)) == 0xFFFF) return;
        const __m128 qRaw = _mm_add_ps(
            qConstant_, _mm_mul_ps(xv, _mm_add_ps(qLinear_, _mm_mul_ps(xv, qQuadratic_))));
        const __m128 qv = _mm_min_ps(_mm_max_ps(qRaw, _mm_setzero_ps()), _mm_set1_ps(1.0f));
        alignas(16) int32_t qi[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(qi),
                        _mm_cvttps_epi32(_mm_mul_ps(qv, _mm_set1_ps(256.0f))));
        const __m128i mine = Mine(row, x, idx, qRaw);
        const uint16_t* falloff = row.falloff;
        const __m128i k32 = _mm_and_si128(
            _mm_set_epi32(falloff[qi[3]], falloff[qi[2]], falloff[qi[1]], falloff[qi[0]]), mine);
        const __m128i k16 = _mm_packs_epi32(k32, k32);           // k0 k1 k2 k3 k0 k1 k2 k3
        const __m128i kPairs = _mm_unpacklo_epi16(k16, k16);     // k0 k0 k1 k1 k2 k2 k3 k3
        const __m128i kLo = _mm_unpacklo_epi32(kPairs, kPairs);  // k0 x4, k1 x4
        const __m128i kHi = _mm_unpackhi_epi32(kPairs, kPairs);  // k2 x4, k3 x4
        const __m128i zero = _mm_setzero_si128();
        const __m128i nowLo =
            Blend(_mm_unpacklo_epi8(oldV, zero), _mm_unpacklo_epi8(toV, zero), kLo);
        const __m128i nowHi =
            Blend(_mm_unpackhi_epi8(oldV, zero), _mm_unpackhi_epi8(toV, zero), kHi);
        const __m128i nowV = _mm_packus_epi16(nowLo, nowHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.texels + idx), nowV);
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(nowV, oldV)));
        if (same == 0xF) return;
        alignas(16) uint32_t before[4], after[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(before), oldV);
        _mm_store_si128(reinterpret_cast<__m128i*>(after), nowV);
        for (int j = 0; j < 4; ++j) {
            row.out[changes.count] = {idx + static_cast<uint32_t>(j), before[j], after[j]};
            changes.count += (same >> j & 1) ^ 1;
        }
        const int xi = x - row.tileOffset;
        const int changed = ~same & 0xF;
        if (changes.first < 0) changes.first = xi + __builtin_ctz(static_cast<unsigned>(changed));
        changes.last = xi + 31 - __builtin_clz(static_cast<unsigned>(changed));
    }

  private:
    // All ones in the lanes of the texels this piece paints.
    __m128i Mine(const RowJob& row, int x, uint32_t idx, __m128 qRaw) const {
        if constexpr (kStacked) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i xs = _mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0));
            const __m128i outside =
                _mm_or_si128(_mm_cmplt_epi32(xs, ownFirst_), _mm_cmpgt_epi32(xs, ownLast_));
            int32_t areaBits;
            std::memcpy(&areaBits, row.area + idx, sizeof areaBits);
            const __m128i area32 =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(areaBits), zero), zero);
            const __m128i owned =
                _mm_andnot_si128(_mm_and_si128(outside, _mm_cmpgt_epi32(area32, zero)),
                                 _mm_castps_si128(_mm_cmplt_ps(qRaw, _mm_set1_ps(1.0f))));
            const __m128i seen16 =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.visited + idx));
            const __m128i seen32 = _mm_unpacklo_epi16(_mm_cmpeq_epi16(seen16, serial_),
                                                      _mm_cmpeq_epi16(seen16, serial_));
            const __m128i mine = _mm_andnot_si128(seen32, owned);
            const __m128i mine16 = _mm_packs_epi32(mine, mine);
            const __m128i marked =
                _mm_or_si128(_mm_and_si128(mine16, serial_), _mm_andnot_si128(mine16, seen16));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(row.visited + idx), marked);
            return mine;
        } else {
            (void)x, (void)qRaw;
            const __m128i ownMask = _mm_set1_epi32(static_cast<int>(~TexelMap::kBorderBit));
            return _mm_cmpeq_epi32(
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.owners + idx)),
                              ownMask),
                piece_);
        }
    }
    // Blends four channels of two texels (16-bit lanes) towards the target by k per texel.
    static __m128i Blend(__m128i o, __m128i t, __m128i k) {
        const __m128i d = _mm_sub_epi16(t, o);
        const __m128i neg = _mm_srai_epi16(d, 15);
        const __m128i ad = _mm_sub_epi16(_mm_xor_si128(d, neg), neg);
        // |d| * k + 255 stays below 2^16 (|d| <= 255, k <= 256), so 16-bit lanes are exact.
        __m128i step =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ad, k), _mm_set1_epi16(255)), 8);
        step = _mm_sub_epi16(_mm_xor_si128(step, neg), neg);
        return _mm_add_epi16(o, step);
    }

    __m128i piece_, ownFirst_, ownLast_, serial_;
    __m128 qConstant_, qLinear_, qQuadratic_;
};
#endif

// The cleaning row: an opaque brush texture, texel for texel, at full channel weight. Four
// texels per step and no branches: a texel the brush does not reach gets strength 0 and is
// written back unchanged, and its record only counts when it changed.
template <bool kStacked>
RowChanges CleanRow(const RowJob& job) {
    const RowJob row = job;
    RowChanges changes;
    int x = row.first;
#if defined(__SSE2__)
    const CleanFour<kStacked> four(row);
    __m128 xv = _mm_add_ps(_mm_set1_ps(static_cast<float>(x)), _mm_set_ps(3, 2, 1, 0));
    for (; x + 3 <= row.last; x += 4, xv = _mm_add_ps(xv, _mm_set1_ps(4.0f)))
        four.Step(row, x, xv, changes);
#endif
    // The rest one at a time, q stepped forward by differences.
    const float fx = static_cast<float>(x);
    float q = row.qConstant + fx * (row.qLinear + fx * row.qQuadratic);
    float dq = row.qLinear + row.qQuadratic * (2.0f * fx + 1.0f);
    const float ddq = 2.0f * row.qQuadratic;
    for (; x <= row.last; ++x) {
        const uint32_t idx = row.rowStart + static_cast<uint32_t>(x - row.tileOffset);
        bool mine;
        if constexpr (kStacked) {
            // Inside this triangle, or a border texel of no triangle; and not yet painted by
            // another layer of the stack in this stamp.
            mine = q < 1.0f && ((x >= row.ownFirst && x <= row.ownLast) || !row.area[idx]) &&
                   row.visited[idx] != row.serial;
            if (mine) row.visited[idx] = row.serial;
        } else {
            mine = (row.owners[idx] & ~TexelMap::kBorderBit) == row.piece;
        }
        const float qc = std::min(std::max(q, 0.0f), 1.0f);
        const int k = mine ? row.falloff[static_cast<int>(qc * 256.0f)] : 0;
        q += dq;
        dq += ddq;
        const Color32 old = row.texels[idx];
        const Color32 now = TowardAll(old, row.source.texels[idx], k);
        row.texels[idx] = now;
        row.out[changes.count] = TexelChange::Of(idx, old, now);
        const bool changed = std::bit_cast<uint32_t>(now) != std::bit_cast<uint32_t>(old);
        changes.count += changed;
        changes.first = (changed && changes.first < 0) ? x - row.tileOffset : changes.first;
        changes.last = changed ? x - row.tileOffset : changes.last;
    }
    return changes;
}

template <bool kStacked, bool kCleaning>
RowChanges PaintRow(const RowJob& job) {
    const RowJob row = job;
    if constexpr (kCleaning) {
        if (!row.useAlpha || row.opaqueBrush) return CleanRow<kStacked>(row);
    }
    RowChanges changes;
    for (int x = row.first; x <= row.last; ++x) {
        const float fx = static_cast<float>(x);
        const float q = row.qConstant + fx * (row.qLinear + fx * row.qQuadratic);
        if (q >= 1.0f) continue;
        const int xi = x - row.tileOffset;
        const uint32_t idx = row.rowStart + static_cast<uint32_t>(xi);
        if constexpr (!kStacked) {
            if ((row.owners[idx] & ~TexelMap::kBorderBit) != row.piece) continue;
        } else {
            if ((x < row.ownFirst || x > row.ownLast) && row.area[idx]) continue;
            if (row.visited[idx] == row.serial) continue;
            row.visited[idx] = row.serial;
        }
        const int k = row.falloff[static_cast<int>(std::max(q, 0.0f) * 256.0f)];
        if (k == 0) continue;
        const Color32 old = row.texels[idx];
        Color32 now;
        if constexpr (kCleaning) {
            // The cleaning case: the brush texture texel for texel, at full channel weight.
            const Color32 to = row.source.texels[idx];
            if (std::bit_cast<uint32_t>(old) == std::bit_cast<uint32_t>(to)) continue;
            const int kk = row.useAlpha && to.a != 255 ? (k * to.a + 127) / 255 : k;
            now = TowardAll(old, to, kk);
        } else {
            now = Blend(row.mode, old, row.source.At(idx, xi, row.textureRow), k, row.weights);
        }
        if (std::bit_cast<uint32_t>(now) == std::bit_cast<uint32_t>(old)) continue;
        row.texels[idx] = now;
        row.out[changes.count++] = TexelChange::Of(idx, old, now);
        if (changes.first < 0) changes.first = xi;
        changes.last = xi;
    }
    return changes;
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

// The counters hold a plain pointer to this surface, so each one is unlinked before it would
// dangle.
PaintableTexture::~PaintableTexture() {
    LiveList<PaintableTexture>::Remove(this);
    for (ChangeCounter* c : counters_) c->observed_ = nullptr;
}

// Enabling again keeps the existing paint; the texture is rebuilt only if there is none yet or the
// start texture was swapped since the last build.
void PaintableTexture::OnEnable() {
    LiveList<PaintableTexture>::Add(this);
    if (!current_ || builtFrom_ != startTexture_) Initialise();
}

// The preview is taken back but real paint stays in the texture.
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

// Returns whether the surface can be painted; false without a mesh or with an empty map.
// Initialise comes first because the map is made for the texture's size.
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
    if (textureSize &&
        (!source || source->Width() != textureSize->x || source->Height() != textureSize->y)) {
        current_ = std::make_shared<engine::Texture2D>(textureSize->x, textureSize->y);
        if (source) {
            current_->name = source->name;
            FillStretched(current_->MutableTexels(), current_->Width(), current_->Height(),
                          source.get(), Color32{255, 255, 255, 255});
        }
    } else {
        current_ = source ? source->Clone()
                          : std::make_shared<engine::Texture2D>(kFallbackSize, kFallbackSize);
    }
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

// Before the first build on an inactive surface this only stores the texture; OnEnable or Prepare
// builds from it later.
void PaintableTexture::SetTexture(std::shared_ptr<engine::Texture2D> startTexture) {
    startTexture_ = std::move(startTexture);
    if (IsActiveAndEnabled() || current_) Initialise();
}

void PaintableTexture::Replace(const std::shared_ptr<engine::Texture2D>& texture,
                               engine::Color tint) {
    if (!current_) Initialise();
    // The preview is dropped without restoring, since every texel is about to be refilled. The
    // undo states go too, as their old values belong to the previous picture. The texture object
    // and its size stay, so the material and the map remain valid.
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
    // Every write made here ends by copying the texture's version, so a difference means that
    // other code has changed it.
    if (current_ && current_->Version() != seenTextureVersion_) {
        // Someone wrote the texels directly: whatever was previewed is gone, counts are stale.
        preview_.clear();
        seenTextureVersion_ = current_->Version();
        ++contentVersion_;
    }
}

// Opens an empty undo state; later paints are added to it until the next call, so several stamps
// can be undone as one stroke. A changed maxStates discards the stored states.
void PaintableTexture::StoreState() {
    if (maxStates <= 0) return;
    if (ring_.size() != static_cast<size_t>(maxStates)) {
        ClearStates();
        ring_.resize(static_cast<size_t>(maxStates));
    }
    if (stateCount_ == ring_.size()) {  // full: the oldest state goes
        // With three of three states stored and the start at 0, the start moves to 1 and the count
        // drops to 2, then returns to 3 for the new state.
        ringStart_ = (ringStart_ + 1) % ring_.size();
        --stateCount_;
    }
    ++stateCount_;
    // ClearStates resets only the counters, so a slot in use again may still hold old records.
    NewestState().clear();
}

void PaintableTexture::ClearStates() {
    ringStart_ = 0;
    stateCount_ = 0;
}

// Puts the old texels back, newest record first. A texel that went from 10 to 20 and then to 30
// has two records, and only the backward walk ends at 10. With inverse given, each step back is
// recorded as a change of its own, which Undo passes to the counters.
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
    // Without this, CheckExternalEdits would take our own write for someone else's.
    seenTextureVersion_ = current_->Version();
}

void PaintableTexture::ClearPreview() {
    if (preview_.empty() || !current_) return;
    // Must run before the restore: after a foreign write the preview's old values would overwrite
    // the new texels. It empties the preview in that case, hence the second test.
    CheckExternalEdits();
    if (preview_.empty()) return;
    Restore(preview_, nullptr);
    preview_.clear();
}

// Takes back the newest state and uses it up; a state that received no paint also returns true.
bool PaintableTexture::Undo() {
    if (stateCount_ == 0 || !current_) return false;
    // The preview lies on top of the stored paint, so it has to come off first, or its old values
    // would later be written over the undone texels.
    ClearPreview();
    CheckExternalEdits();
    std::vector<TexelChange>& state = NewestState();
    --stateCount_;
    changes_.clear();
    Restore(state, &changes_);
    state.clear();
    // Keeps the version from before the undo, so counters are told which state the changes start
    // from.
    const uint64_t before = contentVersion_++;
    Publish(before);
    return true;
}

// Passes changes_ as the step from version before to contentVersion_, so the list must be complete
// and the version already raised.
void PaintableTexture::Publish(uint64_t before) {
    for (ChangeCounter* c : counters_) c->ApplyChanges(changes_, before, contentVersion_);
}

// Returns whether any texel changed. The preview comes off before the new paint, so the stamp
// blends with real texels and its records hold real old values.
bool PaintableTexture::Paint(const BrushStamp& stamp, bool preview) {
    if (!stamp.falloff || !stamp.blend || !Prepare()) return false;
    ClearPreview();
    CheckExternalEdits();
    if (map_->HasOverlaps()) {
        // Texels under several triangles: mark each one painted so it takes one paint only.
        if (visited_.size() != current_->TexelCount())
            visited_.assign(current_->TexelCount(), 0), serial_ = 0;
        // 0 is the value of a fresh mark, so the serial runs from 1 to 65535 and never equals it.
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
        // contentVersion_ is left alone and nothing is published, so counters keep the numbers
        // from before the preview.
        preview_.insert(preview_.end(), changes_.begin(), changes_.end());
        return true;
    }
    const uint64_t before = contentVersion_++;
    // Paint made while no state is open cannot be undone.
    if (stateCount_ > 0)
        NewestState().insert(NewestState().end(), changes_.begin(), changes_.end());
    Publish(before);
    return true;
}

namespace {

// Object space of the surface -> the brush's unit-ball space: q = |m * p|^2 <= 1 inside.
// False for a brush without volume.
bool ToBrushSpace(const BrushStamp& stamp, const Matrix4x4& localToWorld, Matrix4x4& toBrush) {
    const Vector3 h = stamp.halfAxes;
    if (!(h.x > 1e-7f && h.y > 1e-7f && h.z > 1e-7f) || !std::isfinite(h.x + h.y + h.z))
        return false;
    toBrush = Matrix4x4::Scale({1.0f / h.x, 1.0f / h.y, 1.0f / h.z}) *
              Matrix4x4::Rotate(stamp.rotation.Normalized().Inverse()) *
              Matrix4x4::Translate(-stamp.center) * localToWorld;
    return true;
}

// The pieces of the mesh whose boxes meet the brush's box, in object space.
void QueryUnderBrush(const TexelMap& map, const Matrix4x4& toBrush, std::vector<uint32_t>& out) {
    const Matrix4x4 inv = toBrush.Inverse();
    const Vector3 centre = inv.MultiplyPoint3x4(Vector3::Zero());
    Vector3 ext;
    for (int i = 0; i < 3; ++i)
        ext[i] = std::sqrt(inv.At(i, 0) * inv.At(i, 0) + inv.At(i, 1) * inv.At(i, 1) +
                           inv.At(i, 2) * inv.At(i, 2));
    out.clear();
    map.Query(centre - ext, centre + ext, out);
}

// Stacked layouts paint triangle by triangle; the others patch by patch, each patch once
// however many of its triangles the brush reaches. Turns the triangles found into indices
// of the pieces returned.
const std::vector<TexelTriangle>& ChoosePieces(const TexelMap& map,
                                               std::vector<uint32_t>& triangles) {
    if (map.HasOverlaps()) return map.Triangles();
    for (uint32_t& ti : triangles) ti = map.PatchOf(ti);
    std::sort(triangles.begin(), triangles.end());
    triangles.erase(std::unique(triangles.begin(), triangles.end()), triangles.end());
    return map.Patches();
}

// Everything about the stamp the rows need; the piece, row and segment fields follow.
RowJob StampJob(const BrushStamp& stamp, engine::Texture2D& surface, const TexelMap& map,
                uint16_t* visited, uint16_t serial) {
    const int W = surface.Width(), H = surface.Height();
    const BlendMode& blend = *stamp.blend;
    auto weight = [](float v) {
        return static_cast<int>(std::lround(engine::mathf::Clamp01(v) * 256.0f));
    };
    RowJob job{};
    job.texels = surface.MutableTexels();
    job.owners = map.Owners();
    job.area = map.Area();
    job.visited = visited;
    job.serial = serial;
    job.falloff = stamp.falloff->data();
    job.weights = {weight(blend.channels.x), weight(blend.channels.y), weight(blend.channels.z),
                   weight(blend.channels.w)};
    job.mode = blend.index;
    job.useAlpha = job.mode == BlendMode::AlphaBlend;
    job.opaqueBrush = stamp.opaqueTexture;
    BrushSource& source = job.source;
    source.tint = Color32::From(blend.color);
    source.plainTint = source.tint == Color32{255, 255, 255, 255};
    source.surfaceW = W, source.surfaceH = H;
    if (blend.texture) {
        source.texels = blend.texture->Texels();
        source.width = blend.texture->Width(), source.height = blend.texture->Height();
        source.direct = source.plainTint && source.width == W && source.height == H;
    }
    return job;
}

// The brush texture texel for texel at full weight, replacing or alpha blending: the
// cleaning rows.
bool IsCleaning(const RowJob& job) {
    const ChannelWeights& w = job.weights;
    const bool full = w.r == 256 && w.g == 256 && w.b == 256 && w.a == 256;
    return job.source.direct && full &&
           (job.mode == BlendMode::AlphaBlend || job.mode == BlendMode::Replace);
}

using RowFunction = RowChanges (*)(const RowJob&);

RowFunction RowFunctionFor(bool stacked, bool cleaning) {
    if (stacked) return cleaning ? PaintRow<true, true> : PaintRow<true, false>;
    return cleaning ? PaintRow<false, true> : PaintRow<false, false>;
}

// A piece in brush space: texel (s, t) of it lies at origin + s perS + t perT, so along a
// row q(s) is a quadratic in s whose s^2 coefficient is |perS|^2.
struct PieceInBrush {
    Vector3 origin, perS, perT;
    float perS2;
};

PieceInBrush InBrush(const TexelTriangle& tri, const Matrix4x4& toBrush) {
    PieceInBrush p{toBrush.MultiplyPoint3x4(tri.origin), toBrush.MultiplyVector(tri.perS),
                   toBrush.MultiplyVector(tri.perT), 0};
    p.perS2 = Vector3::Dot(p.perS, p.perS);
    return p;
}

// The rows where the brush's ellipse meets the piece's plane, within `margin` rows of the
// piece: qa t^2 + 2 qb t + qc >= 0. False when there are none.
bool RowsUnderBrush(const TexelTriangle& tri, const PieceInBrush& p, float margin, int& y0,
                    int& y1) {
    const Vector3 a = p.origin, b = p.perS, d = p.perT;
    const float B = p.perS2;
    const float ab = Vector3::Dot(a, b), db = Vector3::Dot(d, b), ad = Vector3::Dot(a, d);
    const float aa = Vector3::Dot(a, a), dd = Vector3::Dot(d, d);
    const double qa = static_cast<double>(db) * db - static_cast<double>(B) * dd;
    const double qb = static_cast<double>(ab) * db - static_cast<double>(B) * ad;
    const double qc =
        static_cast<double>(ab) * ab - static_cast<double>(B) * (static_cast<double>(aa) - 1.0);
    if (!(qa < -1e-30)) return false;
    const double disc = qb * qb - qa * qc;
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    const double t0 = (-qb + root) / qa, t1 = (-qb - root) / qa;
    y0 = static_cast<int>(
        std::ceil(std::max(std::min(t0, t1), static_cast<double>(tri.tMin - margin))));
    y1 = static_cast<int>(
        std::floor(std::min(std::max(t0, t1), static_cast<double>(tri.tMax + margin))));
    return true;
}

// Row y's span under the brush: fills the row fields of the job (its columns unclipped in
// first..last). False when the brush misses the row.
bool FindRowSpan(const TexelTriangle& tri, const PieceInBrush& p, int y, int W, float margin,
                 bool stacked, RowJob& job) {
    const float fy = static_cast<float>(y);
    float lo, hi;
    if (!tri.RowSpan(fy, margin, lo, hi)) return false;
    const Vector3 wv = p.origin + p.perT * fy;
    const float C = Vector3::Dot(wv, p.perS), D = Vector3::Dot(wv, wv);
    const float rowDisc = C * C - p.perS2 * (D - 1.0f);
    if (rowDisc < 0) return false;
    const float r = std::sqrt(rowDisc);
    const float invB = 1.0f / p.perS2;
    lo = std::max(lo, (-C - r) * invB);
    hi = std::min(hi, (-C + r) * invB);
    int x0 = CeilToInt(lo), x1 = FloorToInt(hi);
    if (!tri.wraps) x0 = std::max(x0, 0), x1 = std::min(x1, W - 1);
    if (x0 > x1) return false;
    // Texels of the triangle proper; around it, only texels no triangle owns, so a
    // neighbour's texel never takes our extrapolated position.
    job.ownFirst = 1, job.ownLast = 0;
    float plo, phi;
    if (stacked && tri.RowSpan(fy, 1e-4f, plo, phi))
        job.ownFirst = CeilToInt(plo), job.ownLast = FloorToInt(phi);
    job.qConstant = D, job.qLinear = 2.0f * C, job.qQuadratic = p.perS2;
    job.first = x0, job.last = x1;
    return true;
}

// One stamp's pass over the pieces: what every row shares, and where their changes go.
struct StampPass {
    int width, height;  // of the surface
    bool stacked;       // the layout stacks texture coordinates
    RowFunction paintRow;
    std::vector<TexelChange>& rowBuffer;  // one segment's records
    std::vector<TexelChange>& changes;    // the stamp's
    // The rectangle the changes cover.
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max();
    int x1 = -1, y1 = -1;
};

// Splits the row where it crosses a tile edge of a tiling piece, and paints each segment.
void PaintRowSegments(bool wraps, StampPass& pass, RowJob& job) {
    const int W = pass.width;
    const int x0 = job.first, x1 = job.last;
    for (int segStart = x0; segStart <= x1;) {
        int offset = 0, segEnd = x1;
        if (wraps) {
            const int tile = static_cast<int>(std::floor(static_cast<double>(segStart) / W));
            offset = tile * W;
            segEnd = std::min(x1, offset + W - 1);
        }
        const size_t segLen = static_cast<size_t>(segEnd - segStart + 1);
        if (pass.rowBuffer.size() < segLen)
            pass.rowBuffer.resize(std::max<size_t>(segLen, static_cast<size_t>(W) + 4));
        job.out = pass.rowBuffer.data();
        job.first = segStart, job.last = segEnd, job.tileOffset = offset;
        const RowChanges changed = pass.paintRow(job);
        pass.changes.insert(pass.changes.end(), pass.rowBuffer.data(),
                            pass.rowBuffer.data() + changed.count);
        if (changed.count) {
            pass.x0 = std::min(pass.x0, changed.first), pass.x1 = std::max(pass.x1, changed.last);
            pass.y0 = std::min(pass.y0, job.textureRow),
            pass.y1 = std::max(pass.y1, job.textureRow);
        }
        segStart = segEnd + 1;
    }
}

// Every row of one piece under the brush.
void RasterisePiece(const TexelTriangle& tri, const Matrix4x4& toBrush, StampPass& pass,
                    RowJob& job) {
    const PieceInBrush p = InBrush(tri, toBrush);
    if (!(p.perS2 > 1e-20f)) return;
    // Border texels sit within one ring (up to sqrt 2 texels) of their triangle.
    const float margin = pass.stacked ? kBorderTexels : 1.5f;
    int y0, y1;
    if (!RowsUnderBrush(tri, p, margin, y0, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        int yy = y;
        if (tri.wraps)
            yy = Wrap(y, pass.height);
        else if (y < 0 || y >= pass.height)
            continue;
        if (!FindRowSpan(tri, p, y, pass.width, margin, pass.stacked, job)) continue;
        job.textureRow = yy;
        job.rowStart = static_cast<uint32_t>(yy) * static_cast<uint32_t>(pass.width);
        PaintRowSegments(tri.wraps, pass, job);
    }
}

}  // namespace

void PaintableTexture::Rasterise(const BrushStamp& stamp) {
    // Bound the brush, then choose the pieces of the mesh it may reach.
    Matrix4x4 toBrush;
    if (!ToBrushSpace(stamp, GetTransform().LocalToWorldMatrix(), toBrush)) return;
    QueryUnderBrush(*map_, toBrush, triangles_);
    if (triangles_.empty()) return;
    const bool stacked = map_->HasOverlaps();
    const std::vector<TexelTriangle>& pieces = ChoosePieces(*map_, triangles_);

    // Then each piece's rows: where the brush crosses them, split at tile edges.
    RowJob job = StampJob(stamp, *current_, *map_, visited_.data(), serial_);
    StampPass pass{current_->Width(), current_->Height(),
                   stacked,           RowFunctionFor(stacked, IsCleaning(job)),
                   rowBuffer_,        changes_};
    for (uint32_t ti : triangles_) {
        job.piece = ti + 1;
        RasterisePiece(pieces[ti], toBrush, pass, job);
    }
    if (pass.x1 >= 0) dirty_ = {pass.x0, pass.y0, pass.x1 - pass.x0 + 1, pass.y1 - pass.y0 + 1};
}

}  // namespace paint
