#include "engine/mesh_builders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {

namespace {

uint32_t Index(size_t i) {
    return static_cast<uint32_t>(i);
}

// Where one chart lies on the texture.
struct Placement {
    Vector2 origin;
    Vector2 extent;       // on the texture, lying
    bool turned = false;  // laid on its side (taller than wide)
};

// Shelf packing: every chart lying down (wider than tall), tallest first, in rows from the
// bottom; each takes its size times `scale` (but at least `thinnest` across, so a sliver
// still covers texels) plus a gutter. Gives the largest scale that fits the unit square
// (found by bisection) and each chart's place.
float Pack(const std::vector<Vector2>& sizes, float gutter, float thinnest,
           std::vector<Placement>* places) {
    auto lying = [](Vector2 s) { return Vector2{std::max(s.x, s.y), std::min(s.x, s.y)}; };
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lying(sizes[a]).y > lying(sizes[b]).y; });
    auto fits = [&](float scale, std::vector<Placement>* out) {
        float x = 0, y = 0, rowHeight = 0;
        for (size_t c : order) {
            const Vector2 s = lying(sizes[c]);
            const Vector2 extent{std::max(s.x * scale, thinnest), std::max(s.y * scale, thinnest)};
            const float w = extent.x + gutter, h = extent.y + gutter;
            if (w > 1.0f) return false;
            if (x + w > 1.0f) y += rowHeight, x = 0, rowHeight = 0;
            if (out)
                (*out)[c] = {
                    {x + gutter * 0.5f, y + gutter * 0.5f}, extent, sizes[c].y > sizes[c].x};
            x += w;
            rowHeight = std::max(rowHeight, h);
        }
        return y + rowHeight <= 1.0f;
    };
    float longest = 0;
    for (Vector2 s : sizes) longest = std::max({longest, s.x, s.y});
    float lo = 0, hi = longest > 0 ? 1.0f / longest : 1.0f;
    if (!fits(lo, nullptr)) return -1;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid, nullptr) ? lo : hi) = mid;
    }
    if (places) {
        places->assign(sizes.size(), {});
        fits(lo, places);
    }
    return lo;
}

// Pieces of a shape that each get an area of the texture. Builders give every vertex a
// texture coordinate in its chart's own units (metres from the chart's corner) first;
// Finish then places the charts and turns those into texture coordinates.
class Charts {
  public:
    int Add(Vector2 size) {
        sizes_.push_back({std::max(size.x, 0.0f), std::max(size.y, 0.0f)});
        return static_cast<int>(sizes_.size()) - 1;
    }
    uint32_t Vertex(Mesh& m, Vector3 position, Vector3 normal, Vector2 local, int chart) {
        m.positions.push_back(position);
        m.normals.push_back(normal);
        m.uvs.push_back(local);
        chartOf_.push_back(chart);
        return Index(m.positions.size() - 1);
    }
    void Finish(Mesh& m, const TextureLayout& layout) const;

  private:
    std::vector<Vector2> sizes_;
    std::vector<int> chartOf_;
};

float Gutter(const TextureLayout& layout) {
    const float size = static_cast<float>(std::max(1, layout.textureSize));
    return std::clamp(layout.gutterTexels, 0.0f, size * 0.25f) / size;
}

// Two texels across: the thinnest a chart may be and still be washed without gaps.
float Thinnest(const TextureLayout& layout) {
    return 2.0f / static_cast<float>(std::max(1, layout.textureSize));
}

