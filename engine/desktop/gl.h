// The OpenGL entry points the renderer uses: OpenGL 3.3 core, limited to what OpenGL ES 3.0
// also offers, so the same renderer draws in the browser through WebGL2 (OpenGL ES 3.0).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

namespace engine::desktop {

// Shader sources are written once, without a version line; these go in front. The
// precision lines mean nothing to desktop GLSL and are what OpenGL ES needs. The browser's
// fragments are full precision too: a software renderer under WebGL (Mesa's, through the
// browser's OpenGL ES) takes medium precision as 16-bit floats, which a CPU converts to and
// from at every step, and the lit surfaces then cost it about twice the time.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kVertexShaderHeader = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* kFragmentShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kVertexShaderHeader = "#version 330 core\nprecision highp float;\n";
inline constexpr const char* kFragmentShaderHeader =
    "#version 330 core\nprecision mediump float;\n";
#endif

// Colour textures are stored as sRGB (GL_SRGB8_ALPHA8; on the desktop already decoded, as half
// floats), so sampling them gives linear light;
// shaders light in linear light and encode once, last. These go into any shader that needs
// them. The encode also dithers by a fraction of a step, so smooth gradients (the sky, fog)
// show no bands.
inline constexpr const char* kSrgbGlsl = R"(
vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
// Within half a step of the exact curve everywhere (its straight start kept exact), from one
// square root: pow, and each further root, is dear on a software renderer.
vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 curve = sqrt(c) * (1.35735951 + 0.216709518 * c) - 0.540191875 * c - 0.0319700106;
    return mix(curve, c * 12.92, lessThanEqual(c, vec3(0.0031308)));
}
vec3 DitheredSrgb(vec3 linear) {
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return LinearToSrgb(linear) + (noise - 0.5) / 255.0;
}
)";

// Compiles and links a program; on failure logs the driver's message and returns 0.
GLuint BuildProgram(const char* name, const std::string& vertexBody,
                    const std::string& fragmentBody);

// A linked program with the locations of its uniforms, looked up once when it is built:
// each shader names its uniforms by an enum that indexes the list of names it is built
// with. Empty (false) when the driver cannot build it; the driver's message is logged.
class Program {
  public:
    Program() = default;
    Program(const char* name, const std::string& vertexBody, const std::string& fragmentBody,
            std::vector<const char*> uniforms);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;

    explicit operator bool() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    // The location of the uniform at `index` in the list built with (-1: the driver left
    // it out, and setting it does nothing).
    GLint operator[](int index) const {
        assert(index >= 0 && static_cast<size_t>(index) < locations_.size());
        return locations_[static_cast<size_t>(index)];
    }

  private:
    GLuint id_ = 0;
    std::vector<GLint> locations_;
};

// Feeds attribute `index` of the bound vertex array from `size` floats at `offset` bytes
// into each `stride`-byte vertex of the bound array buffer.
inline void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Logs and returns false when the context has recorded an error since the last check.
bool CheckGlError(const char* where);

}  // namespace engine::desktop
