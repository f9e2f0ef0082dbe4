#pragma once
// Internal to the GL backend: one linked shader program. Sources are written in
// the GLSL that both GL 3.3 core and GL ES 3.0 accept; the version line (and
// the precision lines ES needs) is chosen at run time from the context.

#include "engine/render/gl/Gl.h"

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The first lines of every shader for the current context.
    static std::string Header(bool gles);

    // Compiles and links; false, with the compiler's log logged, on failure.
    // `defines` goes between the header and the source ("#define LIT 1\n").
    bool Build(const char* name, std::string_view header, std::string_view defines, const char* vertex,
               const char* fragment);

    GLuint id() const { return id_; }
    // -1 for a name the program does not use (GL ignores uniforms set at -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