void Charts::Finish(Mesh& m, const TextureLayout& layout) const {
    if (layout.kind == TextureLayout::Tiled) {
        for (size_t i = 0; i < m.uvs.size(); ++i) {
            const Vector2 s = sizes_[static_cast<size_t>(chartOf_[i])];
            m.uvs[i] = {s.x > 0 ? m.uvs[i].x / s.x : 0, s.y > 0 ? m.uvs[i].y / s.y : 0};
        }
        return;
    }
    std::vector<Placement> places;
    float gutter = Gutter(layout), thinnest = Thinnest(layout);
    // More charts than gutters fit: thinner gutters rather than faces on top of each other.
    while (Pack(sizes_, gutter, thinnest, &places) < 0) gutter *= 0.5f, thinnest *= 0.5f;
    for (size_t i = 0; i < m.uvs.size(); ++i) {
        const size_t c = static_cast<size_t>(chartOf_[i]);
        const Placement& place = places[c];
        const Vector2 local = m.uvs[i];
        const Vector2 size = sizes_[c];
        const Vector2 lying = place.turned ? Vector2{local.y, size.x - local.x} : local;
        const Vector2 lyingSize = place.turned ? Vector2{size.y, size.x} : size;
        // Scaled as a whole, except a sliver, which is widened to its least extent.
        m.uvs[i] =
            place.origin + Vector2{lyingSize.x > 0 ? lying.x / lyingSize.x * place.extent.x : 0,
                                   lyingSize.y > 0 ? lying.y / lyingSize.y * place.extent.y : 0};
    }
}

// How many runs a strip of segments (their lengths along it, all `height` tall) is best cut
// into, beside the shape's other charts: the count that lets the texture show the shape
// largest. A long strip in one piece would leave most of the texture empty.
int BestRuns(const std::vector<float>& lengths, float height, const std::vector<Vector2>& others,
             const TextureLayout& layout);

// Which run each segment belongs to when the strip is cut into `runs` of about equal length.
std::vector<int> SplitStrip(const std::vector<float>& lengths, int runs) {
    const float total = std::accumulate(lengths.begin(), lengths.end(), 0.0f);
    std::vector<int> runOf(lengths.size(), 0);
    float start = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const float middle = start + lengths[i] * 0.5f;
        runOf[i] = total > 0 ? std::min(runs - 1, static_cast<int>(middle / total * runs)) : 0;
        start += lengths[i];
    }
    return runOf;
}

std::vector<Vector2> RunSizes(const std::vector<float>& lengths, float height, int runs) {
    std::vector<Vector2> sizes(static_cast<size_t>(runs), Vector2{0, height});
    const std::vector<int> runOf = SplitStrip(lengths, runs);
    for (size_t i = 0; i < lengths.size(); ++i)
        sizes[static_cast<size_t>(runOf[i])].x += lengths[i];
    return sizes;
}

int BestRuns(const std::vector<float>& lengths, float height, const std::vector<Vector2>& others,
             const TextureLayout& layout) {
    if (layout.kind == TextureLayout::Tiled) return 1;
    int best = 1;
    float bestScale = -1;
    const int most = std::min<int>(4, static_cast<int>(lengths.size()));
    for (int runs = 1; runs <= most; ++runs) {
        std::vector<Vector2> sizes = RunSizes(lengths, height, runs);
        sizes.insert(sizes.end(), others.begin(), others.end());
        // A cut must gain something real to be worth its seam.
        const float scale = Pack(sizes, Gutter(layout), Thinnest(layout), nullptr);
        if (scale > bestScale * 1.02f) best = runs, bestScale = scale;
    }
    return best;
}

// One flat rectangle: u grows along `u`, v along Cross(u, normal). Both axes carry half
// sizes. It is cut across its longer side into `pieces` charts of equal size.
void AddFace(Mesh& m, Charts& charts, Vector3 center, Vector3 normal, Vector3 u, Vector3 v,
             int pieces = 1) {
    const bool alongU = u.SqrMagnitude() >= v.SqrMagnitude();
    const Vector3 step = (alongU ? u : v) * (2.0f / static_cast<float>(pieces));
    const Vector3 across = alongU ? v : u;
    const Vector3 piece = (alongU ? u : v) / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const Vector3 c = center - (alongU ? u : v) + step * (static_cast<float>(k) + 0.5f);
        const Vector3 pu = alongU ? piece : across, pv = alongU ? across : piece;
        const float w = 2.0f * pu.Magnitude(), h = 2.0f * pv.Magnitude();
        const int chart = charts.Add({w, h});
        const uint32_t base = Index(m.positions.size());
        const Vector3 corners[4] = {c - pu - pv, c + pu - pv, c + pu + pv, c - pu + pv};
        const Vector2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) charts.Vertex(m, corners[i], normal, local[i], chart);
        // (p00, p01, p11) and (p00, p11, p10) face along Cross(v, u) = normal.
        m.indices.insert(m.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
}

