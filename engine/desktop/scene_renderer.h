// Draws the scene from the main camera: every active object with a MeshRenderer and a
// MeshFilter, in its material's colour and main texture, lit by the scene's Environment (sun
// with a shadow map over the play area, sky and ground light, fog), then the sky and spray.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/desktop/gl.h"
#include "engine/desktop/scene_shaders.h"
#include "engine/desktop/shadow_frame.h"
#include "engine/math.h"

namespace engine {
class Camera;
struct EnvironmentSettings;
struct Mesh;
struct SurfaceLayers;
class World;
}  // namespace engine

namespace engine::desktop {

class GpuCache;
struct GpuMesh;

// Pixel rows along the bottom and top edges of the screen that opaque UI covers whole.
struct CoveredStrips {
    int bottom = 0, top = 0;
};

class SceneRenderer {
  public:
    explicit SceneRenderer(GpuCache& cache);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    bool Ready() const { return ready_; }

    // Without an Environment in the scene, clears to the camera's background (dark grey
    // without a camera) and lights with the default sun, no sky and no fog. Nothing is drawn
    // in the strips of `covered` (the opaque UI along the top and bottom edges hides them).
    void Draw(const World& world, int pixelWidth, int pixelHeight, CoveredStrips covered = {});
    int LastDrawCount() const { return drawCount_; }
    // How often the shadow map was drawn: only when the sun, the shaded square or a caster
    // changed since the last time.
    int64_t ShadowMapRenders() const { return shadowRenders_; }

    // Texels a side of the sun's shadow map.
    static constexpr int kShadowResolution = 2048;

    // Each particle is drawn as a few droplets, so a thin emission still reads as spray; how
    // they fly and look is the particle system's own.
    int dropletsPerParticle = 3;
    // See-through things of a few vertices that look alike (the wet patches, the glints) are
    // drawn together, many to a draw: a software renderer pays for every draw.
    bool batchSmallBlended = true;

  private:
    struct DrawItem {
        Matrix4x4 model;
        const GpuMesh* mesh;
        GLuint texture;
        Color color;  // linear light
        float smoothness;
        bool receiveShadows;
        const SurfaceLayers* layers = nullptr;  // null for a plain surface
        shaders::Surface surface = shaders::Surface::kPlain;
        GLuint under = 0, dirt = 0;
        const Mesh* small = nullptr;  // a small see-through plain mesh, to draw in a batch
        float distance;  // squared, from the camera: near first for opaque, far first blended
        int order;
    };
    // A draw of the see-through pass: one item, or several items' vertices in the batch
    // buffers (indexCount > 0), drawn where the farthest of them stands in the order.
    struct BlendedDraw {
        const DrawItem* item;
        int items = 1;
        GLsizei firstIndex = 0, indexCount = 0;
    };
    struct Caster {
        Matrix4x4 model;
        const GpuMesh* mesh;
        Bounds bounds;  // in the world
    };

    // The parts of setting up: false when the driver refuses a shader.
    bool BuildPrograms();
    void CreateShadowMap();
    void CreateParticleBuffer();
    void CreateBatchBuffers();
    void Collect(const World& world, const Camera& camera, const EnvironmentSettings& look,
                 const Matrix4x4& viewProjection, bool shadows);
    // The see-through pass's draws, with the batches' vertices uploaded.
    void BatchBlended();
    // Brings the shadow map up to date; false when there is none to use this frame.
    bool UpdateShadowMap(const EnvironmentSettings& look, Vector3 eye);
    // Into a program that draws in the atmosphere (lit surfaces, the sky).
    static void SetAtmosphere(const Program& program, const EnvironmentSettings& look, Vector3 eye);
    // The lit program for the item's kind of surface, in use and with the item's layers set.
    const Program& UseLit(const DrawItem& item);
    // Into every kind of the lit program, once a frame (or pass).
    template <typename Set>
    void ForEachLit(Set set) const;
    // One item in its lit program, or a batch of see-through ones.
    void DrawLit(const DrawItem& item, bool shadows);
    void DrawBatch(const BlendedDraw& batch, bool shadows);
    void DrawSky(const Camera& camera, const EnvironmentSettings& look);
    void DrawParticles(const World& world, const Matrix4x4& viewProjection, Vector3 right,
                       Vector3 up);

    GpuCache& cache_;
    bool ready_ = false;
    // Uniforms by the enums of scene_shaders.h.
    std::array<Program, static_cast<size_t>(shaders::Surface::kCount)> lit_;  // by Surface
    Program sky_, depth_, particles_;
    GLuint emptyVao_ = 0;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    ShadowFrame shadowFrame_;
    Vector3 shadowAround_;  // where the shaded square was last centred (world)
    bool shadowAroundSet_ = false;
    uint64_t shadowKey_ = 0;  // what the shadow map was last drawn from
    int64_t shadowRenders_ = 0;
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    std::vector<float> particleVertices_;
    GLuint batchVao_ = 0, batchVertexBuffer_ = 0, batchIndexBuffer_ = 0;
    std::vector<float> batchVertices_;
    std::vector<uint32_t> batchIndices_;
    std::vector<BlendedDraw> blendedDraws_;
    std::vector<char> batched_;  // by blended item: already in a batch
    // Kept between frames: no allocation per frame.
    std::vector<DrawItem> opaque_, blended_;
    std::vector<Caster> casters_;
    int drawCount_ = 0;
    const Program* litInUse_ = nullptr;  // the lit program last used; null after another
};

}  // namespace engine::desktop
