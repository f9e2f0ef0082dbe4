#pragma once
// Internal to the GL backend: the interface over the scene, from the frame's
// UIDrawList. The whole list goes up in one vertex and one index buffer that
// only grow, and is drawn with one call per batch (a scissor for a clipped
// one). The glyph atlas is sent to the GPU only when its version changes.
// Colour is blended premultiplied (one, one minus source alpha): the same
// picture as straight-alpha blending of the list's straight colours, and the
// only way anti-aliased edges and outlines mix without dark rims.

#include "engine/render/gl/Gl.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct UIDrawList;
struct UIAtlasView;
struct RenderStats;

class GlUi {
public:
    GlUi() = default;
    ~GlUi();
    GlUi(const GlUi&) = delete;
    GlUi& operator=(const GlUi&) = delete;

    bool Init(std::string_view header);
    // Draws into the bound framebuffer of viewportWidth x viewportHeight pixels.
    // Leaves blending and the scissor test off, depth testing and depth writes
    // on, culling off, no texture bound on unit 0.
    void Draw(const UIDrawList& list, int viewportWidth, int viewportHeight, RenderStats& stats);
    // The texture of the pictures' sheet (GlPictures); batches of pictures draw nothing without one.
    void SetPictureSheet(GLuint texture) { pictureSheet_ = texture; }

private:
    void UploadAtlas(const UIAtlasView& atlas, RenderStats& stats);
    bool Valid(const UIDrawList& list);

    GlProgram program_;
    GLint screenToClip_ = -1, hasAtlas_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, atlas_ = 0, pictureSheet_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // elements the buffers hold
    // What the atlas texture holds; no version while it holds nothing.
    bool atlasLoaded_ = false;
    uint64_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    bool warnedInvalid_ = false;
};

}  // namespace engine