// Into how many pieces each of a set of rectangles is best cut, cutting every one that is
// longer than some aspect ratio: long thin faces (planks, kerbs, wall caps) in one piece
// would set the scale for everything and leave most of the texture empty.
std::vector<int> BestCuts(const std::vector<Vector2>& sizes, const TextureLayout& layout) {
    std::vector<int> best(sizes.size(), 1);
    if (layout.kind == TextureLayout::Tiled) return best;
    float bestScale = Pack(sizes, Gutter(layout), Thinnest(layout), nullptr);
    for (float aspect : {8.0f, 4.0f, 2.0f}) {
        std::vector<int> cuts;
        std::vector<Vector2> pieces;
        for (Vector2 s : sizes) {
            const float longer = std::max(s.x, s.y), shorter = std::min(s.x, s.y);
            const int n =
                shorter > 0
                    ? std::clamp(static_cast<int>(std::ceil(longer / shorter / aspect)), 1, 8)
                    : 1;
            cuts.push_back(n);
            const Vector2 piece = s.x >= s.y ? Vector2{s.x / static_cast<float>(n), s.y}
                                             : Vector2{s.x, s.y / static_cast<float>(n)};
            pieces.insert(pieces.end(), static_cast<size_t>(n), piece);
        }
        // A cut must gain something real to be worth its seams.
        const float scale = Pack(pieces, Gutter(layout), Thinnest(layout), nullptr);
        if (scale > bestScale * 1.02f) best = cuts, bestScale = scale;
    }
    return best;
}

// The six faces of a box: outward normal, then the u and v axes so the texture reads
// upright from outside.
struct BoxFace {
    Vector3 normal, u, v;
};
constexpr BoxFace kBoxFaces[6] = {
    {Vector3::Forward(), Vector3::Left(), Vector3::Up()},
    {Vector3::Back(), Vector3::Right(), Vector3::Up()},
    {Vector3::Right(), Vector3::Forward(), Vector3::Up()},
    {Vector3::Left(), Vector3::Back(), Vector3::Up()},
    {Vector3::Up(), Vector3::Right(), Vector3::Forward()},
    {Vector3::Down(), Vector3::Right(), Vector3::Back()},
};

float Extent(Vector3 half, Vector3 axis) {
    return std::fabs(Vector3::Dot(half, axis));
}

// Samples across one side of a rounded box face, from -half to half: where they sit and
// how far along the surface each is from the first. The rounds are cut by equal angles.
struct RoundedAxis {
    std::vector<float> at, along;
};

RoundedAxis SampleRoundedAxis(float half, float radius, int segments) {
    RoundedAxis axis;
    const float flat = half - radius;
    const float step = 0.25f * kPi / static_cast<float>(segments);
    auto add = [&](float at, float along) {
        if (!axis.at.empty() && at - axis.at.back() < 1e-6f * std::max(half, 1e-6f)) return;
        axis.at.push_back(at);
        axis.along.push_back(along);
    };
    for (int j = segments; j >= 1; --j) {
        const float a = step * static_cast<float>(j);
        add(-(flat + radius * std::tan(a)), -(flat + radius * a));
    }
    add(-flat, -flat);
    add(flat, flat);
    for (int j = 1; j <= segments; ++j) {
        const float a = step * static_cast<float>(j);
        add(flat + radius * std::tan(a), flat + radius * a);
    }
    const float first = axis.along.front();
    for (float& s : axis.along) s -= first;
    return axis;
}

// --- Outlines ----------------------------------------------------------------------------

float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross2(p[i], p[(i + 1) % p.size()]);
    return 0.5f * area;
}

float OutlineExtent(const std::vector<Vector2>& p) {
    float extent = 0;
    for (Vector2 q : p) extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
    return std::max(extent, 1e-6f);
}

