// The frame's draw list. Canvases are walked in sortingOrder, each tree depth
// first in sibling order, so list order is paint order and its reverse is the
// pointer's order. The same walk writes the hit targets the next input step
// routes presses against, and the items tools and tests read.
//
// Shapes carry their own geometry per vertex (offset from the shape's centre
// and the shape's half size, radius and softness, in pixels), so the shader
// draws rounded corners, borders and soft shadows exactly at any rotation or
// scale, and a partial fill is just a smaller piece of the same shape. A batch
// ends only where the clip rectangle changes (a RectMask) or where glyphs and
// pictures meet (shapes sample nothing and join either), so a screen is a
// handful of draw calls.

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Pictures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UIModuleImpl.h"
#include "engine/ui/internal/UIScreen.h"

namespace engine {
namespace {

constexpr float kEdgeSoftness = 1.0f;  // pixels of antialiased edge
// Corners go round the quad from the upper left; both triangles share the diagonal 0-2.
constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
// Glyph distance units: the field's spread (kPadding texels) spans 0.5.
constexpr float kDistancePerTexel = 0.5f / GlyphAtlas::kPadding;

uint32_t Channel(float v) {
    return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Red lands in the low byte and alpha in the high one, where EmitImage tests it with a shift by
// 24. White at alpha 0.5 packs to 0x80FFFFFF.
uint32_t Pack(const Color& c, float alpha) {
    return Channel(c.r) | Channel(c.g) << 8 | Channel(c.b) << 16 | Channel(c.a * alpha) << 24;
}

// An outer clip that is not enabled limits nothing. Otherwise the overlap is kept: x 0 to 100 with
// x 80 to 130 gives x 80, width 20. Rectangles that miss each other give size 0 but stay enabled,
// so everything is cut away instead of nothing.
UIClip Intersect(const UIClip& outer, const UIClip& inner) {
    if (!outer.enabled) return inner;
    UIClip c;
    c.enabled = true;
    c.x = std::max(outer.x, inner.x);
    c.y = std::max(outer.y, inner.y);
    c.width = std::max(0, std::min(outer.x + outer.width, inner.x + inner.width) - c.x);
    c.height = std::max(0, std::min(outer.y + outer.height, inner.y + inner.height) - c.y);
    return c;
}

// Takes all four corners because a rotation can put any of them at an extreme.
void Bounds(const UIAffine& toScreen, const UIRect& r, Vector2& min, Vector2& max) {
    const Vector2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.width, r.y}),
                                toScreen.Apply({r.x + r.width, r.y + r.height}),
                                toScreen.Apply({r.x, r.y + r.height})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
}

// One rounded-rectangle piece: the local rectangle [lo, hi] (pixels from the
// shape's centre, y down) of the shape `shape`, whose centre sits `offset`
// pixels from the element's centre. Colours run from `top` to `bottom` over
// the shape's height.
struct ShapePiece {
    Vector2 offset{0.0f};
    // Half width, half height, corner radius and edge softness, in pixels.
    Vector4 shape{0.0f};
    uint32_t top = 0, bottom = 0;
};

uint32_t Blend(uint32_t a, uint32_t b, float t) {
    if (a == b) return a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFFu),
                    cb = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t ShapeColor(const ShapePiece& piece, float localY) {
    const float h = piece.shape.y;
    // Runs from 0 at the top edge to 1 at the bottom. Vertices in the soft margin outside the
    // shape clamp to the end colours, and a shape of no height takes the middle mix.
    const float t = h > 0.0f ? Mathf::Clamp01((localY + h) / (2.0f * h)) : 0.5f;
    return Blend(piece.top, piece.bottom, t);
}

}  // namespace

// Looked up on first use; Build checks the pointer itself, so a screen without text or icons does
// not trigger the look-up.
FontLibrary& UIModule::Impl::Fonts() {
    if (!fonts) fonts = &FontLibrary::Of(engine);
    return *fonts;
}

