// Batched 2D drawing for the UI: coloured and textured triangles in screen pixels (origin
// bottom-left, y up), drawn in submission order over the scene, one draw call per run of
// the same texture.
#pragma once

#include <memory>
#include <vector>

#include "engine/desktop/font.h"
#include "engine/desktop/gl.h"
#include "engine/desktop/ui_geometry.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine::desktop {

class GpuCache;

class UiBatch {
  public:
    explicit UiBatch(GpuCache& cache);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    bool Ready() const { return static_cast<bool>(program_); }

    void Begin(int pixelWidth, int pixelHeight);
    // A rectangle with texture coordinates uv (x, y, width, height in 0..1); no texture is white.
    void Quad(const Rect& rect, Color color, const std::shared_ptr<Texture2D>& texture = nullptr,
              const Rect& uv = {0, 0, 1, 1});
    // Any triangles (three vertices each) with one texture.
    void Triangles(const std::vector<UiVertex>& vertices,
                   const std::shared_ptr<Texture2D>& texture);
    void Text(const TextLayout& layout, Color color);
    void End();
    int LastDrawCalls() const { return drawCalls_; }

  private:
    void Use(const std::shared_ptr<Texture2D>& texture);
    void Flush();

    GpuCache& cache_;
    Program program_;  // uniforms: the screen's size, the texture
    Program plain_;    // for the white texture: the screen's size
    bool plainInUse_ = false;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<UiVertex> vertices_;
    const Texture2D* current_ = nullptr;  // null is the white texture
    GLuint currentName_ = 0;
    int drawCalls_ = 0, calls_ = 0;
};

}  // namespace engine::desktop
