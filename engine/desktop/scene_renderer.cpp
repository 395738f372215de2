#include "engine/desktop/scene_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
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

struct DrawItem {
    Matrix4x4 model;
    const GpuMesh* mesh;
    GLuint texture;
    Color color;
    float distance;  // from the camera, for sorting see-through items back to front
    int order;
};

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
}

SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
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
    static thread_local std::vector<DrawItem> opaque,
        blended;  // kept to avoid a per-frame allocation
    opaque.clear();
    blended.clear();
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
        (item.color.a < 0.999f ? blended : opaque).push_back(item);
    }
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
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
    for (const DrawItem& item : opaque) draw(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended) draw(item);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::desktop
