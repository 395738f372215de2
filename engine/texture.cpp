/*
 * Edits texels in memory and tracks what the renderer still has to upload. Writes go through
 * MarkChanged, which raises the version and grows one pending rectangle until TakeChangedRect
 * hands it over and clears it.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

TexelRect TexelRect::Union(const TexelRect& o) const {
    // An empty rectangle must not pull the result towards its own origin. Joining {0, 0, 1, 1} and
    // {3, 2, 1, 1} gives {0, 0, 4, 3}.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      texels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill),
      pending_{0, 0, width_, height_} {}

Texture2D::Texture2D(int width, int height, std::vector<Color32> texels)
    : Texture2D(width, height) {
    SetPixels(texels);
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    texels_[Index(x, y)] = c;
    MarkChanged({x, y, 1, 1});
}

Color32 Texture2D::Sample(Vector2 uv) const {
    auto wrap = [](float v, int size) {
        // Floor, not truncation, keeps tiling even below 0: v = -0.25 at size 4 gives -1, which
        // wraps to 3.
        const int i = static_cast<int>(std::floor(v * static_cast<float>(size)));
        const int m = i % size;
        return m < 0 ? m + size : m;
    };
    // NaN or infinity has no valid conversion to int.
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return texels_[0];
    return texels_[Index(wrap(uv.x, width_), wrap(uv.y, height_))];
}

void Texture2D::Fill(Color32 c) {
    std::fill(texels_.begin(), texels_.end(), c);
    MarkAllChanged();
}

bool Texture2D::SetPixels(const std::vector<Color32>& texels) {
    if (texels.size() != texels_.size()) return false;
    texels_ = texels;
    MarkAllChanged();
    return true;
}

void Texture2D::MarkChanged(const TexelRect& rect) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.width),
              y1 = std::min(height_, rect.y + rect.height);
    ++version_;
    // A rectangle wholly outside adds nothing to upload, though the version has already risen.
    if (x1 <= x0 || y1 <= y0) return;
    pending_ = pending_.Union({x0, y0, x1 - x0, y1 - y0});
}

TexelRect Texture2D::TakeChangedRect() {
    TexelRect r = pending_;
    pending_ = {};
    return r;
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    auto copy = std::make_shared<Texture2D>(width_, height_, texels_);
    copy->name = name;
    return copy;
}

}  // namespace engine
