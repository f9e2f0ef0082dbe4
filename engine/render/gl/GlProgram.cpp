/*
 * Compiles a vertex and a fragment stage, each from three joined pieces of text, and links them
 * into a program this object owns. Compile reports failure as 0 and Build as false, with the
 * driver's message logged. A new program takes the old one's place only after it has linked, so a
 * failed Build leaves the current one usable.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum stage, std::string_view header, std::string_view defines,
               const char* source) {
    const GLuint shader = glCreateShader(stage);
    // The header leads because GLSL wants the version line first, and the defines precede the
    // source that tests them. An empty view may hold a null pointer, hence the empty strings.
    const char* parts[] = {header.empty() ? "" : header.data(), defines.empty() ? "" : defines.data(),
                           source};
    // A string_view need not end in a null, so its length is passed; -1 marks the source as
    // null-terminated.
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(defines.size()), -1};
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The vector never shrinks below one zero byte, so log.data() is a valid string even when the
    // driver has no message.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error("Renderer: the {} {} shader does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string GlProgram::Header(bool gles) {
    if (!gles) return "#version 330 core\n";
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n";
}

bool GlProgram::Build(const char* name, std::string_view header, std::string_view defines, const char* vertex,
                      const char* fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, header, defines, vertex);
    // The fragment stage is skipped when the vertex stage failed, so at most the vertex shader
    // needs deleting below.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, header, defines, fragment) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is merely marked for deletion here and goes together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Renderer: the {} shaders do not link: {}", name, log.data());
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations belong to one linked program, so a caller that builds again must look them
    // up again.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace engine
