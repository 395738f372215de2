// The GPU copies of meshes and textures, keyed by the engine objects they mirror. Entries
// whose mesh or texture has been freed are dropped at the end of each frame; textures are
// refreshed by changed rectangle only (see texture_upload.h).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/desktop/gl.h"
#include "engine/mesh.h"
#include "engine/texture.h"

namespace engine::desktop {

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    Bounds bounds;  // of the positions, in the mesh's own space (for culling)
};

struct UploadStats {
    int wholeUploads = 0;
    int regionUploads = 0;
    size_t bytes = 0;
    size_t regionBytes = 0;  // of which by changed rectangle
};

class GpuCache {
  public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Null for an empty or inconsistent mesh (which then is not drawn).
    const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    // What a texture's texels hold: colours as painted (shaders sample them in linear light),
    // or numbers a shader reads as they stand (a washable surface's dirt mask).
    enum class Texels { kColour, kData };
    // The texture's GPU name, brought up to date this frame; the white texture for null.
    GLuint Texture(const std::shared_ptr<Texture2D>& texture, Texels texels = Texels::kColour);
    GLuint White() const { return white_; }
    // Sends a colour texture the GPU does not hold yet, ahead of the frame that draws it;
    // true when it did (false for one already held, which is left for that frame).
    bool Prepare(const std::shared_ptr<Texture2D>& texture);

    // Frees what no longer exists and starts a new frame's statistics.
    void EndFrame();
    const UploadStats& FrameStats() const { return lastFrame_; }
    const UploadStats& TotalStats() const { return total_; }

  private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        GpuMesh gpu;
        size_t vertexCount = 0, indexCount = 0;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        GLuint name = 0;
        int width = 0, height = 0;
        Texels texels = Texels::kColour;
        int64_t frame = -1;  // last frame it was brought up to date
    };
    void Free(MeshEntry& e);

    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    GLuint white_ = 0;
    int64_t frame_ = 0;
    UploadStats current_, lastFrame_, total_;
};

}  // namespace engine::desktop