// The outline without repeated points (the closing point included) and without points on
// a straight line between their neighbours.
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& outline) {
    const float extent = OutlineExtent(outline);
    const float same = 1e-6f * extent;
    std::vector<Vector2> p;
    for (Vector2 q : outline)
        if (p.empty() || (q - p.back()).Magnitude() > same) p.push_back(q);
    while (p.size() > 1 && (p.front() - p.back()).Magnitude() <= same) p.pop_back();
    for (bool removed = true; removed && p.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(Cross2(b - a, c - b)) <= 1e-7f * extent * extent &&
                Vector2::Dot(b - a, c - b) > 0) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return p;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
        d4 != 0)
        return true;
    // Touching or overlapping along a line counts as crossing too.
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r, float cross) {
        return cross == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) ||
           onSegment(c, d, b, d4);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon: triangles as index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
    std::vector<uint32_t> left(p.size()), out;
    std::iota(left.begin(), left.end(), 0u);
    while (left.size() > 3) {
        const size_t n = left.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const uint32_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            if (Cross2(p[b] - p[a], p[c] - p[b]) <= 0) continue;  // a reflex corner
            bool empty = true;
            for (uint32_t q : left)
                if (q != a && q != b && q != c && InTriangle(p[q], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            if (empty) ear = i;
        }
        if (ear == n) break;  // cannot happen for a simple outline; stop rather than loop
        out.insert(out.end(), {left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (left.size() == 3) out.insert(out.end(), left.begin(), left.end());
    return out;
}

}  // namespace

Mesh MeshBuilders::Plane(float width, float depth, int segmentsX, int segmentsZ) {
    // At least one cell each way, which also keeps the divisions below from dividing by zero.
    segmentsX = std::max(1, segmentsX);
    segmentsZ = std::max(1, segmentsZ);
    Mesh m;
    const int rowLength = segmentsX + 1;
    for (int j = 0; j <= segmentsZ; ++j)
        for (int i = 0; i <= segmentsX; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segmentsX);
            const float v = static_cast<float>(j) / static_cast<float>(segmentsZ);
            m.positions.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
            m.normals.push_back(Vector3::Up());
            m.uvs.push_back({u, v});
        }
    for (int j = 0; j < segmentsZ; ++j)
        for (int i = 0; i < segmentsX; ++i) {
            // With segmentsX 2 a row holds 3 vertices, so the first cell has a 0, b 3, c 4 and d
            // 1: b is one row along +Z, d one step along +X.
            const uint32_t a = Index(static_cast<size_t>(j * rowLength + i));
            const uint32_t b = a + Index(static_cast<size_t>(rowLength));
            const uint32_t c = b + 1, d = a + 1;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    return m;
}

Mesh MeshBuilders::Quad(float width, float height) {
    Mesh m;
    Charts charts;
    AddFace(m, charts, Vector3::Zero(), Vector3::Back(), Vector3::Right() * (width * 0.5f),
            Vector3::Up() * (height * 0.5f));
    charts.Finish(m, {.kind = TextureLayout::Tiled});
    return m;
}

Mesh MeshBuilders::QuadAround(const Texture2D& texture, int sides) {
    sides = std::max(sides / 4, 1) * 4;
    // How far what shows reaches along each side's outward direction, in uv.
    std::vector<Vector2> out(static_cast<size_t>(sides));
    std::vector<float> reach(out.size(), -std::numeric_limits<float>::infinity());
    for (size_t k = 0; k < out.size(); ++k) {
        const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        out[k] = {std::cos(angle), std::sin(angle)};
    }
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    bool shows = false;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            if (texture.GetPixel(x, y).a == 0) continue;
            shows = true;
            // A sample within a texel of this one's centre reads it.
            const float u0 = std::max((static_cast<float>(x) - 0.5f) / w, 0.0f);
            const float u1 = std::min((static_cast<float>(x) + 1.5f) / w, 1.0f);
            const float v0 = std::max((static_cast<float>(y) - 0.5f) / h, 0.0f);
            const float v1 = std::min((static_cast<float>(y) + 1.5f) / h, 1.0f);
            for (const Vector2 corner : {Vector2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}})
                for (size_t k = 0; k < out.size(); ++k)
                    reach[k] = std::max(reach[k], Vector2::Dot(out[k], corner));
        }
    Mesh m;
    if (!shows) return m;
    // A corner where each side meets the next, counter-clockwise in uv; the four sides along
    // the axes keep it inside the quad.
    const float gap = std::sin(2 * kPi / static_cast<float>(sides));
    std::vector<Vector2> corners;
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t next = (k + 1) % out.size();
        const Vector2 a = out[k], b = out[next];
        corners.push_back({std::clamp((reach[k] * b.y - reach[next] * a.y) / gap, 0.0f, 1.0f),
                           std::clamp((a.x * reach[next] - b.x * reach[k]) / gap, 0.0f, 1.0f)});
    }
    // Sides that shrank to nothing (against the quad's edges) leave corners on a straight
    // line or on top of each other: only the real turns are kept.
    for (size_t i = 0; corners.size() > 3 && i < corners.size();) {
        const Vector2 before = corners[(i + corners.size() - 1) % corners.size()];
        const Vector2 after = corners[(i + 1) % corners.size()];
        const Vector2 in = corners[i] - before, on = after - corners[i];
        if (in.x * on.y - in.y * on.x > 1e-6f) {
            ++i;
        } else {
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        }
    }
    for (const Vector2 uv : corners) {
        m.positions.push_back({uv.x - 0.5f, uv.y - 0.5f, 0});
        m.normals.push_back(Vector3::Back());
        m.uvs.push_back(uv);
    }
    // A fan, wound to face -Z.
    for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(corners.size()); ++i)
        m.indices.insert(m.indices.end(), {0, i + 1, i});
    return m;
}

