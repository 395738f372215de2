// Builders for the primitive meshes scenery is made of: plane, quad, box, cylinder, sphere,
// rounded box and extruded outline, all centred on the origin, with normals and texture
// coordinates in 0..1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/mesh.h"
#include "engine/texture.h"

namespace engine {

// How a solid shape's faces share the texture.
struct TextureLayout {
    enum Kind {
        // Every face on an area of its own, sized by the face's real size, with a gutter
        // around it: each point of the surface has texels of its own, so it can be washed.
        Atlas,
        // Every face over the whole 0..1 texture: scenery with a tiled look.
        Tiled,
    };
    Kind kind = Atlas;
    // The gutters are sized for textures at least this many texels a side: gutterTexels
    // between two faces' areas and half of it along the texture's edges. The painting kit
    // paints a one-texel ring around each area and filtering reads one texel further, so
    // three texels keep two faces apart; four leave room for rounding.
    int textureSize = 128;
    float gutterTexels = 4;
};

class MeshBuilders {
  public:
    // Horizontal plane facing +Y, width along X and depth along Z, cut into a grid.
    // u runs with +X, v with +Z.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int segmentsX = 10,
                      int segmentsZ = 10);
    // Upright quad in the XY plane facing -Z (towards a camera looking down +Z).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
    // Quad(1, 1) cut down to a convex polygon of `sides` sides (a multiple of four) around
    // what of `texture` shows there: its texels with alpha above 0 and the texel around each
    // that filtering reads too. A see-through sprite is then not shaded where it is clear.
    // Empty when nothing shows.
    static Mesh QuadAround(const Texture2D& texture, int sides = 16);
    // Box with flat faces; tiled, each face reads upright from outside.
    static Mesh Box(Vector3 size = Vector3::One(), TextureLayout layout = {});
    // Cylinder along Y with caps. Tiled, the side's u wraps once around and v runs bottom to
    // top, and each cap is a disc in the middle of the texture.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                         TextureLayout layout = {});
    // Latitude-longitude sphere. Tiled, u wraps around Y and v runs from the south to the
    // north pole; in an atlas it is cut into two halves from pole to pole.
    static Mesh Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16,
                       TextureLayout layout = {});
    // Box whose edges and corners are rounded with the given radius (at most half the
    // smallest side), each quarter round cut into 2 x cornerSegments strips. Each of the six
    // faces carries the half of every rounded edge next to it.
    static Mesh RoundedBox(Vector3 size = Vector3::One(), float radius = 0.1f,
                           int cornerSegments = 3, TextureLayout layout = {});
    // An outline in the XY plane (x right, y up, seen from -Z; either winding) pushed out
    // along Z by `depth`, centred on z = 0: caps front and back, a flat side per outline
    // edge, smooth across corners gentler than 40 degrees. Car bodies, benches, signs.
    // Gives an empty mesh for an outline OutlineProblem rejects.
    static Mesh Extrusion(const std::vector<Vector2>& outline, float depth = 1.0f,
                          TextureLayout layout = {});
    // Why an outline cannot be extruded (fewer than three distinct points, no area, edges
    // that cross, a point that is not finite), or empty when it can.
    static std::string OutlineProblem(const std::vector<Vector2>& outline);

    // The mesh without the faces that look along `direction` (within a degree): a solid that
    // stands on the ground leaves out its bottom, which no spray could ever reach.
    static Mesh WithoutFacesTowards(Mesh mesh, Vector3 direction);

    // The same, ready to hand to a MeshFilter or a MeshCollider.
    static std::shared_ptr<Mesh> Share(Mesh mesh) {
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

}  // namespace engine