// Works out how one element sits on the screen in pixels; false means it has no drawable size, and
// Walk then skips the element but still visits its children.
bool UIModule::Impl::MakeFrame(const RectTransform& rt, ElementFrame& frame) const {
    const glm::mat2& a = rt.toCanvas().linear;
    const Vector2 b = rt.toCanvas().offset;
    // glm matrices are column-major, so a[0] is where the canvas x axis goes. The y parts change
    // sign because canvas y runs up and screen y down: at scale 2 on a 1080 high screen, canvas y
    // 100 lands on 1080 - 200 = 880.
    frame.toScreen.linear = glm::mat2(scale * a[0][0], -scale * a[0][1], scale * a[1][0], -scale * a[1][1]);
    frame.toScreen.offset = {scale * b.x, screen.y - scale * b.y};
    const float sx = glm::length(a[0]) * scale, sy = glm::length(a[1]) * scale;
    // Written as negated comparisons so that NaN fails too; the divisions below need both lengths
    // above zero.
    if (!(sx > 1e-6f) || !(sy > 1e-6f)) return false;  // scaled to nothing
    const UIRect& r = rt.rect();
    frame.centre = frame.toScreen.Apply(r.center());
    frame.axisX = frame.toScreen.linear[0] / sx;
    // Negated again, so that axisY points down the element, as the local y of the shape pieces
    // does.
    frame.axisY = -frame.toScreen.linear[1] / sy;
    frame.halfWidth = 0.5f * r.width * sx;
    frame.halfHeight = 0.5f * r.height * sy;
    frame.axisScale = {sx, sy};
    // Lengths without a direction, such as a radius or a border, use the mean of the two scales.
    frame.unitScale = 0.5f * (sx + sy);
    return true;
}

// Appends indices to the last batch or opens a new one. A call without a texture is a shape and
// fits the last batch whenever the clip matches. For shape, glyph, shape, picture under one clip,
// the glyph claims the first batch, the second shape joins it and the picture opens another.
void UIModule::Impl::AddIndices(UIDrawList& list, const UIClip& clip, uint32_t base, const uint32_t* indices,
                                int count, std::optional<UITexture> texture) {
    const bool fits = !list.batches.empty() && list.batches.back().clip == clip &&
                      (!texture || !batchSamples || list.batches.back().texture == *texture);
    if (!fits) {
        UIBatch& b = list.batches.emplace_back();
        b.firstIndex = static_cast<uint32_t>(list.indices.size());
        b.clip = clip;
        batchSamples = false;
    }
    if (texture && !batchSamples) {
        list.batches.back().texture = *texture;
        batchSamples = true;
    }
    for (int i = 0; i < count; ++i) list.indices.push_back(base + indices[i]);
    list.batches.back().indexCount += static_cast<uint32_t>(count);
}

namespace {

void PushShapeVertex(UIDrawList& list, const UIModule::Impl::ElementFrame& frame, const ShapePiece& piece,
                     Vector2 local) {
    UIVertex& v = list.vertices.emplace_back();
    // Only the position carries the piece's offset; `local` stays relative to the piece's own
    // centre, which its shape is measured from.
    v.position = frame.Point(piece.offset + local);
    v.local = local;
    v.shape = piece.shape;
    v.color = ShapeColor(piece, local.y);
    v.mode = static_cast<uint32_t>(UIVertexMode::Shape);
}

}  // namespace

