/*
 * Draws one frame of a world with OpenGL: the sun's shadow map, then opaque surfaces, the sky,
 * see-through surfaces and particles, in that order. Collect walks the world's mesh renderers and
 * fills three lists, opaque, blended and shadow casters, which the later steps of the same frame
 * consume. UpdateShadowMap prunes the casters and redraws the depth map when its contents would
 * differ; BatchBlended turns the blended list into draws that point back into it, so that list
 * must stay untouched until they are done. The lit programs share a note of which one is in use,
 * which has to be reset whenever other code switches programs. A current GL context is needed from
 * construction to destruction.
 */
#include "engine/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/desktop/scene_shaders.h"
#include "engine/environment.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine::desktop {
namespace {

// 3 + 4 + 2 floats; the attribute offsets in CreateParticleBuffer and the values DrawParticles
// appends must keep to the same layout.
constexpr int kParticleFloats = 9;  // position, colour, corner
// 3 + 3 + 2 + 1 floats. BatchBlended also divides by this to find how many vertices are already
// packed.
constexpr int kBatchFloats = 9;     // world position and normal, uv, opacity
// See-through meshes of at most this many vertices are drawn in batches (quads, mostly).
constexpr size_t kBatchVertices = 64;
// DrawSky passes the cosine of this angle, about 0.99974.
constexpr float kSunDiscDegrees = 1.3f;
// Shadow lookups are lifted this many shadow-map texels off the surface along its normal.
constexpr float kNormalOffsetTexels = 1.5f;
// Where (as a share of the half square) shadows start to fade out towards its edge.
constexpr float kShadowFadeStart = 0.85f;

// The sRGB decode: 0.5 becomes about 0.214. Negative input takes the straight part, so the power
// is not given a negative base.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Alpha is not a light level and is dropped here; callers that need it carry it beside the result.
Vector3 Linear(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

// Writes to whichever program is in use, so the one the location came from has to be current.
void SetVector(GLint location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// Whether the lit surface about to be drawn is darkened by the sun's shadows, fully.
void SetShadow(const Program& p, bool on) {
    // The last value is one over the width of the fade, 1 / 0.15 or about 6.67: a share of 0.85
    // less the start gives 0, and a share of 1 gives 0.15 * 6.67 = 1.
    glUniform3f(p[shaders::lit::kShadow], on ? 1.0f : 0.0f, kShadowFadeStart,
                1.0f / (1.0f - kShadowFadeStart));
}

// A fixed pseudo-random value in -1..1 for a droplet and a salt.
float Jitter(uint32_t droplet, uint32_t salt) {
    // Multiplication binds tighter than the exclusive or, so droplet and salt are each scaled by
    // their own constant before they mix. Unsigned overflow wraps, which the hash relies on.
    uint32_t h = droplet * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits run from 0 to 65535; divided by 32767.5 that is 0..2, and so -1..1 with both
    // ends reachable.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// The upper 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // Reading the inverse at (c, r) while writing column c, row r does the transposing. Lengths
    // are not restored: under a uniform scale of 2 a unit normal comes out 0.5 long.
    const Matrix4x4 inv = model.Inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

// The six planes of a view-projection's clip volume, each facing inwards.
struct Frustum {
    // xyz is the plane's normal and w its offset; a point is on the inner side when the dot
    // product plus w is at least 0. They are not scaled to unit length, which Sees does not need
    // because both sides of its comparison scale alike.
    Vector4 planes[6];

    explicit Frustum(const Matrix4x4& m) {
        // With column vectors, row r of the matrix dotted with a point gives clip coordinate r.
        auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
        const Vector4 w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            // A point is inside when -w <= x <= w in clip space, and likewise for y and z. The
            // lower bound rewrites to w + x >= 0 and the upper to w - x >= 0, which gives two
            // planes per axis.
            planes[axis * 2] = w + row(axis);
            planes[axis * 2 + 1] = w - row(axis);
        }
    }
    // Errs towards drawing: a box is refused when it lies wholly behind one plane, so one just
    // outside a corner of the view can still pass.
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            // How far the box extends along the plane's normal. For a normal of (1, 0, 0) and
            // extents of (2, 1, 1) it is 2, so a centre 3 behind the plane is out and one 1 behind
            // still shows.
            const float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y +
                                std::fabs(p.z) * b.extents.z;
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -reach) return false;
        }
        return true;
    }
};

