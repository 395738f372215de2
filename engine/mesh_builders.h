// Builders for the primitive meshes scenery is made of: plane, quad, box, cylinder and
// sphere, all centred on the origin, with normals and texture coordinates in 0..1.
#pragma once

#include <memory>

#include "engine/mesh.h"

namespace engine {

class MeshBuilders {
  public:
    // Horizontal plane facing +Y, width along X and depth along Z, cut into a grid.
    // u runs with +X, v with +Z.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int segmentsX = 10,
                      int segmentsZ = 10);
    // Upright quad in the XY plane facing -Z (towards a camera looking down +Z).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
    // Box with flat faces; every face carries the full 0..1 texture.
    static Mesh Box(Vector3 size = Vector3::One());
    // Cylinder along Y with caps. The side's u wraps once around, v runs bottom to top.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Latitude-longitude sphere; u wraps around Y, v runs from the south to the north pole.
    static Mesh Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);

    // The same, ready to hand to a MeshFilter or a MeshCollider.
    static std::shared_ptr<Mesh> Share(Mesh mesh) {
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

}  // namespace engine