Mesh MeshBuilders::Box(Vector3 size, TextureLayout layout) {
    Mesh m;
    Charts charts;
    const Vector3 h = size * 0.5f;
    std::vector<Vector2> sizes;
    for (const BoxFace& f : kBoxFaces)
        sizes.push_back(Vector2{Extent(h, f.u), Extent(h, f.v)} * 2.0f);
    const std::vector<int> cuts = BestCuts(sizes, layout);
    for (size_t i = 0; i < 6; ++i) {
        const BoxFace& f = kBoxFaces[i];
        AddFace(m, charts, f.normal * Extent(h, f.normal), f.normal, f.u * Extent(h, f.u),
                f.v * Extent(h, f.v), cuts[i]);
    }
    charts.Finish(m, layout);
    return m;
}

Mesh MeshBuilders::Cylinder(float radius, float height, int segments, TextureLayout layout) {
    segments = std::max(3, segments);
    Mesh m;
    Charts charts;
    const float half = height * 0.5f;
    const float segmentLength = 2.0f * kPi * radius / static_cast<float>(segments);
    const auto ring = [&](int k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        return Vector3{std::cos(a), 0.0f, std::sin(a)};
    };
    const std::vector<float> lengths(static_cast<size_t>(segments), segmentLength);
    const Vector2 capSize{2.0f * radius, 2.0f * radius};
    const int runs = BestRuns(lengths, height, {capSize, capSize}, layout);
    const std::vector<int> runOf = SplitStrip(lengths, runs);
    // Side: a column of two vertices per segment edge, repeated where a run starts.
    for (int k = 0; k < segments;) {
        const int run = runOf[static_cast<size_t>(k)];
        int end = k;
        while (end < segments && runOf[static_cast<size_t>(end)] == run) ++end;
        const int chart =
            charts.Add({segmentLength * static_cast<float>(end - k), std::fabs(height)});
        const uint32_t first = Index(m.positions.size());
        for (int e = k; e <= end; ++e) {
            const Vector3 n = ring(e);
            const float along = segmentLength * static_cast<float>(e - k);
            charts.Vertex(m, n * radius + Vector3{0, -half, 0}, n, {along, 0}, chart);
            charts.Vertex(m, n * radius + Vector3{0, half, 0}, n, {along, std::fabs(height)},
                          chart);
        }
        for (int e = 0; e < end - k; ++e) {
            const uint32_t a = first + Index(static_cast<size_t>(2 * e)), b = a + 1, c = a + 3,
                           d = a + 2;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
        k = end;
    }
    // Caps: a centre and a ring each, a disc chart of their own.
    for (int cap = 0; cap < 2; ++cap) {
        const bool top = cap == 1;
        const Vector3 n = top ? Vector3::Up() : Vector3::Down();
        const int chart = charts.Add(capSize);
        const float y = top ? half : -half;
        const uint32_t centre = charts.Vertex(m, {0, y, 0}, n, {radius, radius}, chart);
        for (int k = 0; k <= segments; ++k) {
            const Vector3 r = ring(k);
            charts.Vertex(m, r * radius + Vector3{0, y, 0}, n,
                          {radius + radius * r.x, radius + radius * r.z}, chart);
        }
        for (int k = 0; k < segments; ++k) {
            const uint32_t a = centre + 1 + Index(static_cast<size_t>(k)), b = a + 1;
            if (top)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    charts.Finish(m, layout);
    return m;
}

Mesh MeshBuilders::Sphere(float radius, int longitudeSegments, int latitudeSegments,
                          TextureLayout layout) {
    const int lon = std::max(3, longitudeSegments);
    const int lat = std::max(2, latitudeSegments);
    Mesh m;
    Charts charts;
    // One chart from pole to pole, square: the latitude-longitude grid fills the texture
    // instead of half of it, stretched along the equator (where it is widest) by at most 2.
    const float side = kPi * std::fabs(radius) * std::sqrt(2.0f);
    const int chart = charts.Add({side, side});
    for (int j = 0; j <= lat; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(lat);
        const float phi = -0.5f * kPi + kPi * v;
        for (int i = 0; i <= lon; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(lon);
            const float theta = 2.0f * kPi * u;
            const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi),
                            std::cos(phi) * std::sin(theta)};
            charts.Vertex(m, n * radius, n, Vector2{u, v} * side, chart);
        }
    }
    const int row = lon + 1;
    for (int j = 0; j < lat; ++j)
        for (int i = 0; i < lon; ++i) {
            const uint32_t a = Index(static_cast<size_t>(j * row + i));
            const uint32_t b = a + Index(static_cast<size_t>(row)), c = b + 1, d = a + 1;
            // The triangles that would collapse onto a pole are left out.
            if (j != lat - 1) m.indices.insert(m.indices.end(), {a, b, c});
            if (j != 0) m.indices.insert(m.indices.end(), {a, c, d});
        }
    charts.Finish(m, layout);
    return m;
}

Mesh MeshBuilders::RoundedBox(Vector3 size, float radius, int cornerSegments,
                              TextureLayout layout) {
    const Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const float r =
        std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min({h.x, h.y, h.z}));
    const int segments = r > 0 ? std::clamp(cornerSegments, 1, 16) : 1;
    const Vector3 inner = h - Vector3::One() * r;
    Mesh m;
    Charts charts;
    for (const BoxFace& f : kBoxFaces) {
        const RoundedAxis us = SampleRoundedAxis(Extent(h, f.u), r, segments);
        const RoundedAxis vs = SampleRoundedAxis(Extent(h, f.v), r, segments);
        const int chart = charts.Add({us.along.back(), vs.along.back()});
        const uint32_t base = Index(m.positions.size());
        const Vector3 face = f.normal * Extent(h, f.normal);
        for (size_t j = 0; j < vs.at.size(); ++j)
            for (size_t i = 0; i < us.at.size(); ++i) {
                // The point on the sharp box, pulled onto the round about the inner box.
                const Vector3 q = face + f.u * us.at[i] + f.v * vs.at[j];
                const Vector3 core = Vector3::Max(-inner, Vector3::Min(inner, q));
                const Vector3 out = q - core;
                const Vector3 n = out.SqrMagnitude() > 1e-12f ? out.Normalized() : f.normal;
                charts.Vertex(m, r > 0 ? core + n * r : q, n, {us.along[i], vs.along[j]}, chart);
            }
        const uint32_t columns = Index(us.at.size());
        for (uint32_t j = 0; j + 1 < vs.at.size(); ++j)
            for (uint32_t i = 0; i + 1 < columns; ++i) {
                const uint32_t p00 = base + j * columns + i, p10 = p00 + 1;
                const uint32_t p01 = p00 + columns, p11 = p01 + 1;
                m.indices.insert(m.indices.end(), {p00, p01, p11, p00, p11, p10});
            }
    }
    charts.Finish(m, layout);
    return m;
}

