/*
 * Builds five primitive shapes as vertex and index lists. Quad and Box are assembled from flat
 * rectangles by AddFace, while Plane, Cylinder and Sphere lay out vertices in rows or columns and
 * then join neighbours by index arithmetic. Those index loops rely on the exact order in which the
 * vertex loops push, so the two must change together. Positions, normals and uvs are pushed in
 * step to keep one of each per vertex, and with positive sizes the winding agrees with the stored
 * normals.
 */
#include "engine/mesh_builders.h"

#include <algorithm>

namespace engine {

namespace {

uint32_t Index(size_t i) {
    return static_cast<uint32_t>(i);
}

// One flat rectangle: u grows along `u`, v along Cross(u, normal). Both axes carry half sizes.
void AddFace(Mesh& m, Vector3 center, Vector3 normal, Vector3 u, Vector3 v) {
    // Read before the corners are pushed, so several faces can go into one mesh. The winding comes
    // from u and v alone: swapping them would turn the triangles round while the stored normal
    // stayed put.
    const uint32_t base = Index(m.positions.size());
    const Vector3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uvs[i]);
    }
    // (p00, p01, p11) and (p00, p11, p10) face along Cross(v, u) = normal.
    m.indices.insert(m.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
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
    AddFace(m, Vector3::Zero(), Vector3::Back(), Vector3::Right() * (width * 0.5f),
            Vector3::Up() * (height * 0.5f));
    return m;
}

Mesh MeshBuilders::Box(Vector3 size) {
    Mesh m;
    // Corners are repeated per face, 24 vertices in all, because a vertex can't carry three
    // different normals.
    const Vector3 h = size * 0.5f;
    // Each face's u axis is chosen so the texture reads upright from outside.
    AddFace(m, {0, 0, h.z}, Vector3::Forward(), Vector3::Left() * h.x, Vector3::Up() * h.y);
    AddFace(m, {0, 0, -h.z}, Vector3::Back(), Vector3::Right() * h.x, Vector3::Up() * h.y);
    AddFace(m, {h.x, 0, 0}, Vector3::Right(), Vector3::Forward() * h.z, Vector3::Up() * h.y);
    AddFace(m, {-h.x, 0, 0}, Vector3::Left(), Vector3::Back() * h.z, Vector3::Up() * h.y);
    AddFace(m, {0, h.y, 0}, Vector3::Up(), Vector3::Right() * h.x, Vector3::Forward() * h.z);
    AddFace(m, {0, -h.y, 0}, Vector3::Down(), Vector3::Right() * h.x, Vector3::Back() * h.z);
    return m;
}

Mesh MeshBuilders::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Mesh m;
    const float half = height * 0.5f;
    const auto ring = [&](int k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        return Vector3{std::cos(a), 0.0f, std::sin(a)};
    };
    // Side: a column of two vertices per segment edge, the seam duplicated for the texture.
    for (int k = 0; k <= segments; ++k) {
        // The last column lies where the first does but has u 1 instead of 0; without it the last
        // segment would run the texture backwards.
        const Vector3 n = ring(k);
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        m.positions.push_back(n * radius + Vector3{0, -half, 0});
        m.normals.push_back(n);
        m.uvs.push_back({u, 0});
        m.positions.push_back(n * radius + Vector3{0, half, 0});
        m.normals.push_back(n);
        m.uvs.push_back({u, 1});
    }
    for (int k = 0; k < segments; ++k) {
        // Column k holds bottom vertex 2k and top vertex 2k + 1, so a and b belong to this column,
        // d and c to the next.
        const uint32_t a = Index(static_cast<size_t>(2 * k)), b = a + 1, c = a + 3, d = a + 2;
        m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
    // Caps: a centre and a ring each, textured as a disc in the middle of the texture.
    for (int cap = 0; cap < 2; ++cap) {
        const bool top = cap == 1;
        const Vector3 n = top ? Vector3::Up() : Vector3::Down();
        // Caps can't reuse the side's vertices, whose normals point outwards. With 24 segments the
        // side takes 50 vertices, so the bottom centre is 50 and the top one 76.
        const uint32_t centre = Index(m.positions.size());
        m.positions.push_back({0, top ? half : -half, 0});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f, 0.5f});
        for (int k = 0; k <= segments; ++k) {
            const Vector3 r = ring(k);
            m.positions.push_back(r * radius + Vector3{0, top ? half : -half, 0});
            m.normals.push_back(n);
            m.uvs.push_back({0.5f + 0.5f * r.x, 0.5f + 0.5f * r.z});
        }
        for (int k = 0; k < segments; ++k) {
            // The ring turns from +X towards +Z, so (centre, b, a) faces up and (centre, a, b)
            // faces down.
            const uint32_t a = centre + 1 + Index(static_cast<size_t>(k)), b = a + 1;
            if (top)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

Mesh MeshBuilders::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    const int lon = std::max(3, longitudeSegments);
    const int lat = std::max(2, latitudeSegments);
    Mesh m;
    for (int j = 0; j <= lat; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(lat);
        const float phi = -0.5f * kPi + kPi * v;
        for (int i = 0; i <= lon; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(lon);
            const float theta = 2.0f * kPi * u;
            const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi),
                            std::cos(phi) * std::sin(theta)};
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({u, v});
        }
    }
    const int row = lon + 1;
    for (int j = 0; j < lat; ++j)
        for (int i = 0; i < lon; ++i) {
            const uint32_t a = Index(static_cast<size_t>(j * row + i));
            const uint32_t b = a + Index(static_cast<size_t>(row)), c = b + 1, d = a + 1;
            // The triangles that would collapse onto a pole are left out.
            if (j != lat - 1) m.indices.insert(m.indices.end(), {a, b, c});
            // In the bottom band a and d meet at the south pole, in the top band b and c at the
            // north. With 24 by 16 segments that leaves 2 * 24 * 15 = 720 triangles.
            if (j != 0) m.indices.insert(m.indices.end(), {a, c, d});
        }
    return m;
}

}  // namespace engine
