/*
 * Draws of single pictures land in a large offscreen target with depth and are then shrunk into
 * cells of one shared sheet texture. The order per picture is Target, the caller's drawing, then
 * Store; ReleaseTarget may come between pictures and leaves the finished cells alone. If making
 * either framebuffer fails, Target returns 0 from then on without trying again.
 */
#include "engine/render/gl/GlPictures.h"

#include "engine/log/Log.h"
#include "engine/render/Pictures.h"

namespace engine {

GlPictures::~GlPictures() {
    ReleaseTarget();
    if (sheetFbo_) glDeleteFramebuffers(1, &sheetFbo_);
    if (sheet_) glDeleteTextures(1, &sheet_);
}

void GlPictures::ReleaseTarget() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    // Zeroed names let this run twice and tell Target to build the framebuffer anew.
    drawFbo_ = drawColor_ = drawDepth_ = 0;
}

int GlPictures::targetSize() {
    return Pictures::kCellPixels * kSupersample;
}

bool GlPictures::MakeSheet() {
    glGenTextures(1, &sheet_);
    glBindTexture(GL_TEXTURE_2D, sheet_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The sheet has a single level, and GL's default minifying filter expects mipmaps, without
    // which the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Null data leaves the texels undefined, so the clear further down is what makes the sheet
    // empty.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Pictures::kSheetWidth, Pictures::kSheetHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &sheetFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sheetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sheet_, 0);
    // Cells nobody drew stay clear.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool GlPictures::MakeTarget() {
    const int size = targetSize();
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

GLuint GlPictures::Target() {
    if (failed_) return 0;
    // The sheet is made first, and the target is tried only once the sheet exists. After
    // ReleaseTarget just the second half has work to do.
    if ((!sheet_ && !MakeSheet()) || (!drawFbo_ && !MakeTarget())) {
        failed_ = true;
        Log::Error("Renderer: no framebuffer for the interface's pictures; they stay empty.");
        return 0;
    }
    return drawFbo_;
}

void GlPictures::Store(int cell) {
    if (!drawFbo_ || cell < 0 || cell >= Pictures::kCapacity) return;
    const int size = targetSize(), n = Pictures::kCellPixels;
    // Cells run along a row, then on to the next: with 8 columns, cell 10 would sit in column 2 of
    // row 1, both counted from zero.
    const int x = (cell % Pictures::kColumns) * n, y = (cell / Pictures::kColumns) * n;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sheetFbo_);
    // A blit is clipped by the scissor rectangle, so one left on by an earlier pass could cut the
    // cell short.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size, size, x, y, x + n, y + n, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