// FNV-1a over raw bytes: what the shadow map was drawn from, to tell when it is stale.
uint64_t Hash(uint64_t h, const void* data, size_t bytes) {
    // The running value comes in as `h`, so calls chain into one key, and the order of the calls
    // counts.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

// The look of a scene without an Environment: the default sun and sky light, no sky drawn
// and no fog.
EnvironmentSettings PlainLook() {
    EnvironmentSettings look;
    // This also lifts Collect's distance limit, which exists for things the fog has swallowed.
    look.fog = false;
    return look;
}

}  // namespace

// GpuCache cannot be copied, so a reference is kept and the cache must outlive the renderer. When
// a program fails to build, no buffers are made and Draw does nothing but clear the screen.
SceneRenderer::SceneRenderer(GpuCache& cache) : cache_(cache) {
    ready_ = BuildPrograms();
    if (!ready_) return;  // the loop reports that the shaders do not build
    // The sky is drawn without vertex attributes, but the core profile still demands a bound
    // vertex array for any draw.
    glGenVertexArrays(1, &emptyVao_);
    CreateShadowMap();
    CreateParticleBuffer();
    CreateBatchBuffers();
}

SceneRenderer::~SceneRenderer() {
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    // The loop variable is a copy of the name, which is enough here: the members are not used
    // again.
    for (GLuint buffer : {particleBuffer_, batchVertexBuffer_, batchIndexBuffer_})
        if (buffer) glDeleteBuffers(1, &buffer);
    for (GLuint vao : {particleVao_, batchVao_, emptyVao_})
        if (vao) glDeleteVertexArrays(1, &vao);
}

bool SceneRenderer::BuildPrograms() {
    namespace sh = shaders;
    // The colour functions go into fragment shaders alone: they read gl_FragCoord, which a vertex
    // shader does not have. Vertex shaders get the atmosphere text without them.
    const std::string atmosphere = std::string(kSrgbGlsl) + sh::kAtmosphere;
    const std::string litBody = std::string(sh::kLayeredSurface) + sh::kLitFragment;
    bool built = true;
    // One program per kind of surface. UseLit and DrawBatch index this array with the
    // shaders::Surface value, so the defines must stand in the order of that enum.
    for (size_t kind = 0; kind < lit_.size(); ++kind) {
        const std::string kindOf = sh::kSurfaceDefines[kind];
        lit_[kind] = Program("scene", kindOf + sh::kAtmosphere + sh::kLitVertex,
                             kindOf + atmosphere + litBody, sh::Uniforms(sh::lit::kNames, true));
        // Building goes on after a failure, so one run logs the driver's message for each program
        // that does not build.
        built = built && lit_[kind];
    }
    // The shader's grid takes its size from the C++ constants. The newlines are needed because a
    // #define runs to the end of its line.
    const std::string grid =
        Str("#define SKY_COLUMNS ", sh::kSkyColumns, "\n#define SKY_ROWS ", sh::kSkyRows, "\n");
    sky_ = Program("sky", grid + sh::kAtmosphere + sh::kSkyVertex, atmosphere + sh::kSkyFragment,
                   sh::Uniforms(sh::sky::kNames, true));
    // Built with false, like the particles: neither is handed to SetAtmosphere, as the lit
    // programs and the sky are.
    depth_ = Program("shadow", sh::kDepthVertex, sh::kDepthFragment,
                     sh::Uniforms(sh::depth::kNames, false));
    particles_ = Program("particles", sh::kParticleVertex, sh::kParticleFragment,
                         sh::Uniforms(sh::particles::kNames, false));
    return built && sky_ && depth_ && particles_;
}

void SceneRenderer::CreateShadowMap() {
    // The sun's shadow map: depth only, compared in the lookup (bilinear: four compares
    // blended by the sampler itself, in one lookup).
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // A null pointer reserves the storage without filling it; UpdateShadowMap clears it before the
    // first drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowResolution, kShadowResolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A lookup past the border repeats the edge's depth instead of wrapping round to the opposite
    // side of the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The sampler then returns the outcome of comparing the lookup's reference depth with the
    // stored one: 1 where the reference is no farther than what the sun saw, 0 behind it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so drawing and reading colour are both switched
    // off; desktop OpenGL 3.3 would otherwise call it incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("desktop: the driver cannot draw the shadow map; the sun casts no shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        // Zero is the mark UpdateShadowMap tests first: it then returns false each frame and
        // surfaces are lit without shadows.
        shadowFramebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::CreateParticleBuffer() {
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleBuffer_);
    // FloatAttribute records the array buffer bound at that moment in the vertex array, so this
    // has to come first. The contents follow each frame under the same buffer name.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = kParticleFloats * sizeof(float);
    FloatAttribute(0, 3, stride, 0);                  // position
    FloatAttribute(1, 4, stride, 3 * sizeof(float));  // colour
    FloatAttribute(2, 2, stride, 7 * sizeof(float));  // corner
    glBindVertexArray(0);
}

