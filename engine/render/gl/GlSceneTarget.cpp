/*
 * Gives the scene an off-screen colour texture and depth buffer, and carries the result to the
 * window with one of two full-screen programs. Init has to succeed first; each frame then goes
 * Bind, scene draws, Present. The target is cached by size: Bind rebuilds it when the size changes
 * and otherwise only binds it. A failed build is remembered for the object's life, so later Binds
 * return false at once. WarmUp runs the same Bind and Present path ahead of time.
 */
#include "engine/render/gl/GlSceneTarget.h"

#include "engine/log/Log.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {
namespace {

// Vertices 0, 1 and 2 give vUV (0,0), (2,0) and (0,2), so the visible part of the triangle spans
// exactly 0 to 1. No vertex buffer is read.
const char* const kPresentVertex = R"(
out vec2 vUV;
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha blended scene draws left in the target never reaches the
// window.
const char* const kCopyFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUV).rgb, 1.0);
}
)";

// After Lottes' FXAA: the luma of four bilinear taps half a texel off each corner
// gives the edge's direction; two taps along it (and two more further out, kept
// unless they overshoot the local range) blend across it. Flat areas keep their pixel.
const char* const kSmoothFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 rgbM = texture(uScene, vUV).rgb;
    float lumaNW = Luma(texture(uScene, vUV + vec2(-0.5, -0.5) * uTexel).rgb);
    float lumaNE = Luma(texture(uScene, vUV + vec2(0.5, -0.5) * uTexel).rgb);
    float lumaSW = Luma(texture(uScene, vUV + vec2(-0.5, 0.5) * uTexel).rgb);
    float lumaSE = Luma(texture(uScene, vUV + vec2(0.5, 0.5) * uTexel).rgb);
    float lumaM = Luma(rgbM);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.05, lumaMax * 0.125)) {
        fragColor = vec4(rgbM, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 rgbA = 0.5 * (texture(uScene, vUV - dir * (1.0 / 6.0)).rgb + texture(uScene, vUV + dir * (1.0 / 6.0)).rgb);
    vec3 rgbB = rgbA * 0.5 + 0.25 * (texture(uScene, vUV - dir * 0.5).rgb + texture(uScene, vUV + dir * 0.5).rgb);
    float lumaB = Luma(rgbB);
    fragColor = vec4(lumaB < lumaMin || lumaB > lumaMax ? rgbA : rgbB, 1.0);
}
)";

// Large enough for the driver to compile the passes for; small enough to cost nothing.
constexpr int kWarmUpSize = 16;

}  // namespace

// The vertex array outlives every resize, so it is deleted here and not in Release. The GL context
// must still be current.
GlSceneTarget::~GlSceneTarget() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSceneTarget::Init(std::string_view header) {
    if (!copy_.Build("scene copy", header, {}, kPresentVertex, kCopyFragment) ||
        !smooth_.Build("scene smoothing", header, {}, kPresentVertex, kSmoothFragment))
        return false;
    copyScene_ = copy_.Uniform("uScene");
    smoothScene_ = smooth_.Uniform("uScene");
    smoothTexel_ = smooth_.Uniform("uTexel");
    // Core profiles draw nothing without a vertex array, even an empty one.
    glGenVertexArrays(1, &vao_);
    return true;
}

// At equal size and unsmoothed the scene needs no target; 360 x 640 in a 720 x 1280 window does. A
// scene larger than the window does not count by itself.
bool GlSceneTarget::Needed(int width, int height, int windowWidth, int windowHeight, bool smooth) {
    return smooth || width < windowWidth || height < windowHeight;
}

void GlSceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed so that a second Release deletes nothing twice. The zero size also makes the next
    // Bind rebuild, as Bind only accepts positive sizes.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlSceneTarget::Bind(int width, int height, RenderStats& stats) {
    // Returns without touching the framebuffer binding, so the caller draws into whatever is
    // bound.
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // Only storage is allocated; the pixels are undefined until the caller clears or draws.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete. Linear filtering also gives the smoothing pass its blended half-texel
        // taps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Taps beyond the border repeat the edge pixel instead of fetching the opposite side of
        // the scene.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Depth is only tested while the scene is drawn and never sampled afterwards, so a
        // renderbuffer is enough.
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: no {}x{} framebuffer for the scene; it is drawn at the window's size, unsmoothed.",
                       width, height);
            // The window's framebuffer is bound again before the broken one is deleted, ready for
            // the caller's direct drawing.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        // Counts a rebuild, though no pixels are sent; a steady size adds nothing.
        ++stats.textureUploads;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

void GlSceneTarget::Present(int windowWidth, int windowHeight, bool smooth, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // The pass must replace every window pixel, so nothing may reject or mix it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const GlProgram& program = smooth ? smooth_ : copy_;
    glUseProgram(program.id());
    glUniform1i(smooth ? smoothScene_ : copyScene_, 0);
    // The texel is the target's, not the window's: for a 360-wide scene the x step is 1/360,
    // whatever the window's width.
    if (smooth) glUniform2f(smoothTexel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // glClear obeys the depth mask, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlSceneTarget::WarmUp(int keepWidth, int keepHeight, RenderStats& stats) {
    const bool keep = keepWidth > 0 && keepHeight > 0;
    // Using the size to be kept lets the next Bind at that size reuse this target.
    if (!Bind(keep ? keepWidth : kWarmUpSize, keep ? keepHeight : kWarmUpSize, stats)) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (bool smooth : {false, true}) Present(kWarmUpSize, kWarmUpSize, smooth, stats);
    if (!keep) Release();
}

}  // namespace engine
