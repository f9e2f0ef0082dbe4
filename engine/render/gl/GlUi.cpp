/*
 * Streams the frame's interface geometry to the GPU and draws it over whatever the bound
 * framebuffer holds. Init must have succeeded before Draw: it builds the program, the vertex array
 * that records the vertex layout, the two buffers and an empty atlas texture. Draw checks the
 * list, refreshes the atlas, uploads vertices and indices whole, then walks the batches in list
 * order, which is the paint order. Scissor and texture changes are tracked between batches so that
 * GL state is touched only when it has to be.
 */
#include "engine/render/gl/GlUi.h"

#include <cmath>
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {
namespace {

// The shader reads UIVertex as it is laid out in memory.
static_assert(sizeof(UIVertex) == 44);
// Position fills bytes 0 to 7, local 8 to 15, shape 16 to 31, then three 4-byte fields make 44. A
// change to UIVertex must be matched by the attribute set-up in Init.
static_assert(offsetof(UIVertex, local) == 8 && offsetof(UIVertex, shape) == 16 &&
              offsetof(UIVertex, color) == 32 && offsetof(UIVertex, outline) == 36 &&
              offsetof(UIVertex, mode) == 40);

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Grows a buffer bound at `target` to hold `count` elements of `size` bytes,
// with room to spare so a list that creeps up does not reallocate every frame.
void Reserve(GLenum target, size_t count, size_t size, size_t& capacity) {
    if (count <= capacity) return;
    // Capacity counts elements, not bytes: a request for 100 reserves 150, so 140 next frame fits.
    // New storage drops the old contents, so the caller must upload everything afterwards.
    capacity = count + count / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
}

}  // namespace

// The picture sheet is not deleted here, as SetPictureSheet only lends its handle.
GlUi::~GlUi() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

bool GlUi::Init(std::string_view header) {
    // A failed build returns before any buffer or texture is created, leaving their names 0 for
    // the destructor to skip.
    if (!program_.Build("ui", header, {}, glsl::kUiVertex, glsl::kUiFragment)) return false;
    screenToClip_ = program_.Uniform("uScreenToClip");
    hasAtlas_ = program_.Uniform("uHasAtlas");
    glUseProgram(program_.id());
    // A sampler's unit is stored in the program, so setting it once is enough; it must stay the
    // unit Draw activates.
    glUniform1i(program_.Uniform("uAtlas"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // part of the VAO's state
    constexpr GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer has to be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(UIVertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(UIVertex, shape)));
    glEnableVertexAttribArray(3);
    // Normalized bytes reach the shader as 0..1, with 255 as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(UIVertex, outline)));
    glEnableVertexAttribArray(5);
    // The integer variant hands the mode over unconverted; the plain call would turn it into a
    // float.
    glVertexAttribIPointer(5, 1, GL_UNSIGNED_INT, stride, At(offsetof(UIVertex, mode)));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Distances interpolate well; mipmaps would blur edges the shader keeps crisp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GlUi::UploadAtlas(const UIAtlasView& atlas, RenderStats& stats) {
    if (!atlas.pixels || atlas.width <= 0 || atlas.height <= 0) return;
    // Requiring atlasLoaded_ means a first atlas whose version happens to be 0 is still uploaded.
    const bool sameSize = atlasLoaded_ && atlas.width == atlasWidth_ && atlas.height == atlasHeight_;
    if (sameSize && atlas.version == atlasVersion_) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are packed one byte per texel. Under the default alignment of 4, a width of 101 would
    // be read as rows of 104 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameSize)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels);
    atlasLoaded_ = true;
    atlasVersion_ = atlas.version;
    atlasWidth_ = atlas.width;
    atlasHeight_ = atlas.height;
    ++stats.textureUploads;
}

// A list that points past its own vertices or indices is the UI module's
// fault; drawing it could read outside the buffers, so it is dropped whole.
bool GlUi::Valid(const UIDrawList& list) {
    const char* fault = nullptr;
    // Testing firstIndex first keeps the subtraction from wrapping below zero. With 10 indices, a
    // batch starting at 8 may hold 2 but not 3.
    for (const UIBatch& b : list.batches)
        if (b.firstIndex > list.indices.size() || b.indexCount > list.indices.size() - b.firstIndex)
            fault = "a batch runs past the indices";
    for (uint32_t index : list.indices)
        if (index >= list.vertices.size()) fault = "an index runs past the vertices";
    if (!fault) return true;
    // The error is logged once per GlUi, while a faulty list is refused each time.
    if (!warnedInvalid_) {
        warnedInvalid_ = true;
        Log::Error("Renderer: the interface is not drawn: {} ({} vertices, {} indices).", fault,
                   list.vertices.size(), list.indices.size());
    }
    return false;
}

void GlUi::Draw(const UIDrawList& list, int viewportWidth, int viewportHeight, RenderStats& stats) {
    if (list.batches.empty() || list.indices.empty() || !Valid(list)) return;
    UploadAtlas(list.atlas, stats);
    const bool hasAtlas = list.atlas.pixels && atlasLoaded_;

    // The vertex array must be bound before the index buffer is filled, since it supplies the
    // GL_ELEMENT_ARRAY_BUFFER binding used below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    Reserve(GL_ARRAY_BUFFER, list.vertices.size(), sizeof(UIVertex), vertexCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                    list.vertices.data());
    Reserve(GL_ELEMENT_ARRAY_BUFFER, list.indices.size(), sizeof(uint32_t), indexCapacity_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data());

    // Screen pixels (origin top-left, y down) to clip space.
    const float screenW = static_cast<float>(list.screenWidth > 0 ? list.screenWidth : viewportWidth);
    const float screenH = static_cast<float>(list.screenHeight > 0 ? list.screenHeight : viewportHeight);
    glUseProgram(program_.id());
    // Scale in the first two values, offset in the last two. On an 800 x 600 screen, x = 800 maps
    // to 1, y = 0 to 1 and y = 600 to -1.
    glUniform4f(screenToClip_, 2.0f / screenW, -2.0f / screenH, -1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    // Batches switch between the glyph atlas and the pictures' sheet; shapes sample neither.
    const auto bindTexture = [&](UITexture texture) {
        // With no texture to use, the flag goes to 0 along with the binding, so the two stay in
        // step.
        const GLuint id = texture == UITexture::Pictures ? pictureSheet_ : hasAtlas ? atlas_ : 0;
        glUniform1i(hasAtlas_, id ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, id);
    };
    UITexture bound = UITexture::Glyphs;
    bindTexture(bound);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // y-down quads wind the other way
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Clip rectangles are in screen pixels; the scissor is in framebuffer
    // pixels from the bottom-left.
    const float toFbX = static_cast<float>(viewportWidth) / screenW;
    // For a screen 800 wide on a 1600-pixel viewport the factor is 2, so a clip from 10 to 60
    // becomes 20 to 120.
    const float toFbY = static_cast<float>(viewportHeight) / screenH;
    bool scissor = false;
    for (const UIBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        if (b.clip.enabled) {
            // An empty clip hides the whole batch, so it is skipped before any scissor state
            // changes.
            if (b.clip.width <= 0 || b.clip.height <= 0) continue;
            // Both edges are rounded rather than the size, so clips that touch on screen still
            // touch after scaling. At 1.5, a clip from 1 to 2 gives 2 to 3, and its neighbour
            // starts at 3.
            const auto x0 = static_cast<GLint>(std::lround(static_cast<float>(b.clip.x) * toFbX));
            const auto x1 =
                static_cast<GLint>(std::lround(static_cast<float>(b.clip.x + b.clip.width) * toFbX));
            const auto y0 = static_cast<GLint>(std::lround(static_cast<float>(b.clip.y) * toFbY));
            const auto y1 =
                static_cast<GLint>(std::lround(static_cast<float>(b.clip.y + b.clip.height) * toFbY));
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            // Flips y: in a viewport 600 high, a clip from 100 to 150 down starts at 450 from the
            // bottom and is 50 high.
            glScissor(x0, viewportHeight - y1, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        if (b.texture != bound) bindTexture(bound = b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       At(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++stats.uiDrawCalls;
    }
    stats.uiVertices += static_cast<int>(list.vertices.size());

    // The last batch may have been clipped; a scissor left on would also cut later draws and
    // clears.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace engine
