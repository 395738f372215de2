#include "engine/desktop/gpu_cache.h"

#include <vector>

#include "engine/desktop/texture_upload.h"
#include "engine/log.h"

namespace engine::desktop {
namespace {

// Colours are kept in linear light as half floats on the desktop: a software renderer then
// filters them as they stand, where from sRGB it decodes each of the four texels of every
// lookup. The browser keeps sRGB, which its GPU decodes for nothing (and a half-float
// texture's smaller copies would need an extension there).
#if defined(__EMSCRIPTEN__)
constexpr bool kLinearHalfColours = false;
#else
constexpr bool kLinearHalfColours = true;
#endif

// Sends the rectangle of the texture into the bound GL texture: the whole of it when
// `define`, in the store its kind of texels takes.
void Send(const Texture2D& texture, const TexelRect& rect, GpuCache::Texels texels, bool define) {
    if (texels == GpuCache::Texels::kColour && kLinearHalfColours) {
        const std::vector<uint16_t> half = LinearHalfTexels(texture, rect);
        if (define)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, rect.width, rect.height, 0, GL_RGBA,
                         GL_HALF_FLOAT, half.data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                            GL_HALF_FLOAT, half.data());
        return;
    }
    if (define) {
        // Colours as painted (sRGB): sampling gives linear light.
        glTexImage2D(
            GL_TEXTURE_2D, 0, texels == GpuCache::Texels::kColour ? GL_SRGB8_ALPHA8 : GL_RGBA8,
            texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Texels());
        return;
    }
    // The rectangle is read straight out of the full texel rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, texture.Texels());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

GpuCache::GpuCache() {
    const Color32 white{255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
    for (auto& [key, e] : meshes_) Free(e);
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

void GpuCache::Free(MeshEntry& e) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vertexBuffer);
    glDeleteBuffers(1, &e.gpu.indexBuffer);
    e.gpu = {};
}

const GpuMesh* GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        MeshEntry& e = it->second;
        // Meshes are built once and shared; a changed vertex or index count (or a new mesh
        // at a freed one's address) means the copy is stale.
        if (e.source.lock() == mesh && e.vertexCount == mesh->positions.size() &&
            e.indexCount == mesh->indices.size())
            return &e.gpu;
        Free(e);
        meshes_.erase(it);
    }
    if (!mesh->IsValid()) {
        Log::Warning(
            "desktop: a mesh with out-of-range indices or mismatched normals/uvs is not drawn");
        return nullptr;
    }
    std::vector<Vector3> normals = mesh->normals;
    if (normals.empty()) {
        engine::Mesh copy = *mesh;
        copy.RecalculateNormals();
        normals = std::move(copy.normals);
    }
    std::vector<float> vertices;
    vertices.reserve(mesh->positions.size() * 8);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vector3 p = mesh->positions[i], n = normals[i];
        const Vector2 uv = mesh->uvs.empty() ? Vector2{} : mesh->uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    MeshEntry e;
    e.source = mesh;
    e.vertexCount = mesh->positions.size();
    e.indexCount = mesh->indices.size();
    e.gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    e.gpu.bounds = mesh->ComputeBounds();
    glGenVertexArrays(1, &e.gpu.vao);
    glBindVertexArray(e.gpu.vao);
    glGenBuffers(1, &e.gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &e.gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    FloatAttribute(0, 3, stride, 0);                  // position
    FloatAttribute(1, 3, stride, 3 * sizeof(float));  // normal
    FloatAttribute(2, 2, stride, 6 * sizeof(float));  // uv
    glBindVertexArray(0);
    auto [pos, inserted] = meshes_.emplace(mesh.get(), std::move(e));
    return &pos->second.gpu;
}

GLuint GpuCache::Texture(const std::shared_ptr<Texture2D>& texture, Texels texels) {
    if (!texture) return white_;
    TextureEntry& e = textures_[texture.get()];
    const bool resident = e.name != 0 && e.source.lock() == texture &&
                          e.width == texture->Width() && e.height == texture->Height() &&
                          e.texels == texels;
    // Already current this frame, unless drawn into since (a glyph a later text needed).
    if (e.frame == frame_ && resident && !texture->HasPendingUpload()) return e.name;
    if (!e.name) {
        glGenTextures(1, &e.name);
        glBindTexture(GL_TEXTURE_2D, e.name);
        // No mipmaps: they would have to be rebuilt over the whole texture after every
        // brush stroke, and the performance model is to touch only what changed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glBindTexture(GL_TEXTURE_2D, e.name);
    }
    e.source = texture;
    e.frame = frame_;
    const TextureUpload plan = PlanTextureUpload(*texture, resident);
    if (plan.kind == TextureUpload::Kind::None) return e.name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const size_t bytes =
        plan.Bytes() * (texels == Texels::kColour && kLinearHalfColours ? 2 : 1);  // as stored
    if (!resident) {
        Send(*texture, plan.rect, texels, true);
        // A pattern is never painted: its smaller copies are made once, here.
        if (texture->tiling) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        }
        e.width = texture->Width();
        e.height = texture->Height();
        e.texels = texels;
        ++current_.wholeUploads;
    } else {
        Send(*texture, plan.rect, texels, false);
        if (plan.kind == TextureUpload::Kind::Whole) {
            ++current_.wholeUploads;
        } else {
            ++current_.regionUploads;
            current_.regionBytes += bytes;
        }
    }
    current_.bytes += bytes;
    return e.name;
}

bool GpuCache::Prepare(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return false;
    if (auto it = textures_.find(texture.get());
        it != textures_.end() && it->second.name != 0 && it->second.source.lock() == texture)
        return false;
    Texture(texture);
    return true;
}

void GpuCache::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Copied before the reset, so FrameStats describes the last finished frame, not the one in
    // progress.
    lastFrame_ = current_;
    total_.wholeUploads += current_.wholeUploads;
    total_.regionUploads += current_.regionUploads;
    total_.bytes += current_.bytes;
    total_.regionBytes += current_.regionBytes;
    current_ = {};
    ++frame_;
}

}  // namespace engine::desktop
