#pragma once
// The OpenGL API of the window: desktop GL 3.3 core through libepoxy, or
// WebGL 2 (OpenGL ES 3.0) in the browser. Include this before anything else
// GL-related, and never SDL_opengl.h.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define OVORUN_GLES 1
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Whether the current context is desktop OpenGL (else OpenGL ES / WebGL).
inline bool IsDesktopContext() {
#if defined(OVORUN_GLES)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The current context's version, times ten (33 for 3.3).
inline int ContextVersion() {
#if defined(OVORUN_GLES)
    return 30;  // WebGL 2 is OpenGL ES 3.0
#else
    return epoxy_gl_version();
#endif
}

}  // namespace engine::gl