void SceneRenderer::CreateBatchBuffers() {
    glGenVertexArrays(1, &batchVao_);
    glBindVertexArray(batchVao_);
    glGenBuffers(1, &batchVertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
    glGenBuffers(1, &batchIndexBuffer_);
    // The element buffer binding belongs to the vertex array, so it is made while batchVao_ is
    // bound and comes back whenever that is bound again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndexBuffer_);
    const GLsizei stride = kBatchFloats * sizeof(float);
    // Locations 0 to 2 mean the same as in the meshes GpuCache uploads, which lets batched and
    // single draws share the lit shader's inputs; the opacity is added at 3.
    FloatAttribute(0, 3, stride, 0);                  // position
    FloatAttribute(1, 3, stride, 3 * sizeof(float));  // normal
    FloatAttribute(2, 2, stride, 6 * sizeof(float));  // uv
    FloatAttribute(3, 1, stride, 8 * sizeof(float));  // opacity
    glBindVertexArray(0);
}

// Fills the three lists anew and uploads what the cache lacks on the way. The items hold plain
// pointers to cached meshes, materials' layers and meshes, so they are good for this frame and
// must not be used after GpuCache::EndFrame, which may free the copies.
void SceneRenderer::Collect(const World& world, const Camera& camera,
                            const EnvironmentSettings& look, const Matrix4x4& viewProjection,
                            bool shadows) {
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    const Frustum frustum(viewProjection);
    const Vector3 eye = camera.GetTransform().Position();
    // Beyond the end of the fog a thing has the sky's colour: it need not be drawn.
    const float farthest =
        look.fog ? look.fogEnd * look.fogEnd : std::numeric_limits<float>::infinity();
    world.ForEachComponentOfType<MeshRenderer>(false, [&](MeshRenderer* renderer) {
        Object& object = renderer->GetObject();
        // The mask keeps the shift within 0..31, so layer 33 is tested as layer 1. A layer the
        // camera leaves out casts no shadow either.
        if ((camera.cullingMask & (1 << (object.Layer() & 31))) == 0) return true;
        auto* filter = object.GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) return true;
        // Asked for before culling because the bounds come with the GPU copy; a mesh is therefore
        // uploaded when first met, even out of view.
        const GpuMesh* mesh = cache_.Mesh(filter->mesh);
        if (!mesh) return true;
        const Material* material = renderer->sharedMaterial.get();
        const Matrix4x4 model = object.GetTransform().LocalToWorldMatrix();
        const Bounds bounds = TransformBounds(model, mesh->bounds);
        const Color color = material ? material->color : Color::White();
        // An alpha of 254/255, about 0.996, already counts as see-through.
        const bool blended = color.a < 0.999f;
        // Casters are gathered before the view test: something behind the camera or beyond the fog
        // can still throw its shadow into view.
        if (shadows && !blended && renderer->castShadows) casters_.push_back({model, mesh, bounds});
        // Both distances are squared, which spares a square root.
        if (!frustum.Sees(bounds) || bounds.SqrDistance(eye) > farthest) return true;
        const Vector3 linear = Linear(color);
        DrawItem item;
        item.model = model;
        item.mesh = mesh;
        item.color = {linear.x, linear.y, linear.z, color.a};
        item.smoothness = material ? std::clamp(material->smoothness, 0.0f, 1.0f) : 0.5f;
        item.layers = material ? material->layers.get() : nullptr;
        if (item.layers) {
            // A surface whose dirt has an opacity of 0 is drawn by the cheaper-named kind, with no
            // dirt mask: its main texture is then uploaded as colours.
            item.surface = item.layers->opacity > 0 ? shaders::Surface::kWashable
                                                    : shaders::Surface::kMaterial;
            item.under = cache_.Texture(item.layers->under);
            item.dirt = cache_.Texture(item.layers->dirt);
        }
        // Under painted dirt the main texture is the dirt's mask: only its alpha is read.
        item.texture =
            cache_.Texture(material ? material->MainTexture() : nullptr,
                           item.surface == shaders::Surface::kWashable ? GpuCache::Texels::kData
                                                                       : GpuCache::Texels::kColour);
        item.receiveShadows = renderer->receiveShadows;
        // Batching reads normals and uvs from the mesh itself, where the cache can make up missing
        // ones for its own copy, so meshes without them are drawn singly. Layered surfaces stay
        // out because the batch program's draw sets none of their uniforms.
        if (blended && batchSmallBlended && !item.layers &&
            filter->mesh->VertexCount() <= kBatchVertices && !filter->mesh->normals.empty() &&
            !filter->mesh->uvs.empty())
            item.small = filter->mesh.get();
        // Opaque things by their middle: the ground and the walls around the player (near by
        // their nearest point) come after what stands on and before them, which hides them.
        item.distance = blended ? (object.GetTransform().Position() - eye).SqrMagnitude()
                                : (bounds.center - eye).SqrMagnitude();
        item.order = renderer->layerOrder;
        (blended ? blended_ : opaque_).push_back(item);
        return true;
    });
    // Near to far: what is in front hides the rest before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Lower layer orders first, and within one order far to near, so nearer surfaces blend over
    // farther ones: (order 0, distance 4), (0, 9), (1, 25) becomes 9, 4, 25. Being stable, it
    // keeps equal items in the order collected, so they do not swap places from one sort to the
    // next.
    std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
}