// Draws a picture if one is named, else an icon, else a shape. A shape is painted back to front:
// shadow, border, fill.
void UIModule::Impl::EmitImage(const Image& image, const RectTransform& rt, const ElementFrame& frame,
                               float alpha, const UIClip& clip, UIDrawList& list) {
    if (!image.picture.empty()) {
        EmitPicture(image, rt, frame, alpha, clip, list);
        return;
    }
    if (image.iconCodepoint != 0) {
        EmitIcon(image, rt, frame, alpha, clip, list);
        return;
    }
    const float hw = frame.halfWidth, hh = frame.halfHeight;
    // Capped at the shorter half side: 100 by 20 pixels with a radius of 30 gets 10, a pill.
    const float radius = std::min(std::max(image.cornerRadius, 0.0f) * frame.unitScale, std::min(hw, hh));
    const float border = std::max(image.borderWidth, 0.0f) * frame.unitScale;
    // Widened by the border so the visible rim keeps an even thickness round the corners; square
    // corners stay square.
    const float outerRadius = radius > 0.0f ? radius + border : 0.0f;
    const float soft = kEdgeSoftness;

    const auto quad = [&](const ShapePiece& piece, Vector2 lo, Vector2 hi) {
        const auto base = static_cast<uint32_t>(list.vertices.size());
        PushShapeVertex(list, frame, piece, {lo.x, lo.y});
        PushShapeVertex(list, frame, piece, {hi.x, lo.y});
        PushShapeVertex(list, frame, piece, {hi.x, hi.y});
        PushShapeVertex(list, frame, piece, {lo.x, hi.y});
        AddIndices(list, clip, base, kQuad, 6);
    };

    if ((image.shadowOffset != Vector2(0.0f) || image.shadowSoftness > 0.0f) &&
        image.shadowColor.a * alpha > 0.0f) {
        ShapePiece shadow;
        const float s = std::max(soft, image.shadowSoftness * frame.unitScale);
        shadow.offset = {image.shadowOffset.x * frame.axisScale.x, -image.shadowOffset.y * frame.axisScale.y};
        shadow.shape = {hw + border, hh + border, outerRadius, s};
        shadow.top = shadow.bottom = Pack(image.shadowColor, alpha);
        // Grown by the softness on each side to leave room for the soft edge outside the shape.
        quad(shadow, {-hw - border - s, -hh - border - s}, {hw + border + s, hh + border + s});
    }
    if (border > 0.0f && image.borderColor.a * alpha > 0.0f) {
        ShapePiece edge;
        edge.shape = {hw + border, hh + border, outerRadius, soft};
        edge.top = edge.bottom = Pack(image.borderColor, alpha);
        quad(edge, {-hw - border - soft, -hh - border - soft}, {hw + border + soft, hh + border + soft});
    }

    ShapePiece fill;
    fill.shape = {hw, hh, radius, soft};
    fill.top = Pack(image.color, alpha);
    fill.bottom = image.useGradient ? Pack(image.gradientBottom, alpha) : fill.top;
    // Both ends must pack to alpha 0 to skip; a gradient may fade from clear to opaque.
    if ((fill.top >> 24) == 0 && (fill.bottom >> 24) == 0) return;
    const float amount = image.fillMethod == Image::FillMethod::None ? 1.0f : image.fillAmount();
    // Shadow and border are already in the list, so an empty bar keeps its frame.
    if (amount <= 0.0f) return;
    const Vector2 lo{-hw - soft, -hh - soft}, hi{hw + soft, hh + soft};
    if (amount >= 1.0f) {
        quad(fill, lo, hi);
        return;
    }
    switch (image.fillMethod) {
        case Image::FillMethod::None:
            break;
        case Image::FillMethod::Horizontal:
            // Only the quad shrinks, not the shape, so the left corners stay round and the cut is
            // straight. Half width 100 at 0.25 cuts at -100 + 50 = -50.
            quad(fill, lo, {-hw + 2.0f * hw * amount, hi.y});
            break;
        case Image::FillMethod::Vertical:  // from the bottom; local y runs down
            quad(fill, {lo.x, hh - 2.0f * hh * amount}, hi);
            break;
        case Image::FillMethod::Radial360: {
            // A fan from the centre, clockwise from straight up, whose outer
            // points run along the shape's box (its corners included).
            const float ex = hi.x, ey = hi.y;
            const float end = 2.0f * Mathf::PI * amount;
            const auto edgePoint = [&](float angle) {
                // Angle 0 gives (0, -1), straight up since local y runs down, and a quarter turn
                // gives (1, 0), to the right.
                const Vector2 d{std::sin(angle), -std::cos(angle)};
                // Distance along the ray to the box's vertical and horizontal sides; the nearer
                // one is hit. A ray parallel to a side gets 1e30 instead of a division by zero,
                // and it loses the min.
                const float tx = std::fabs(d.x) > 1e-6f ? ex / std::fabs(d.x) : 1e30f;
                const float ty = std::fabs(d.y) > 1e-6f ? ey / std::fabs(d.y) : 1e30f;
                return d * std::min(tx, ty);
            };
            // Angle from straight up to the upper right corner: 45 degrees for a square, more for
            // a wide box.
            const float corner = std::atan2(ex, ey);
            const float corners[4] = {corner, Mathf::PI - corner, Mathf::PI + corner,
                                      2.0f * Mathf::PI - corner};
            const auto base = static_cast<uint32_t>(list.vertices.size());
            PushShapeVertex(list, frame, fill, {0.0f, 0.0f});
            PushShapeVertex(list, frame, fill, edgePoint(0.0f));
            uint32_t points = 1;
            // Corners already swept past become fan points; without them the edge would cut
            // straight across the corner.
            for (float c : corners)
                if (c < end) PushShapeVertex(list, frame, fill, edgePoint(c)), ++points;
            PushShapeVertex(list, frame, fill, edgePoint(end));
            ++points;
            // `points` leaves out the centre. A square at 0.5 has the start, two corners and the
            // end, so 4 points and 3 triangles.
            for (uint32_t i = 1; i < points; ++i) {
                const uint32_t tri[3] = {0, i, i + 1};
                AddIndices(list, clip, base, tri, 3);
            }
            break;
        }
    }
}

