#pragma once
// Internal to the GL backend: 3D text labels. One glyph atlas is baked on first
// use from DejaVuSans-Bold.ttf in the font folder (printable ASCII and a few
// symbols such as × • ★ ♥ € and arrows; other characters draw as '?'). A label
// is laid out in its object's XY plane, x along the reading direction and y
// up, so a camera looking along +Z reads it; one em is characterSize world
// units at fontSize 0 and scales with fontSize / kFontOwnSize otherwise. The
// anchor places the text block's box (top = first line's ascent, bottom = last
// line's descent) around the origin; lines are lineSpacing x the font's line
// height apart. Laid-out glyphs are cached per label and text version. Every
// label uses this one font; TextMesh::font is not looked at.

#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct TextDraw;
struct RenderStats;

class GlText {
public:
    static constexpr int kFontOwnSize = 16;

    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    bool Init(std::string_view header);
    // Expects depth testing on and culling off; leaves blending off and depth writes on.
    void Draw(const std::vector<TextDraw>& texts, const Matrix4& viewProjection, int64_t frame,
              RenderStats& stats);
    // Frees the geometry of labels not drawn for a while.
    void Sweep(int64_t frame);
    size_t labelCount() const { return labels_.size(); }

private:
    struct Font;
    struct Label {
        uint64_t version = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        TextAlignment alignment = TextAlignment::Left;
        float lineSpacing = 1.0f;
        GLuint vao = 0;
        GLuint buffer = 0;
        size_t capacity = 0;  // floats the buffer holds
        int vertexCount = 0;
        int64_t lastDrawn = 0;
    };

    bool EnsureFont(RenderStats& stats);
    void Layout(const TextDraw& text, Label& label);
    static void Free(Label& label);

    GlProgram program_;
    GLint modelViewProj_ = -1, color_ = -1, atlas_ = -1;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
    std::unordered_map<uint64_t, Label> labels_;  // by label object id
    std::vector<float> vertices_;                 // layout staging, reused
};

}  // namespace engine
