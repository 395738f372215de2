// The OpenGL entry points the desktop renderer uses: OpenGL 3.3 core, limited to what
// OpenGL ES 3.0 also offers, so the renderer ports to phones by swapping this header.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <string>

namespace engine::desktop {

// Shader sources are written once, without a version line; these go in front. The
// precision lines mean nothing to desktop GLSL and are what OpenGL ES needs.
inline constexpr const char* kVertexShaderHeader = "#version 330 core\nprecision highp float;\n";
inline constexpr const char* kFragmentShaderHeader =
    "#version 330 core\nprecision mediump float;\n";

// Compiles and links a program; on failure logs the driver's message and returns 0.
GLuint BuildProgram(const char* name, const std::string& vertexBody,
                    const std::string& fragmentBody);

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
