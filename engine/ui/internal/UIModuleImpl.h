#pragma once
// The UI module's private state, shared by the files that implement its
// passes: the frame glue (UIModule.cpp), the draw list (UIDrawBuild.cpp) and
// pointer routing (UIPointer.cpp). Layout and text layout live in UILayout
// and UITextLayout. Everything here is reused from frame to frame.

#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/internal/UIParts.h"
#include "engine/ui/internal/UITextLayout.h"

namespace engine {

class Component;
class Font;
class FontLibrary;
class Image;
class Pictures;
class PointerHandler;
class RectTransform;
class Text;

struct UIModule::Impl {
    // The press scratch has room for more components than an object has: a press allocates nothing.
    explicit Impl(Engine& e) : engine(e) { pressedIds.reserve(32); }

    // An element that catches the pointer, as of the last build, in draw order.
    struct HitTarget {
        ObjectId object;
        UIAffine canvasToLocal;  // canvas units to the element's layout space
        UIRect rect;
        float scale = 1.0f;  // screen pixels per canvas unit
        UIClip clip;         // screen pixels, origin top-left
    };

    // A finger the interface owns, from its press until it lifts.
    struct Pointer {
        int fingerId = 0;
        ObjectId hit;    // the element it went down on
        ObjectId press;  // the handler that took the press (a Component)
        ObjectId drag;   // the handler dragging, once it drags
        float scale = 1.0f;
        Vector2 pressScreen{0.0f};
        Vector2 lastScreen{0.0f};
        bool downSent = false;
        bool dragging = false;
        bool seen = false;  // still reported by the input module this frame
        bool done = false;  // released
    };

    // What the walk down a canvas tree carries from parents to children.
    struct WalkState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool interactable = true;  // the groups' say
        UIClip clip;
        int canvasOrder = 0;
    };

    // The screen map of one element: its layout space to screen pixels, and a
    // frame in pixels centred on its rect (x right, y down along its own axes).
    struct ElementFrame {
        UIAffine toScreen;  // layout space to screen pixels, origin top-left
        Vector2 centre{0.0f};
        Vector2 axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};  // screen pixels per local pixel
        float halfWidth = 0.0f, halfHeight = 0.0f;     // pixels
        float unitScale = 1.0f;                        // pixels per layout unit, both axes averaged
        Vector2 axisScale{1.0f};                       // pixels per layout unit along x, y
        Vector2 Point(Vector2 local) const { return centre + local.x * axisX + local.y * axisY; }
    };

    // Frame glue.
    void Layout();
    void Build(UIDrawList& list);

    // Draw list.
    FontLibrary& Fonts();
    void WalkCanvas(Canvas& canvas, UIDrawList& list);
    void Walk(GameObject& object, WalkState state, UIDrawList& list, bool isWalkRoot);
    bool MakeFrame(const RectTransform& rt, ElementFrame& frame) const;
    // `texture`: what the indices' vertices sample (none for shapes, which fit any batch).
    void AddIndices(UIDrawList& list, const UIClip& clip, uint32_t base, const uint32_t* indices, int count,
                    std::optional<UITexture> texture = std::nullopt);
    void EmitImage(const Image& image, const RectTransform& rt, const ElementFrame& frame, float alpha,
                   const UIClip& clip, UIDrawList& list);
    void EmitIcon(const Image& image, const RectTransform& rt, const ElementFrame& frame, float alpha,
                  const UIClip& clip, UIDrawList& list);
    void EmitPicture(const Image& image, const RectTransform& rt, const ElementFrame& frame, float alpha,
                     const UIClip& clip, UIDrawList& list);
    void EmitText(Text& text, const RectTransform& rt, const ElementFrame& frame, float alpha,
                  const UIClip& clip, UIDrawList& list);

    // Pointer routing.
    void RoutePointers();
    const HitTarget* HitTest(Vector2 screenPosition) const;
    void PressScene(Vector2 screenPosition);
    void Release(Pointer& p, bool overSameElement, bool canceled);

    Engine& engine;
    std::vector<Ref<Canvas>> canvases;  // registration order
    struct Ordered {
        Canvas* canvas;
        int order;
        int registration;
    };
    std::vector<Ordered> drawOrder;
    std::vector<HitTarget> hits;
    std::vector<Pointer> pointers;
    std::vector<ObjectId> pressedIds;  // scratch for a 3D press
    UIPartsCache parts;
    UITextLayout text;
    FontLibrary* fonts = nullptr;
    Pictures* pictures = nullptr;  // the engine's, once any picture was asked for
    bool batchSamples = false;  // the open batch's texture is taken (by a glyph or a picture)
    bool geometry = true;       // this build writes vertices (someone draws them)
    float scale = 1.0f;  // this build's root scale factor (pixels per canvas unit)
    Vector2 screen{0.0f};
};

}  // namespace engine
