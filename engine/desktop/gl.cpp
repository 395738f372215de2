/*
 * Turns shader bodies into linked OpenGL programs and reports OpenGL errors to the log. A Program
 * hands its two bodies to BuildProgram, which compiles each behind the header for its stage and
 * links them, then looks up its uniforms once. Failure at either step is logged with the shader's
 * name and travels up as id 0, not as an exception. The calls need a current GL context,
 * destruction included.
 */
#include "engine/desktop/gl.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine::desktop {
namespace {

GLuint Compile(const char* name, GLenum kind, const std::string& body) {
    const std::string source =
        std::string(kind == GL_VERTEX_SHADER ? kVertexShaderHeader : kFragmentShaderHeader) + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A log length of 0 or 1 still gets one zeroed byte, so the message prints as an empty
        // string.
        std::vector<char> message(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Error(Str("desktop: shader '", name, "' (",
                       kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                       ") does not compile: ", message.data()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const std::string& vertexBody,
                    const std::string& fragmentBody) {
    // Both stages compile before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> message(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, message.data());
        Log::Error(Str("desktop: shader '", name, "' does not link: ", message.data()));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

Program::Program(const char* name, const std::string& vertexBody, const std::string& fragmentBody,
                 std::vector<const char*> uniforms)
    : id_(BuildProgram(name, vertexBody, fragmentBody)) {
    locations_.reserve(uniforms.size());
    // Locations keep the order of `uniforms`. A failed program gets -1 throughout, a location
    // glUniform calls silently ignore.
    for (const char* uniform : uniforms)
        locations_.push_back(id_ ? glGetUniformLocation(id_, uniform) : -1);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor does not delete the program that moved.
Program::Program(Program&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

bool CheckGlError(const char* where) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(error));
    Log::Error(Str("desktop: OpenGL error ", code, " at ", where));
    // GL can hold several error flags; the rest are dropped so that a later check does not blame
    // its own place for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
}

}  // namespace engine::desktop
