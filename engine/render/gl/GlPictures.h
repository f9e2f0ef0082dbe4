#pragma once
// Internal to the GL backend: the sheet of the interface's pictures
// (engine/render/Pictures.h) and the framebuffer one picture is drawn into.
// A picture is drawn at twice the cell's size and shrunk into its cell with a
// linear blit, which smooths its edges like 4x multisampling would, and works
// where a multisampled resolve into a cell at an offset would not (GL ES 3.0
// resolves only between equal rectangles). GL objects are made on the first
// picture, so a game that shows none pays nothing; the drawing target goes once
// every picture asked for is drawn (and comes back for a later one).

#include "engine/render/gl/Gl.h"

namespace engine {

class GlPictures {
public:
    static constexpr int kSupersample = 2;

    GlPictures() = default;
    ~GlPictures();
    GlPictures(const GlPictures&) = delete;
    GlPictures& operator=(const GlPictures&) = delete;

    // The framebuffer to draw a picture into, targetSize() pixels square, made
    // on first use; 0 (logged once) when this context cannot make it.
    GLuint Target();
    static int targetSize();
    // Shrinks what Target holds into cell `cell` of the sheet; leaves the
    // default framebuffer bound.
    void Store(int cell);
    // The sheet texture (RGBA, premultiplied), 0 before the first picture.
    GLuint sheet() const { return sheet_; }
    // Frees the drawing target (not the sheet): nothing is waiting to be drawn.
    void ReleaseTarget();

private:
    bool MakeSheet();
    bool MakeTarget();

    GLuint sheet_ = 0, sheetFbo_ = 0;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    bool failed_ = false;
};

}  // namespace engine
