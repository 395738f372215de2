#include "engine/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine::desktop {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform vec3 uDiffuse;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    vec3 n = normalize(vNormal);
    float lit = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uDiffuse * lit), base.a);
}
)";

const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    // A soft round droplet inside the square.
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

constexpr int kParticleFloats = 9;  // position, colour, corner

// A fixed pseudo-random value in -1..1 for a droplet and a salt.
float Jitter(uint32_t droplet, uint32_t salt) {
    uint32_t h = droplet * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// The upper 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 inv = model.Inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

}  // namespace

SceneRenderer::SceneRenderer(GpuCache& cache) : cache_(cache) {
    program_ = BuildProgram("scene", kVertex, kFragment);
    if (!program_) return;
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uNormalMatrix_ = glGetUniformLocation(program_, "uNormalMatrix");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    uLightDirection_ = glGetUniformLocation(program_, "uLightDirection");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uDiffuse_ = glGetUniformLocation(program_, "uDiffuse");
    particleProgram_ = BuildProgram("particles", kParticleVertex, kParticleFragment);
    if (!particleProgram_) return;
    uParticleViewProjection_ = glGetUniformLocation(particleProgram_, "uViewProjection");
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = kParticleFloats * sizeof(float);
    FloatAttribute(0, 3, stride, 0);                  // position
    FloatAttribute(1, 4, stride, 3 * sizeof(float));  // colour
    FloatAttribute(2, 2, stride, 7 * sizeof(float));  // corner
    glBindVertexArray(0);
}

void SceneRenderer::DrawParticles(const World& world, const Matrix4x4& viewProjection,
                                  Vector3 right, Vector3 up) {
    if (!particleProgram_) return;
    particleVertices_.clear();
    const float now = Time::time();
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        const int count = p->ParticleCount();
        if (count <= 0 || !(p->startLifetime > 0)) continue;
        const Transform& t = p->GetTransform();
        const Vector3 origin = t.Position(), forward = t.Forward(), side = t.Right(), lift = t.Up();
        // Droplet k is born every `gap` seconds; the live ones are the latest `count`.
        const float gap = p->startLifetime / static_cast<float>(count);
        const double born = std::floor(static_cast<double>(now) / gap);
        const float phase = now - static_cast<float>(born * gap);
        for (int i = 0; i < count; ++i) {
            const auto particle = static_cast<uint32_t>(static_cast<int64_t>(born) - i);
            const float age = phase + static_cast<float>(i) * gap;
            const float life = std::min(age / p->startLifetime, 1.0f);
            for (int n = 0; n < dropletsPerParticle; ++n) {
                const uint32_t droplet = particle * 8u + static_cast<uint32_t>(n);
                // Each droplet flies a little faster or slower than the rest.
                const float distance = life * p->range * (0.8f + 0.2f * Jitter(droplet, 3));
                const Vector3 centre = origin + forward * distance +
                                       side * (Jitter(droplet, 1) * p->spread * distance) +
                                       lift * (Jitter(droplet, 2) * p->spread * distance) +
                                       Vector3::Down() * (p->fall * life * life);
                const float size = p->startSize + (p->endSize - p->startSize) * life;
                Color c = p->color;
                c.a *= 1.0f - life;
                const Vector3 r = right * size, u = up * size;
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (const auto& k : corners) {
                    const Vector3 v = centre + r * k[0] + u * k[1];
                    particleVertices_.insert(particleVertices_.end(),
                                             {v.x, v.y, v.z, c.r, c.g, c.b, c.a, k[0], k[1]});
                }
            }
        }
    }
    if (particleVertices_.empty()) return;
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(uParticleViewProjection_, 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / kParticleFloats));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

void SceneRenderer::Draw(const World& world, int pixelWidth, int pixelHeight) {
    drawCount_ = 0;
    glViewport(0, 0, pixelWidth, pixelHeight);
    Camera* camera = Camera::Main();
    const Color bg = camera ? camera->backgroundColor : Color{0.12f, 0.12f, 0.13f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || !program_) return;

    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Vector3 eye = camera->GetTransform().Position();
    opaque_.clear();
    blended_.clear();
    for (Object* object : world.Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        if ((camera->cullingMask & (1 << (object->Layer() & 31))) == 0) continue;
        auto* renderer = object->GetComponent<MeshRenderer>();
        auto* filter = object->GetComponent<MeshFilter>();
        if (!renderer || !renderer->IsActiveAndEnabled() || !filter || !filter->mesh) continue;
        const GpuMesh* mesh = cache_.Mesh(filter->mesh);
        if (!mesh) continue;
        const Material* material = renderer->sharedMaterial.get();
        DrawItem item;
        item.model = object->GetTransform().LocalToWorldMatrix();
        item.mesh = mesh;
        item.color = material ? material->color : Color::White();
        item.texture = cache_.Texture(material ? material->MainTexture() : nullptr);
        item.distance = (object->GetTransform().Position() - eye).SqrMagnitude();
        item.order = renderer->layerOrder;
        (item.color.a < 0.999f ? blended_ : opaque_).push_back(item);
    }
    std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise in the engine's left-handed space, and stay so on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(uLightDirection_, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(uAmbient_, ambient.r, ambient.g, ambient.b);
    glUniform3f(uDiffuse_, diffuse.r, diffuse.g, diffuse.b);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    auto draw = [&](const DrawItem& item) {
        float normal[9];
        NormalMatrix(item.model, normal);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, normal);
        glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCount_;
    };
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) draw(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended_) draw(item);
    glDisable(GL_CULL_FACE);
    DrawParticles(world, viewProjection, camera->GetTransform().Right(),
                  camera->GetTransform().Up());
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::desktop