Mesh MeshBuilders::WithoutFacesTowards(Mesh mesh, Vector3 direction) {
    const Vector3 d = direction.Normalized();
    const float within = std::cos(1.0f * kDeg2Rad);
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                      c = mesh.positions[mesh.indices[t + 2]];
        if (Vector3::Dot(Vector3::Cross(b - a, c - a).Normalized(), d) > within) continue;
        kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    mesh.indices = std::move(kept);
    return mesh;
}

std::string MeshBuilders::OutlineProblem(const std::vector<Vector2>& outline) {
    for (Vector2 p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a point is not a finite number";
    const std::vector<Vector2> p = CleanOutline(outline);
    if (p.size() < 3) return "it needs at least three distinct points off one line";
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return "its edges cross or touch";
        }
    const float extent = OutlineExtent(p);
    if (std::fabs(SignedArea(p)) <= 1e-6f * extent * extent) return "it encloses no area";
    return {};
}

Mesh MeshBuilders::Extrusion(const std::vector<Vector2>& outline, float depth,
                             TextureLayout layout) {
    if (!OutlineProblem(outline).empty() || !std::isfinite(depth)) return {};
    std::vector<Vector2> p = CleanOutline(outline);
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    const size_t n = p.size();
    const float d = std::fabs(depth), front = -0.5f * d, back = 0.5f * d;
    Mesh m;
    Charts charts;

    // Caps: the outline's bounding rectangle each.
    Vector2 mn = p[0], mx = p[0];
    for (Vector2 q : p)
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)},
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    const Vector2 capSize = mx - mn;

    // Sides: one flat face per edge, outward to the right of a counter-clockwise outline;
    // at gentle corners both faces take the average normal, so curves look round.
    std::vector<float> lengths(n);
    std::vector<Vector3> edgeNormal(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 e = p[(i + 1) % n] - p[i];
        lengths[i] = e.Magnitude();
        edgeNormal[i] = Vector3{e.y, -e.x, 0}.Normalized();
    }
    const float smoothCos = std::cos(40.0f * kDeg2Rad);
    auto cornerNormal = [&](size_t before, size_t after, bool forAfter) {
        if (Vector3::Dot(edgeNormal[before], edgeNormal[after]) >= smoothCos)
            return (edgeNormal[before] + edgeNormal[after]).Normalized();
        return forAfter ? edgeNormal[after] : edgeNormal[before];
    };
    const int runs = BestRuns(lengths, d, {capSize, capSize}, layout);
    const std::vector<int> runOf = SplitStrip(lengths, runs);
    int chart = -1, chartRun = -1;
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (runOf[i] != chartRun) {
            chartRun = runOf[i];
            float runLength = 0;
            for (size_t k = i; k < n && runOf[k] == chartRun; ++k) runLength += lengths[k];
            chart = charts.Add({runLength, d});
            along = 0;
        }
        const size_t next = (i + 1) % n;
        const Vector3 n0 = cornerNormal((i + n - 1) % n, i, true);
        const Vector3 n1 = cornerNormal(i, next, false);
        const uint32_t a0 = charts.Vertex(m, Vector3(p[i], front), n0, {along, 0}, chart);
        const uint32_t a1 =
            charts.Vertex(m, Vector3(p[next], front), n1, {along + lengths[i], 0}, chart);
        const uint32_t b0 = charts.Vertex(m, Vector3(p[i], back), n0, {along, d}, chart);
        const uint32_t b1 =
            charts.Vertex(m, Vector3(p[next], back), n1, {along + lengths[i], d}, chart);
        m.indices.insert(m.indices.end(), {a0, b1, b0, a0, a1, b1});
        along += lengths[i];
    }

    const std::vector<uint32_t> triangles = Triangulate(p);
    for (int cap = 0; cap < 2; ++cap) {
        const bool isFront = cap == 0;
        const int capChart = charts.Add(capSize);
        const uint32_t base = Index(m.positions.size());
        for (Vector2 q : p) {
            // Each cap reads the right way round from its own side.
            const Vector2 local = isFront ? q - mn : Vector2{mx.x - q.x, q.y - mn.y};
            charts.Vertex(m, Vector3(q, isFront ? front : back),
                          isFront ? Vector3::Back() : Vector3::Forward(), local, capChart);
        }
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const uint32_t a = base + triangles[t], b = base + triangles[t + 1],
                           c = base + triangles[t + 2];
            if (isFront)
                m.indices.insert(m.indices.end(), {a, c, b});
            else
                m.indices.insert(m.indices.end(), {a, b, c});
        }
    }
    charts.Finish(m, layout);
    return m;
}

}  // namespace engine