void UIModule::Impl::EmitIcon(const Image& image, const RectTransform& rt, const ElementFrame& frame,
                              float alpha, const UIClip& clip, UIDrawList& list) {
    Font* font = Fonts().Get(image.iconFont);
    if (!font || image.color.a * alpha <= 0.0f) return;
    const GlyphInfo& g = font->Glyph(image.iconCodepoint);
    if (!g.present || g.size.x <= 0.0f) return;
    // The glyph's size includes padding on both sides; it is taken off so that the visible ink
    // fills the rect, and added back to the quad below so that the field's margin is drawn.
    Vector2 ink = g.size - Vector2(2.0f * g.padding);
    if (ink.x <= 0.0f || ink.y <= 0.0f) ink = g.size;
    const UIRect& r = rt.rect();
    const float em = std::min(r.width / ink.x, r.height / ink.y);  // layout units per em
    if (!(em > 0.0f)) return;
    const Vector2 c = r.center();
    const Vector2 half = 0.5f * ink * em + Vector2(g.padding * em);
    // Distance covered by one screen pixel: atlas texels per pixel times distance per texel. A
    // glyph drawn at half its atlas size passes two texels per pixel, so the value doubles.
    const float softness = GlyphAtlas::kGlyphPixels / (em * frame.unitScale) * kDistancePerTexel;
    const Vector2 corners[4] = {{c.x - half.x, c.y + half.y},
                                {c.x + half.x, c.y + half.y},
                                {c.x + half.x, c.y - half.y},
                                {c.x - half.x, c.y - half.y}};
    const Vector2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
    const auto base = static_cast<uint32_t>(list.vertices.size());
    const uint32_t color = Pack(image.color, alpha);
    for (int i = 0; i < 4; ++i) {
        UIVertex& v = list.vertices.emplace_back();
        v.position = frame.toScreen.Apply(corners[i]);
        v.local = uvs[i];
        v.shape = {0.0f, softness, 0.0f, 0.0f};
        v.color = color;
        v.mode = static_cast<uint32_t>(UIVertexMode::Glyph);
    }
    AddIndices(list, clip, base, kQuad, 6, UITexture::Glyphs);
}

void UIModule::Impl::EmitPicture(const Image& image, const RectTransform& rt, const ElementFrame& frame,
                                 float alpha, const UIClip& clip, UIDrawList& list) {
    if (!pictures) pictures = engine.Service<Pictures>();
    const PictureCell* cell = pictures ? pictures->Find(image.picture) : nullptr;
    // An unknown name draws nothing; it does not fall back to the icon or shape.
    if (!cell || image.color.a * alpha <= 0.0f) return;
    // Pictures are square: the largest square that fits, centred.
    const UIRect& r = rt.rect();
    const float half = 0.5f * std::min(r.width, r.height);
    const Vector2 c = r.center();
    const Vector2 corners[4] = {
        {c.x - half, c.y + half}, {c.x + half, c.y + half}, {c.x + half, c.y - half}, {c.x - half, c.y - half}};
    const Vector2 uvs[4] = {cell->uvTopLeft,
                            {cell->uvBottomRight.x, cell->uvTopLeft.y},
                            cell->uvBottomRight,
                            {cell->uvTopLeft.x, cell->uvBottomRight.y}};
    const auto base = static_cast<uint32_t>(list.vertices.size());
    const uint32_t color = Pack(image.color, alpha);
    for (int i = 0; i < 4; ++i) {
        UIVertex& v = list.vertices.emplace_back();
        v.position = frame.toScreen.Apply(corners[i]);
        v.local = uvs[i];
        v.color = color;
        v.mode = static_cast<uint32_t>(UIVertexMode::Picture);
    }
    AddIndices(list, clip, base, kQuad, 6, UITexture::Pictures);
}