// Packs small blended meshes that look alike into one vertex and one index list, moved into world
// space on the CPU because one draw call has one model matrix. The draws it makes point into
// blended_, which must not change until they are done.
void SceneRenderer::BatchBlended() {
    blendedDraws_.clear();
    batchVertices_.clear();
    batchIndices_.clear();
    batched_.assign(blended_.size(), 0);
    // Alike but for where they stand and how opaque they are.
    auto sameLook = [](const DrawItem& a, const DrawItem& b) {
        // Opacity is left out of the comparison since it travels with each vertex.
        return a.texture == b.texture && a.smoothness == b.smoothness && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b &&
               a.receiveShadows == b.receiveShadows && a.order == b.order;
    };
    for (size_t i = 0; i < blended_.size(); ++i) {
        if (batched_[i]) continue;
        const DrawItem& first = blended_[i];
        if (!first.small) {
            // Leaves the index count at 0, the sign by which Draw picks DrawLit over DrawBatch.
            blendedDraws_.push_back({&first});
            continue;
        }
        BlendedDraw draw{&first, 0, static_cast<GLsizei>(batchIndices_.size())};
        // Those that look alike join the farthest of them, keeping their order among
        // themselves.
        for (size_t j = i; j < blended_.size(); ++j) {
            // The scan starts at i, so the first item is packed by the same code as its followers.
            // Sorted items A, B, A with A batchable come out as one draw of both As, then B.
            const DrawItem& item = blended_[j];
            if (batched_[j] || !item.small || !sameLook(first, item)) continue;
            batched_[j] = 1;
            ++draw.items;
            float normal[9];
            NormalMatrix(item.model, normal);
            const Mesh& mesh = *item.small;
            // A mesh's indices count from its own first vertex and have to be shifted. After one
            // quad the list holds 36 floats, 36 / 9 = 4 vertices, so the next quad's index 2
            // becomes 6.
            const auto base = static_cast<uint32_t>(batchVertices_.size() / kBatchFloats);
            for (size_t v = 0; v < mesh.positions.size(); ++v) {
                const Vector3 p = item.model.MultiplyPoint3x4(mesh.positions[v]);
                const Vector3 m = mesh.normals[v];
                // The matrix is stored by columns, hence the steps of 3 along each row.
                const Vector3 n{normal[0] * m.x + normal[3] * m.y + normal[6] * m.z,
                                normal[1] * m.x + normal[4] * m.y + normal[7] * m.z,
                                normal[2] * m.x + normal[5] * m.y + normal[8] * m.z};
                const Vector2 uv = mesh.uvs[v];
                batchVertices_.insert(batchVertices_.end(),
                                      {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, item.color.a});
            }
            for (uint32_t index : mesh.indices) batchIndices_.push_back(base + index);
        }
        // Above 0 for a batch, because the cache returns null for a mesh without indices and
        // Collect then skips it.
        draw.indexCount = static_cast<GLsizei>(batchIndices_.size()) - draw.firstIndex;
        blendedDraws_.push_back(draw);
    }
    // Single draws may still be listed; they use the cache's buffers and need no upload.
    if (batchIndices_.empty()) return;
    // Once a frame, before any of them is drawn: the buffers are not rewritten under a draw
    // that is still waiting.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(float)),
                 batchVertices_.data(), GL_STREAM_DRAW);
    // No bind is needed here: binding batchVao_ brought its element buffer along, which it does
    // not do for the array buffer above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
                 batchIndices_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Returns whether there is a map to read shadows from. It removes casters that cannot matter from
