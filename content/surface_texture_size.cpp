#include "content/surface_texture_size.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

// Over the mapped triangles: their world area, their share of the texture, and how long a
// step along u and along v is in metres (weighted by area).
struct UvSpan {
    double area = 0, uvArea = 0, alongU = 0, alongV = 0;
};

UvSpan MeasureUv(const engine::Mesh& mesh, const engine::Matrix4x4& localToWorld) {
    UvSpan m;
    if (mesh.uvs.size() != mesh.positions.size()) return m;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
            continue;
        const Vector3 p0 = localToWorld.MultiplyPoint3x4(mesh.positions[a]);
        const Vector3 e1 = localToWorld.MultiplyPoint3x4(mesh.positions[b]) - p0;
        const Vector3 e2 = localToWorld.MultiplyPoint3x4(mesh.positions[c]) - p0;
        const Vector2 d1 = mesh.uvs[b] - mesh.uvs[a], d2 = mesh.uvs[c] - mesh.uvs[a];
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;  // no texels of its own
        const double worldArea = 0.5 * Vector3::Cross(e1, e2).Magnitude();
        m.area += worldArea;
        m.uvArea += 0.5 * std::fabs(det);
        m.alongU += worldArea * ((e1 * d2.y - e2 * d1.y) / det).Magnitude();
        m.alongV += worldArea * ((e2 * d1.x - e1 * d2.x) / det).Magnitude();
    }
    return m;
}

}  // namespace

Vector2 SurfaceMetresPerUv(const engine::Mesh& mesh, const engine::Matrix4x4& localToWorld) {
    const UvSpan m = MeasureUv(mesh, localToWorld);
    if (m.area <= 0) return {1, 1};
    return {static_cast<float>(m.alongU / m.area), static_cast<float>(m.alongV / m.area)};
}

engine::Vector2Int SurfaceTextureSize(const engine::Mesh& mesh,
                                      const engine::Matrix4x4& localToWorld, bool square) {
    const UvSpan m = MeasureUv(mesh, localToWorld);
    const double area = m.area, uvArea = m.uvArea, alongU = m.alongU, alongV = m.alongV;
    if (area <= 0 || uvArea <= 0) return {kSurfaceTextureMinSide, kSurfaceTextureMinSide};
    // All the texture's texels, so those inside the area come to the density's share.
    const double texels = area * kSurfaceTexelsPerMetre * kSurfaceTexelsPerMetre / uvArea;
    // As long across as down on the surface: a 4 x 1 m quad gets four times the columns.
    const double aspect = square ? 1.0 : std::clamp(alongU / alongV, 1.0 / 8, 8.0);
    double w = std::sqrt(texels * aspect), h = std::sqrt(texels / aspect);
    // Too large a side shrinks both (the look keeps its proportions); too small grows alone.
    const double over = std::max(w, h) / kSurfaceTextureMaxSide;
    if (over > 1) w /= over, h /= over;
    auto side = [](double v) {
        return static_cast<int>(std::clamp(std::lround(v),
                                           static_cast<long>(kSurfaceTextureMinSide),
                                           static_cast<long>(kSurfaceTextureMaxSide)));
    };
    return {side(w), side(h)};
}

}  // namespace content