void UIModule::Impl::EmitText(Text& t, const RectTransform& rt, const ElementFrame& frame, float alpha,
                              const UIClip& clip, UIDrawList& list) {
    const UIRect& r = rt.rect();
    const std::span<const UIGlyphQuad> quads = text.Layout(t, Fonts().Get(t.font), r);
    if (quads.empty()) return;
    // Read after Layout, which may have shrunk the text; the size is 0 until a first layout.
    const float size = t.laidOutSize();
    const float softness = GlyphAtlas::kGlyphPixels / (size * frame.unitScale) * kDistancePerTexel;
    // Outline width and text size are both in canvas units, so their ratio needs no screen scale.
    // It is capped at 0.5, the whole spread of the field.
    const float outline =
        t.outlineWidth > 0.0f
            ? std::min(0.5f, t.outlineWidth * GlyphAtlas::kGlyphPixels / size * kDistancePerTexel)
            : 0.0f;
    const auto emit = [&](Vector2 shift, uint32_t color, uint32_t outlineColor) {
        for (const UIGlyphQuad& q : quads) {
            const Vector2 corners[4] = {
                {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}, {q.min.x, q.min.y}};
            const Vector2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            const auto base = static_cast<uint32_t>(list.vertices.size());
            for (int i = 0; i < 4; ++i) {
                UIVertex& v = list.vertices.emplace_back();
                v.position = frame.toScreen.Apply(r.min() + shift + corners[i]);
                v.local = uvs[i];
                v.shape = {outline, softness, 0.0f, 0.0f};
                v.color = color;
                v.outline = outlineColor;
                v.mode = static_cast<uint32_t>(UIVertexMode::Glyph);
            }
            AddIndices(list, clip, base, kQuad, 6, UITexture::Glyphs);
        }
    };
    // Shadow first, so the text covers it. The outline takes the shadow's colour too, which makes
    // the shadow as wide as the outlined text.
    if (t.shadowOffset != Vector2(0.0f) && t.shadowColor.a * alpha > 0.0f) {
        const uint32_t shadow = Pack(t.shadowColor, alpha);
        emit(t.shadowOffset, shadow, shadow);
    }
    emit(Vector2(0.0f), Pack(t.color, alpha), Pack(t.outlineColor, alpha));
}