// casters_, and a redraw leaves its own viewport and culling state behind, which Draw sets again
// afterwards.
bool SceneRenderer::UpdateShadowMap(const EnvironmentSettings& look, Vector3 eye) {
    if (!shadowFramebuffer_) return false;
    const Vector3 direction = look.SunDirection();
    const float half = std::clamp(look.shadowDistance, 1.0f, 500.0f);
    // The square follows the player in steps, re-centred once they have walked a quarter of
    // the way to its edge: the map is drawn again only then or when something moves.
    const Vector3 drift = eye - shadowAround_;
    // Ground distance and height are tested apart. With a half size of 40 the square stays put
    // until the eye is more than 10 units away in either.
    if (!shadowAroundSet_ || Vector3{drift.x, 0, drift.z}.Magnitude() > half * 0.25f ||
        std::fabs(drift.y) > half * 0.25f) {
        shadowAround_ = eye;
        shadowAroundSet_ = true;
    }
    const Matrix4x4 toLight = WorldToLight(direction);
    const Vector3 around = toLight.MultiplyPoint3x4(shadowAround_);
    // An inside-out range, so the first caster kept sets both ends.
    float nearest = std::numeric_limits<float>::infinity();
    float farthest = -nearest;
    std::erase_if(casters_, [&](const Caster& c) {
        // The radius of the sphere around the box, which holds however the light is turned.
        const float radius = c.bounds.extents.Magnitude();
        const Vector3 p = toLight.MultiplyPoint3x4(c.bounds.center);
        // Depth is not tested: a caster far towards the sun still shades the square. Those dropped
        // here also stay out of the key, so their movement does not cause a redraw.
        if (std::fabs(p.x - around.x) > half + radius || std::fabs(p.y - around.y) > half + radius)
            return true;
        nearest = std::min(nearest, p.z - radius);
        farthest = std::max(farthest, p.z + radius);
        return false;
    });
    // With nothing to cast, the range would still be infinite and could not be fitted.
    if (casters_.empty()) {
        nearest = around.z - half;
        farthest = around.z + half;
    }
    // The extra unit at both ends keeps casters at the limits from being clipped.
    const ShadowFrame frame = FitShadowFrame(direction, shadowAround_, half, kShadowResolution,
                                             nearest - 1.0f, farthest + 1.0f);
    // The key covers the square's placement as well as the casters, so re-centring or a turn of
    // the sun redraws the map too.
    uint64_t key =
        Hash(0xCBF29CE484222325ull, frame.viewProjection.m, sizeof frame.viewProjection.m);
    for (const Caster& c : casters_) {
        // What goes in is the address of the GPU copy, not its vertices, which keeps the check
        // cheap.
        key = Hash(key, &c.mesh, sizeof c.mesh);
        key = Hash(key, c.model.m, sizeof c.model.m);
    }
    shadowFrame_ = frame;
    // The count guards the first call, when the stored key does not yet belong to a drawn map.
    if (key == shadowKey_ && shadowRenders_ > 0) return true;
    shadowKey_ = key;
    ++shadowRenders_;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowResolution, kShadowResolution);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Single-sided quads (walls, signs) cast from both sides.
    glDisable(GL_CULL_FACE);
    // Pushed back by the slope too, so surfaces do not shadow themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A face square to the sun gets the constant part alone; the more it tilts away, the more the
    // slope's factor adds.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    for (const Caster& c : casters_) {
        // Applied right to left: from the mesh to the world, then into the light's clip space.
        const Matrix4x4 lightModel = frame.viewProjection * c.model;
        glUniformMatrix4fv(depth_[shaders::depth::kLightModel], 1, GL_FALSE, lightModel.m);
        glBindVertexArray(c.mesh->vao);
        glDrawElements(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Left on, it would shift the depths of the surfaces drawn to the screen next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// The program must be in use and built with the atmosphere's uniforms. Colours are decoded to
// linear light here, once, before they are scaled or averaged.
void SceneRenderer::SetAtmosphere(const Program& p, const EnvironmentSettings& look, Vector3 eye) {
    namespace a = shaders::atmosphere;
    SetVector(p[a::kSunDirection], look.SunDirection());
    SetVector(p[a::kSunColor], Linear(look.sunColor) * std::max(look.sunIntensity, 0.0f));
    SetVector(p[a::kSkyTop], Linear(look.skyTop));
    SetVector(p[a::kSkyHorizon], Linear(look.skyHorizon));
    SetVector(p[a::kGround], Linear(look.ground));
    // The sky's light (the dome's average) from above, the ground's from below.
    const float ambient = std::max(look.ambientIntensity, 0.0f);
    const Vector3 sky = (Linear(look.skyTop) + Linear(look.skyHorizon)) * 0.5f;
    const Vector3 ground = Linear(look.ground);
    // Level plus slope gives the sky's light and level minus slope the ground's. With sky 0.6,
    // ground 0.2 and an intensity of 1, the level is 0.4 and the slope 0.2: 0.6 from above, 0.2
    // from below.
    SetVector(p[a::kAmbientLevel], (sky + ground) * (0.5f * ambient));
    SetVector(p[a::kAmbientSlope], (sky - ground) * (0.5f * ambient));
    SetVector(p[a::kEye], eye);
    const float start = std::max(look.fogStart, 0.0f);
    // The fog's length is sent as its reciprocal: from 20 to 70 it is 1 / 50 = 0.02. The floor of
    // 0.01 avoids dividing by zero when the end is not beyond the start.
    glUniform3f(p[a::kFog], start, 1.0f / std::max(look.fogEnd - start, 0.01f),
                look.fog ? 1.0f : 0.0f);
}

void SceneRenderer::DrawSky(const Camera& camera, const EnvironmentSettings& look) {
    const Transform& t = camera.GetTransform();
    sky_.Use();
    SetAtmosphere(sky_, look, t.Position());
    float halfHeight = 0, halfWidth = 0;  // an orthographic view looks one way everywhere
    if (!camera.orthographic) {
        // Half the view's height at distance 1: a field of 60 degrees gives tan 30 = 0.577, and at
        // 16:9 a half width of about 1.026.
        halfHeight = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
        halfWidth = halfHeight * camera.Aspect();
    }
    namespace u = shaders::sky;
    // Forward plus x times right plus y times up, for x and y in -1..1, spans the directions the
    // camera sees.
    SetVector(sky_[u::kViewForward], t.Forward());
    SetVector(sky_[u::kViewRight], t.Right() * halfWidth);
    SetVector(sky_[u::kViewUp], t.Up() * halfHeight);
    glUniform1f(sky_[u::kGroundHeight], look.groundHeight);
    glUniform1f(sky_[u::kSunDisc], std::cos(kSunDiscDegrees * kDeg2Rad));
    // Keeps the opaque surfaces' depths as they are for what is drawn later. Culling is switched
    // off below and stays off, so the caller turns it back on.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyVertexCount);
    glDepthMask(GL_TRUE);
}

// Keeps no particles between frames: each one's place, size and fade follow from the clock and its
// number. `right` and `up` are the camera's axes, so the quads face it.
void SceneRenderer::DrawParticles(const World& world, const Matrix4x4& viewProjection,
                                  Vector3 right, Vector3 up) {
    particleVertices_.clear();
    const float now = Time::time();
    world.ForEachComponentOfType<ParticleSystem>(false, [&](ParticleSystem* p) {
        const int count = p->ParticleCount();
        // Written as a negation so that a NaN lifetime is skipped along with 0 and below; `gap`
        // and `life` depend on it.
        if (count <= 0 || !(p->startLifetime > 0)) return true;
        const Transform& t = p->GetTransform();
        const Vector3 origin = t.Position(), forward = t.Forward(), side = t.Right(), lift = t.Up();
        // Droplet k is born every `gap` seconds; the live ones are the latest `count`.
        const float gap = p->startLifetime / static_cast<float>(count);
        // The number of the latest birth. With a lifetime of 2 and 4 particles the gap is 0.5; at
        // time 3.2 this is floor(6.4) = 6, the phase is 0.2, and the ages are 0.2, 0.7, 1.2 and
        // 1.7.
        const double born = std::floor(static_cast<double>(now) / gap);
        const float phase = now - static_cast<float>(born * gap);
        for (int i = 0; i < count; ++i) {
            // A particle keeps its number from frame to frame, and with it its jitter. Just after
            // time 0 the older ones have negative numbers, which wrap in the conversion, so the
            // spray is full from the start.
            const auto particle = static_cast<uint32_t>(static_cast<int64_t>(born) - i);
            const float age = phase + static_cast<float>(i) * gap;
            // Rounding could carry the oldest just past its lifetime; the cap keeps its alpha from
            // going below 0.
            const float life = std::min(age / p->startLifetime, 1.0f);
            for (int n = 0; n < dropletsPerParticle; ++n) {
                // Steps of 8 keep the droplets of neighbouring particles apart as long as
                // dropletsPerParticle is at most 8.
                const uint32_t droplet = particle * 8u + static_cast<uint32_t>(n);
                // Each droplet flies a little faster or slower than the rest.
                const float distance = life * p->range * (0.8f + 0.2f * Jitter(droplet, 3));
                // Distance is 0.6 to 1 times life times range. The sideways offsets grow with it,
                // which opens the spray into a cone, while the fall grows with the square of life,
                // as under gravity.
                const Vector3 centre = origin + forward * distance +
                                       side * (Jitter(droplet, 1) * p->spread * distance) +
                                       lift * (Jitter(droplet, 2) * p->spread * distance) +
                                       Vector3::Down() * (p->fall * life * life);
                const float size = p->startSize + (p->endSize - p->startSize) * life;
                Color c = p->color;
                c.a *= 1.0f - life;
                // Size is half the quad's edge: corners at -1 and 1 lie two sizes apart.
                const Vector3 r = right * size, u = up * size;
                // Two triangles without an index list. The corner values are stored with the
                // vertex too, as coordinates across the quad.
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (const auto& k : corners) {
                    const Vector3 v = centre + r * k[0] + u * k[1];
                    particleVertices_.insert(particleVertices_.end(),
                                             {v.x, v.y, v.z, c.r, c.g, c.b, c.a, k[0], k[1]});
                }
            }
        }
        return true;
    });
    if (particleVertices_.empty()) return;
    particles_.Use();
    glUniformMatrix4fv(particles_[shaders::particles::kViewProjection], 1, GL_FALSE,
                       viewProjection.m);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    // One droplet is 54 floats, 54 / 9 = 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / kParticleFloats));
    glBindVertexArray(0);
}

template <typename Set>
void SceneRenderer::ForEachLit(Set set) const {
    // Uniforms belong to a program and are set on the one in use, so each is made current in turn.
    // The last one stays current, and the caller must clear litInUse_.
    for (const Program& program : lit_) {
        program.Use();
        set(program);
    }
}

// A layered surface's material and dirt go on texture units 2 and 3.
const Program& SceneRenderer::UseLit(const DrawItem& item) {
    namespace u = shaders::lit;
    const Program& p = lit_[static_cast<size_t>(item.surface)];
    // Switches programs just when the kind of surface changes. This holds as long as litInUse_ is
    // cleared after anything else calls Use.
    if (&p != litInUse_) {
        p.Use();
        litInUse_ = &p;
    }
    const SurfaceLayers* l = item.layers;
    if (!l) return p;
    glUniform4f(p[u::kLayerRepeats], l->underRepeats.x, l->underRepeats.y, l->dirtRepeats.x,
                l->dirtRepeats.y);
    SetVector(p[u::kUnderTint], Linear(l->underTint));
    SetVector(p[u::kDirtColor], Linear(l->dirtColor));
    // The edge width is kept at 0.001 or more so that it cannot be zero.
    glUniform4f(p[u::kDirtEdge], std::clamp(l->edgeWidth, 0.001f, 0.5f), l->edgeGrain,
                std::clamp(l->opacity, 0.0f, 1.0f), std::clamp(l->dirtGloss, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, item.under);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, item.dirt);
    // DrawLit binds the main texture without naming a unit, so unit 0 has to be active again.
    glActiveTexture(GL_TEXTURE0);
    return p;
}

void SceneRenderer::DrawLit(const DrawItem& item, bool shadows) {
    namespace u = shaders::lit;
    const Program& p = UseLit(item);
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(p[u::kModel], 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p[u::kNormalMatrix], 1, GL_FALSE, normal);
    glUniform4f(p[u::kColor], item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1f(p[u::kSmoothness], item.smoothness);
    // Sent for each item, since the program keeps the previous item's value.
    SetShadow(p, shadows && item.receiveShadows);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCount_;
}

void SceneRenderer::DrawBatch(const BlendedDraw& batch, bool shadows) {
    namespace u = shaders::lit;
    const Program& p = lit_[static_cast<size_t>(shaders::Surface::kBatched)];
    if (&p != litInUse_) {
        p.Use();
        litInUse_ = &p;
    }
    // Already in the world: the model and normal matrices are the identity, and each
    // vertex carries its own thing's opacity.
    static constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The first item speaks for the whole batch: BatchBlended let in just those with the same
    // texture, colour, smoothness and shadow setting.
    const DrawItem& item = *batch.item;
    glUniformMatrix4fv(p[u::kModel], 1, GL_FALSE, Matrix4x4::Identity().m);
    glUniformMatrix3fv(p[u::kNormalMatrix], 1, GL_FALSE, kIdentity3);
    // An alpha of 1, so the opacity is not applied a second time on top of the vertices' own.
    glUniform4f(p[u::kColor], item.color.r, item.color.g, item.color.b, 1.0f);
    glUniform1f(p[u::kSmoothness], item.smoothness);
    SetShadow(p, shadows && item.receiveShadows);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindVertexArray(batchVao_);
    // With an element buffer bound the pointer is an offset in bytes: a batch starting at index 6
    // begins at byte 24.
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    // Counts things drawn, not GL calls, so batching does not change the total.
    drawCount_ += batch.items;
}

void SceneRenderer::Draw(const World& world, int pixelWidth, int pixelHeight,
                         CoveredStrips covered) {
    drawCount_ = 0;
    Camera* camera = Camera::Main();
    const Environment* environment = Environment::Current();
    const EnvironmentSettings look = environment ? environment->settings : PlainLook();
    const Color bg = camera ? camera->backgroundColor : Color{0.12f, 0.12f, 0.13f, 1};
    // Without a camera or working programs there is still a frame to show, so the whole target is
    // cleared to the background.
    if (!camera || !ready_) {
        glViewport(0, 0, pixelWidth, pixelHeight);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Vector3 eye = camera->GetTransform().Position();
    // Has to come before UpdateShadowMap, which reads the casters gathered here.
    Collect(world, *camera, look, viewProjection, look.shadows);
    const bool shadows = look.shadows && UpdateShadowMap(look, eye);

    // The shadow pass changes the viewport, and may be skipped, so framebuffer and viewport are
    // set either way.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    // What opaque UI covers along the edges (an ad banner) is not shaded.
    const int bottom = std::clamp(covered.bottom, 0, pixelHeight);
    // The top strip is limited to what the bottom one leaves, so this cannot go below 0. Of 1000
    // rows with 100 covered below and 50 above, 850 are shown, starting at row 100.
    const int shown = pixelHeight - bottom - std::clamp(covered.top, 0, pixelHeight - bottom);
    if (shown <= 0) return;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    // The sky covers whatever the scene leaves open: only depth needs clearing then. The
    // whole screen is cleared, also under the banner: a software driver clears a whole
    // buffer at once, where a clipped clear is drawn as a quad (compiled the frame the
    // banner arrives, a stall of some 4 ms).
    glClear(environment ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool clipped = shown < pixelHeight;
    if (clipped) {
        // Comes after the clear, since glClear obeys the scissor as well.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, bottom, pixelWidth, shown);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise in the engine's left-handed space, and stay so on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    namespace u = shaders::lit;
    // Clip space (-1..1) to the shadow map's texture space (0..1).
    const Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) *
                                Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * shadowFrame_.viewProjection;
    // What stays the same for the whole frame is set once per program here; DrawLit and DrawBatch
    // add what differs by item. Without shadows the matrix may be left from an earlier frame, but
    // SetShadow then sends 0.
    ForEachLit([&](const Program& p) {
        SetAtmosphere(p, look, eye);
        glUniformMatrix4fv(p[u::kViewProjection], 1, GL_FALSE, viewProjection.m);
        glUniformMatrix4fv(p[u::kShadowMatrix], 1, GL_FALSE, toTexture.m);
        // Scales with the map's texels: with texels 0.04 wide the lift is 0.06.
        glUniform1f(p[u::kNormalOffset], shadowFrame_.texelSize * kNormalOffsetTexels);
        // These numbers must match the units made active in UseLit and below. Samplers start out
        // at unit 0, and a shadow sampler may not share a unit with an ordinary one when drawing.
        glUniform1i(p[u::kTexture], 0);
        glUniform1i(p[u::kShadowMap], 1);
        glUniform1i(p[u::kUnder], 2);
        glUniform1i(p[u::kDirt], 3);
        glUniform1f(p[u::kOpaque], 1.0f);
    });
    // ForEachLit left another program in use than the one noted.
    litInUse_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) DrawLit(item, shadows);
    if (environment) {
        // Drawn after the opaque surfaces, so the depth test can spare the pixels they already
        // cover.
        DrawSky(*camera, look);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones in front but leave no depth, so they do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    ForEachLit([](const Program& p) { glUniform1f(p[u::kOpaque], 0.0f); });
    // The sky's program and the loop above have both replaced the one noted.
    litInUse_ = nullptr;
    BatchBlended();
    for (const BlendedDraw& d : blendedDraws_) {
        if (d.indexCount == 0)
            DrawLit(*d.item, shadows);
        else
            DrawBatch(d, shadows);
    }
    // Particle quads are then drawn whichever way they wind.
    glDisable(GL_CULL_FACE);
    DrawParticles(world, viewProjection, camera->GetTransform().Right(),
                  camera->GetTransform().Up());
    // Put back for the next frame, whose clears need depth writes and no scissor; a scissor left
    // on would also cut into the shadow map.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (clipped) glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::desktop
