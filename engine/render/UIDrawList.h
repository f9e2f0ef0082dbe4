#pragma once
// The interface of one frame, as the UI module hands it to the render backend:
// one vertex stream and index list in screen pixels (origin top-left, y down),
// cut into batches only where the clip rectangle changes, drawn after the 3D
// scene in list order with straight-alpha blending, no depth test and no face
// culling. Every vertex samples the one glyph atlas (single channel, signed
// distance: 0.5 on the outline of a glyph), samples the sheet of pictures, or
// draws a rounded-rectangle shape worked out per pixel, so a whole screen is a
// handful of draw calls (a batch also ends where glyphs and pictures meet).
//
// `items` lists what is on screen for tools and headless tests (which texts and
// buttons, where): its string views point into the elements and stay valid
// until the element changes or is freed. Lists are reused from frame to frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Object.h"

namespace engine {

enum class UIVertexMode : uint8_t {
    // A rounded rectangle: `local` is the pixel's offset from the shape's centre
    // along the element's own axes (x right, y down, pixels), `shape` = (half
    // width, half height, corner radius, edge softness) in pixels. Coverage is
    // the rounded box's signed distance at `local`, smoothed over the softness
    // (a soft shadow uses a large softness). A quad may cover only part of its
    // shape (a fill amount): `local` still counts from the whole shape's centre.
    // A radius of min(half width, half height) makes a circle or a pill.
    Shape = 0,
    // A signed-distance glyph: `local` is the atlas coordinate (0..1),
    // `shape` = (outline width in distance units 0..0.5, edge softness, 0, 0).
    // The field holds 0.5 on the glyph's edge and changes by 0.5 over the
    // atlas's padding; the softness is the distance one screen pixel spans.
    Glyph = 1,
    // A picture of a template (Pictures.h): `local` is the coordinate in the
    // picture sheet; the texel (premultiplied) is tinted by the colour.
    Picture = 2,
};

// What a batch samples: the glyph atlas, or the sheet of pictures. Shapes
// sample nothing and join whichever batch is open.
enum class UITexture : uint8_t { Glyphs = 0, Pictures = 1 };

struct UIVertex {
    Vector2 position{0.0f};  // screen pixels, origin top-left, y down
    Vector2 local{0.0f};
    Vector4 shape{0.0f};
    uint32_t color = 0xFFFFFFFFu;    // RGBA8, R in the lowest byte, straight alpha
    uint32_t outline = 0x00000000u;  // glyphs only: the outline's colour
    uint32_t mode = 0;               // UIVertexMode
};

// Clip rectangle in screen pixels, origin top-left; a disabled clip draws everywhere.
struct UIClip {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const UIClip&) const = default;
};

struct UIBatch {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UIClip clip;
    UITexture texture = UITexture::Glyphs;
};

// The glyph atlas: one byte per texel, `version` bumps whenever texels change
// (upload again only then).
struct UIAtlasView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint64_t version = 0;
};

enum class UIItemKind : uint8_t { Image, Text, Button, Toggle, Slider, ScrollView };

// One visible element, in draw order.
struct UIItem {
    ObjectId element;         // the element's GameObject
    UIItemKind kind = UIItemKind::Image;
    std::string_view name;    // the element's object name
    std::string_view text;    // Text only
    Vector2 min{0.0f};        // screen-pixel bounds (origin top-left), axis aligned
    Vector2 max{0.0f};
    float alpha = 1.0f;       // colour alpha times the groups' alpha
    bool interactable = true; // buttons, toggles, sliders: can take a press now
    int canvasOrder = 0;
};

struct UIDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIBatch> batches;
    UIAtlasView atlas;
    std::vector<UIItem> items;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        items.clear();
    }
};

}  // namespace engine
