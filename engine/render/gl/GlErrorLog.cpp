/*
 * Drains the GL error queue at the end of a pass in debug builds and logs a pair of pass and code
 * when it first turns up; in release builds Check does nothing. Check reads errors one by one
 * until the queue is empty, asking AlreadySeen about each.
 */
#include "engine/render/gl/GlErrorLog.h"

#include "engine/render/gl/Gl.h"

#include "engine/log/Log.h"

namespace engine {
#ifndef NDEBUG
namespace {

const char* ErrorName(GLenum code) {
    switch (code) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace
#endif

void GlErrorLog::Check([[maybe_unused]] const char* pass) {
#ifndef NDEBUG
    // A lost context keeps reporting; the bound keeps this from spinning.
    for (int i = 0; i < 8; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) return;
        if (!AlreadySeen(pass, code))
            Log::Error("Renderer: {} (0x{:04x}) in the {} pass.", ErrorName(code), code, pass);
    }
#endif
}

// Remembers the pair as a side effect. Pass names are compared and kept as pointers, so the string
// must outlive this log, as a literal does.
bool GlErrorLog::AlreadySeen(const char* pass, uint32_t code) {
    for (size_t i = 0; i < count_; ++i)
        if (seen_[i].pass == pass && seen_[i].code == code) return true;
    // Once all slots are taken, a further pair is not remembered and is logged whenever it occurs.
    if (count_ < seen_.size()) seen_[count_++] = {pass, code};
    return false;
}

}  // namespace engine
