// RGBA8 textures kept on the CPU: flat texel rows (row 0 is v = 0) plus the rectangle that
// changed since the renderer last uploaded, so only that part goes to the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// A rectangle of texels; empty when width or height is 0.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both.
    TexelRect Union(const TexelRect& o) const;
    bool operator==(const TexelRect&) const = default;
};

class Texture2D {
  public:
    // A texture of the given size filled with one colour; sizes below 1 become 1.
    Texture2D(int width, int height, Color32 fill = {255, 255, 255, 255});
    // From rows of texels; a count that does not match the size leaves the texture white.
    Texture2D(int width, int height, std::vector<Color32> texels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t TexelCount() const { return texels_.size(); }
    std::string name;
    // A pattern repeated across surfaces and never painted (a material's bricks, a dirt's
    // grain): the renderer keeps smaller copies of it too, so it stays calm far away.
    bool tiling = false;

    const Color32* Texels() const { return texels_.data(); }
    // Raw access for the painting code; whoever writes must call MarkChanged.
    Color32* MutableTexels() { return texels_.data(); }

    Color32 GetPixel(int x, int y) const { return texels_[Index(x, y)]; }
    void SetPixel(int x, int y, Color32 c);
    // Nearest texel at texture coordinates, wrapping (tiling) outside 0..1.
    Color32 Sample(Vector2 uv) const;
    void Fill(Color32 c);
    // Replaces every texel; the count must match the size (otherwise nothing changes).
    bool SetPixels(const std::vector<Color32>& texels);

    // Every change bumps the version, so observers can tell whether anything moved.
    uint64_t Version() const { return version_; }
    void MarkChanged(const TexelRect& rect);
    void MarkAllChanged() { MarkChanged({0, 0, width_, height_}); }
    bool HasPendingUpload() const { return !pending_.Empty(); }
    // The renderer takes what changed since it last asked and uploads that part.
    TexelRect TakeChangedRect();

    std::shared_ptr<Texture2D> Clone() const;

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Color32> texels_;
    TexelRect pending_;
    uint64_t version_ = 1;
};

}  // namespace engine
