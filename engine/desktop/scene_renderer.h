// Draws the scene from the main camera: every active object with a MeshRenderer and a
// MeshFilter, in its material's main colour and main texture, under one directional light.
#pragma once

#include <vector>
#include "engine/desktop/gl.h"

#include "engine/math.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::desktop {

class GpuCache;
struct GpuMesh;

class SceneRenderer {
  public:
    explicit SceneRenderer(GpuCache& cache);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    bool Ready() const { return program_ != 0; }

    // Clears to the camera's background (dark grey without a camera) and draws.
    void Draw(const World& world, int pixelWidth, int pixelHeight);
    int LastDrawCount() const { return drawCount_; }

    // The light shines along this direction (towards the ground, from behind the left shoulder).
    Vector3 lightDirection = Vector3{0.35f, -1.0f, 0.55f}.Normalized();
    Color ambient{0.45f, 0.45f, 0.48f, 1};
    Color diffuse{0.65f, 0.63f, 0.6f, 1};

    // Each particle is drawn as a few droplets, so a thin emission still reads as spray; how
    // they fly and look is the particle system's own.
    int dropletsPerParticle = 3;

  private:
    struct DrawItem {
        Matrix4x4 model;
        const GpuMesh* mesh;
        GLuint texture;
        Color color;
        float distance;  // from the camera, for sorting see-through items back to front
        int order;
    };
    void DrawParticles(const World& world, const Matrix4x4& viewProjection, Vector3 right,
                       Vector3 up);

    GpuCache& cache_;
    GLuint particleProgram_ = 0, particleVao_ = 0, particleBuffer_ = 0;
    GLint uParticleViewProjection_ = -1;
    std::vector<float> particleVertices_;
    std::vector<DrawItem> opaque_, blended_;  // kept between frames: no allocation per frame
    GLuint program_ = 0;
    GLint uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uTexture_ = -1,
          uLightDirection_ = -1, uAmbient_ = -1, uDiffuse_ = -1;
    int drawCount_ = 0;
};

}  // namespace engine::desktop
