/*
 * Gathers UI quads, triangles and glyphs into one vertex list on the CPU and draws it whenever the
 * texture changes, which keeps submission order while neighbours with the same texture share a
 * draw call. A frame runs Begin, then the drawing calls, then End. Begin sets the blending, vertex
 * array, buffer and uniforms that every later flush relies on, so other GL work in between must
 * not disturb them. Untextured runs go through a cheaper shader than textured ones.
 */
#include "engine/desktop/ui_batch.h"

#include <cstddef>
#include <string>

#include "engine/desktop/gpu_cache.h"

namespace engine::desktop {
namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 480 gives 480 / 1920 * 2 - 1 = -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Textures sample as linear light; the UI is drawn in the colours as picked.
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(LinearToSrgb(texel.rgb), texel.a) * vColor;
}
)";

// Plain colour (the white texture): most of the screen's UI by area, panels and bars, needs
// no texture sample and no colour conversion.
const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Indices into the uniform names handed to Program, so the order must match; the plain program has
// only the first.
enum : int { kScreen, kTexture };

}  // namespace

UiBatch::UiBatch(GpuCache& cache) : cache_(cache), currentName_(cache.White()) {
    program_ = Program("ui", kVertex, std::string(kSrgbGlsl) + kFragment, {"uScreen", "uTexture"});
    plain_ = Program("ui colour", kVertex, kPlainFragment, {"uScreen"});
    if (!program_ || !plain_) {
        // Ready() tests program_ alone, so a failure of either shader has to empty it.
        program_ = Program();
        return;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    FloatAttribute(0, 2, stride, offsetof(UiVertex, position));
    FloatAttribute(1, 2, stride, offsetof(UiVertex, uv));
    FloatAttribute(2, 4, stride, offsetof(UiVertex, color));
    glBindVertexArray(0);
    vertices_.reserve(6 * 512);
}

UiBatch::~UiBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int w, int h) {
    // Keeps the finished frame's count for LastDrawCalls before counting starts again.
    drawCalls_ = calls_;
    calls_ = 0;
    vertices_.clear();
    current_ = nullptr;
    currentName_ = cache_.White();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to the program in use, so each is bound before its own are set. The textured
    // one is left bound, which plainInUse_ = false records.
    plain_.Use();
    glUniform2f(plain_[kScreen], static_cast<float>(w), static_cast<float>(h));
    program_.Use();
    glUniform2f(program_[kScreen], static_cast<float>(w), static_cast<float>(h));
    glUniform1i(program_[kTexture], 0);
    plainInUse_ = false;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void UiBatch::Use(const std::shared_ptr<Texture2D>& texture) {
    if (texture.get() == current_) return;
    // The waiting vertices belong to the old texture and must be drawn before current_ changes.
    Flush();
    current_ = texture.get();
    currentName_ = cache_.Texture(texture);
}

void UiBatch::Quad(const Rect& r, Color c, const std::shared_ptr<Texture2D>& texture,
                   const Rect& uv) {
    // Leaving before Use keeps an invisible quad from splitting a batch.
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Use(texture);
    const UiVertex a{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c};
    const UiVertex b{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c};
    const UiVertex d{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c};
    const UiVertex e{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiBatch::Triangles(const std::vector<UiVertex>& vertices,
                        const std::shared_ptr<Texture2D>& texture) {
    if (vertices.size() < 3) return;
    Use(texture);
    // Drops an incomplete last triangle: of 8 vertices, 8 % 3 = 2 are left out and 6 copied.
    // Strays would shift every later triangle in the batch.
    vertices_.insert(vertices_.end(), vertices.begin(),
                     vertices.end() - static_cast<std::ptrdiff_t>(vertices.size() % 3));
}

void UiBatch::Text(const TextLayout& layout, Color c) {
    if (layout.glyphs.empty() || c.a <= 0) return;
    Use(layout.atlas);
    for (const PlacedGlyph& g : layout.glyphs) {
        const UiVertex a{{g.x0, g.y0}, {g.u0, g.v0}, c};
        const UiVertex b{{g.x1, g.y0}, {g.u1, g.v0}, c};
        const UiVertex d{{g.x1, g.y1}, {g.u1, g.v1}, c};
        const UiVertex e{{g.x0, g.y1}, {g.u0, g.v1}, c};
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    }
}

void UiBatch::Flush() {
    if (vertices_.empty()) return;
    if (const bool plain = current_ == nullptr; plain != plainInUse_) {
        (plain ? plain_ : program_).Use();
        plainInUse_ = plain;
    }
    glBindTexture(GL_TEXTURE_2D, currentName_);
    // Orphan the buffer each time so the driver never waits on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++calls_;
}

void UiBatch::End() {
    // The last run has no texture change after it to trigger its draw.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::desktop