// Visits one object, then its children. `state` is a copy, so what a group or mask changes reaches
// the descendants but not the siblings.
void UIModule::Impl::Walk(GameObject& object, WalkState state, UIDrawList& list, bool isWalkRoot) {
    if (!object.activeInHierarchy()) return;
    const UIParts found = parts.Of(object);  // a copy: the walk below grows the cache
    if (!isWalkRoot)
        if (const Canvas* nested = EnabledPart(found.canvas); nested && nested->overrideSorting)
            return;  // drawn in its own sorting order
    RectTransform* rt = found.rect;
    const CanvasGroup* group = EnabledPart(found.canvasGroup);
    Graphic* graphic = EnabledPart(found.graphic);
    Image* image = graphic ? found.image : nullptr;
    Text* label = graphic ? found.text : nullptr;
    const Selectable* selectable = EnabledPart(found.selectable);
    const ScrollRect* scroll = EnabledPart(found.scroll);
    const bool mask = EnabledPart(found.mask) != nullptr;
    if (!rt && !isWalkRoot) return;  // not an interface element
    if (group) {
        // A group of 0.5 under 0.5 gives 0.25, or 0.5 if it ignores the groups above.
        state.alpha = group->ignoreParentGroups ? group->alpha() : state.alpha * group->alpha();
        state.blocksRaycasts = group->blocksRaycasts && (group->ignoreParentGroups || state.blocksRaycasts);
        state.interactable = group->interactable && (group->ignoreParentGroups || state.interactable);
    }
    const bool visible = state.alpha > 0.0f;
    // A fully faded subtree is still walked while it blocks raycasts, since it goes on taking
    // hits.
    if (!visible && !state.blocksRaycasts) return;

    ElementFrame frame;
    if (rt && MakeFrame(*rt, frame)) {
        if (visible && image && geometry) EmitImage(*image, *rt, frame, state.alpha, state.clip, list);
        if (visible && label && geometry) EmitText(*label, *rt, frame, state.alpha, state.clip, list);
        // Pushed in paint order, with the clip from above and before this element's own mask is
        // added.
        if (graphic && graphic->raycastTarget && state.blocksRaycasts)
            hits.push_back({object.id(), rt->toCanvas().Inverse(), rt->rect(), scale, state.clip});
        if (visible && (graphic || selectable || scroll)) {
            UIItem& item = list.items.emplace_back();
            item.element = object.id();
            item.name = object.name();
            item.kind = scroll       ? UIItemKind::ScrollView
                        : selectable ? found.controlKind
                        : label      ? UIItemKind::Text
                                     : UIItemKind::Image;
            if (label) item.text = label->text();
            Bounds(frame.toScreen, rt->rect(), item.min, item.max);
            item.alpha = (graphic ? graphic->color.a : 1.0f) * state.alpha;
            // What Selectable::IsInteractable works out, with the groups already known from the walk.
            item.interactable =
                state.blocksRaycasts &&
                (selectable ? selectable->interactable && state.interactable : scroll != nullptr);
            item.canvasOrder = state.canvasOrder;
        }
        // Done after the element itself is drawn, so the mask cuts only its descendants.
        if (mask || scroll) {
            Vector2 lo, hi;
            Bounds(frame.toScreen, rt->rect(), lo, hi);
            UIClip own;
            own.enabled = true;
            // Rounded outwards so partly covered pixels stay: 10.3 to 20.6 gives x 10, width 11. A
            // turned mask clips to its upright bounding box.
            own.x = static_cast<int>(std::floor(lo.x));
            own.y = static_cast<int>(std::floor(lo.y));
            own.width = static_cast<int>(std::ceil(hi.x)) - own.x;
            own.height = static_cast<int>(std::ceil(hi.y)) - own.y;
            state.clip = Intersect(state.clip, own);
        }
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), state, list, false);
}

void UIModule::Impl::WalkCanvas(Canvas& canvas, UIDrawList& list) {
    // Set before the walk, because MakeFrame and the hit targets read it.
    scale = canvas.scaleFactor();
    WalkState state;
    state.canvasOrder = canvas.sortingOrder;
    if (!canvas.isRootCanvas()) {
        // A nested canvas drawn in its own order still fades with the groups above it.
        for (Transform* p = canvas.transform().parent(); p; p = p->parent()) {
            const CanvasGroup* g = p->gameObject().GetComponent<CanvasGroup>();
            if (!g || !g->isActiveAndEnabled()) continue;
            state.alpha *= g->alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            state.interactable = state.interactable && g->interactable;
            if (g->ignoreParentGroups) break;
        }
    }
    // The canvas's own group is applied inside Walk, as the loop above starts at the parent.
    Walk(canvas.gameObject(), state, list, true);
}

void UIModule::Impl::Build(UIDrawList& list) {
    list.Clear();
    hits.clear();
    // Needed before any walk: MakeFrame flips y with it.
    screen = UIScreen::Size();
    list.screenWidth = static_cast<int>(screen.x);
    list.screenHeight = static_cast<int>(screen.y);

    drawOrder.clear();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Other nested canvases are painted during their parent's walk.
        if (c->isRootCanvas() || c->overrideSorting)
            drawOrder.push_back({c, c->sortingOrder, static_cast<int>(i)});
    }
    std::sort(drawOrder.begin(), drawOrder.end(), [](const Ordered& a, const Ordered& b) {
        // std::sort is not stable, so equal orders fall back on the index in `canvases` to stay
        // the same from frame to frame.
        return a.order != b.order ? a.order < b.order : a.registration < b.registration;
    });
    for (const Ordered& o : drawOrder) WalkCanvas(*o.canvas, list);

    // The library (and its atlas) comes with the first text or icon drawn.
    if (fonts) {
        // Taken after the walks, since they may be what sets `fonts`.
        const GlyphAtlas& atlas = fonts->atlas();
        list.atlas = {atlas.pixels().data(), atlas.width(), atlas.height(), atlas.version()};
    } else {
        list.atlas = {};
    }
}

}  // namespace engine
