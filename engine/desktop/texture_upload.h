// What the renderer sends to the GPU for a texture in a frame: the whole texture the first
// time it is seen, then only the rectangle that changed since the last upload, or nothing.
// Free of SDL and OpenGL so the bookkeeping can be tested on its own.
#pragma once

#include <cstddef>

#include "engine/texture.h"

namespace engine::desktop {

struct TextureUpload {
    enum class Kind { None, Whole, Region };
    Kind kind = Kind::None;
    TexelRect rect;  // in texels; the whole texture for Whole

    size_t Bytes() const {
        return kind == Kind::None ? 0
                                  : static_cast<size_t>(rect.width) *
                                        static_cast<size_t>(rect.height) * sizeof(Color32);
    }
};

// `resident` says whether the GPU already holds this texture at its current size. Taking
// the changed rectangle is what marks it uploaded, so call this once per texture per frame.
inline TextureUpload PlanTextureUpload(Texture2D& texture, bool resident) {
    const TexelRect changed = texture.TakeChangedRect();
    if (!resident) return {TextureUpload::Kind::Whole, {0, 0, texture.Width(), texture.Height()}};
    if (changed.Empty()) return {};
    if (changed.width == texture.Width() && changed.height == texture.Height())
        return {TextureUpload::Kind::Whole, changed};
    return {TextureUpload::Kind::Region, changed};
}

}  // namespace engine::desktop
