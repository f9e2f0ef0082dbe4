// Layout works in each element's parent's layout space: an element's rect is
// expressed in the coordinates its parent's children share, and its toCanvas
// maps those coordinates (moved, turned and scaled by the element's own
// Transform about its pivot point) to canvas units. With untouched Transforms
// a rect is therefore directly in canvas units, which keeps tests readable,
// and a panel slide (a Transform tween) never changes a rect, only toCanvas.

#include "engine/ui/internal/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/internal/UIModuleImpl.h"
#include "engine/ui/internal/UIParts.h"
#include "engine/ui/internal/UIScreen.h"

namespace engine {
namespace {

// Alignment as fractions: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 AlignmentOf(TextAnchor a) {
    // The enumerators are taken as a 3 by 3 grid counted row by row from the top left. Value 5
    // gives column 5 % 3 = 2 and row 5 / 3 = 1, so (1.0, 0.5): right edge, middle height.
    // Reordering the enum would break this.
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace

// Returns a copy even on a cache hit. The layout recurses while it holds an object's parts, and a
// nested lookup may grow the cache's storage, which would leave a reference dangling.
UIParts UILayout::Pass::PartsOf(const GameObject& object) const {
    if (cache) return cache->Of(object);
    UIParts parts;
    UIParts::Scan(object, parts);
    return parts;
}

namespace {

// A child that fails this test takes no space in a group and is not descended into, so its whole
// subtree keeps the rects of an earlier pass.
bool InLayout(const GameObject& child, const RectTransform* rt) {
    return rt && child.activeSelf();
}

}  // namespace

// Without a current engine, or without a SafeAreaSource service, the insets keep the context's
// initial values.
UILayoutContext UILayoutContext::Current() {
    UILayoutContext c;
    c.screen = UIScreen::Size();
    if (Engine::HasCurrent())
        if (const SafeAreaSource* safe = Engine::Current().Service<SafeAreaSource>())
            safe->GetInsets(c.insetLeft, c.insetBottom, c.insetRight, c.insetTop);
    return c;
}

// Computes p' = pivot + position + linear * (p - pivot), so turning and scaling leave the pivot
// point in place and only localPosition moves it. The z parts of position and scale have no
// effect.
UIAffine UILayout::LocalAffine(const Transform& transform, Vector2 pivotPoint) {
    const Vector3& p = transform.localPosition();
    const Vector3& s = transform.localScale();
    const Quaternion& q = transform.localRotation();
    UIAffine a;
    if (q == Quat::identity) {
        a.linear = glm::mat2(s.x, 0.0f, 0.0f, s.y);
    } else {
        // The rotation seen from the front: a turn about z stays a turn, a flip
        // about x or y shows as the squeeze it looks like.
        const glm::mat3 r = glm::mat3_cast(q);
        // glm matrices are indexed by column, then row. Each column of the rotation is multiplied
        // by its own axis's scale, which means the scale acts first and the rotation second. A
        // half turn about y makes r[0][0] equal to -1 and so mirrors x.
        a.linear = glm::mat2(r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y);
    }
    // Example in x: scale 2, pivot at 100 and no position give an offset of 100 - 200 = -100. The
    // pivot then maps to 200 - 100 = 100, itself, and 110 maps to 120.
    a.offset = pivotPoint + Vector2(p.x, p.y) - a.linear * pivotPoint;
    return a;
}

// Dividing pixels by the scale factor gives canvas units: a screen 1920 pixels wide at scale 2 is
// 960 units wide.
UIRect UILayout::CanvasRect(const Canvas& canvas, const UILayoutContext& context) {
    const float scale =
        UIScreen::ScaleFactor(context.screen, canvas.referenceResolution, canvas.matchWidthOrHeight);
    return {0.0f, 0.0f, context.screen.x / scale, context.screen.y / scale};
}

// Entry point for a whole tree. The root's rect comes from the screen, so the anchors and size on
// its own RectTransform play no part; only its pivot does.
void UILayout::LayoutCanvas(Canvas& canvas, const UILayoutContext& context, UIPartsCache* cache) {
    const Pass pass{context, cache};
    GameObject& object = canvas.gameObject();
    const UIRect rect = CanvasRect(canvas, context);
    const UIParts parts = pass.PartsOf(object);
    const Vector2 pivot = parts.rect ? parts.rect->pivot : Vector2(0.5f);
    const UIAffine toCanvas =
        LocalAffine(object.transform(), rect.min() + pivot * Vector2(rect.width, rect.height));
    // A root without a RectTransform has nowhere to keep these values, which is why the children
    // receive them as arguments.
    if (parts.rect) {
        parts.rect->rect_ = rect;
        parts.rect->toCanvas_ = toCanvas;
    }
    LayoutChildren(object, parts, rect, toCanvas, pass);
}

// Works out where the anchors put an element, without storing a rect, so groups can call it to
// measure before they place. parts.rect must not be null. Example in x: a parent 400 wide at 0,
// anchors 0 and 1, sizeDelta -40, pivot 0.5 and no anchored position give size 360, pivot point
// 200 and left edge 20.
UIRect UILayout::AnchoredRect(GameObject& object, const UIParts& parts, const UIRect& parentRect,
                              const Pass& pass) {
    const UILayoutContext& context = pass.context;
    RectTransform& rt = *parts.rect;
    // The anchors are overwritten on each call, so values set by hand do not last on such an
    // element. A left inset of 100 on a screen 2000 wide gives anchorMin.x = 0.05. The size test
    // keeps an empty screen from dividing by zero.
    if (EnabledPart(parts.safeArea) && context.screen.x > 0.0f && context.screen.y > 0.0f) {
        rt.anchorMin = {context.insetLeft / context.screen.x, context.insetBottom / context.screen.y};
        rt.anchorMax = {1.0f - context.insetRight / context.screen.x,
                        1.0f - context.insetTop / context.screen.y};
    }
    const Vector2 parentSize{parentRect.width, parentRect.height};
    const Vector2 boxMin = parentRect.min() + parentSize * rt.anchorMin;
    const Vector2 boxMax = parentRect.min() + parentSize * rt.anchorMax;
    Vector2 size = boxMax - boxMin + rt.sizeDelta;
    const Vector2 pivotPoint = glm::mix(boxMin, boxMax, rt.pivot) + rt.anchoredPosition;

    // A group that fits its content sizes the axes its anchors do not stretch.
    if (const LayoutGroup* group = EnabledPart(parts.layoutGroup); group && group->fitContent) {
        // The children are measured against the size from before the fit, because the fitted size
        // depends on them.
        const UIRect provisional{pivotPoint.x - size.x * rt.pivot.x, pivotPoint.y - size.y * rt.pivot.y,
                                 size.x, size.y};
        const UIParts::Group kind = parts.groupKind;
        const int main = kind == UIParts::Group::Row ? 0 : 1;
        int n = 0;
        float along = 0.0f, across = 0.0f;
        for (Transform* child : object.transform().children()) {
            GameObject& c = child->gameObject();
            const UIParts cp = pass.PartsOf(c);
            if (!InLayout(c, cp.rect)) continue;
            ++n;
            if (kind == UIParts::Group::Grid) continue;
            // The recursion lets a nested fitting group settle its own size first. Only the width
            // and height are used here; nothing is placed yet.
            const UIRect r = AnchoredRect(c, cp, provisional, pass);
            const Vector2 s{r.width, r.height};
            along += s[main];
            across = std::max(across, s[1 - main]);
        }
        // Starting from the padding means a group with no children shrinks to its padding alone.
        Vector2 fit{group->paddingLeft + group->paddingRight, group->paddingTop + group->paddingBottom};
        if (kind == UIParts::Group::Grid) {
            // The cast relies on groupKind, which Scan sets to Grid only after a dynamic_cast to
            // this type has succeeded.
            const auto& grid = static_cast<const GridLayoutGroup&>(*group);
            // A column count of zero or less is treated as 1, which also protects the division
            // below.
            const int columns = std::max(1, grid.columns);
            // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            const int rows = (n + columns - 1) / columns;
            const int used = std::min(n, columns);
            // With no children, used - 1 would be -1 and take a gap off the padding.
            if (n > 0) {
                fit.x += static_cast<float>(used) * grid.cellSize.x +
                         static_cast<float>(used - 1) * grid.spacing.x;
                fit.y += static_cast<float>(rows) * grid.cellSize.y +
                         static_cast<float>(rows - 1) * grid.spacing.y;
            }
        } else {
            // Gaps lie between children only: three children of 100 with spacing 10 come to 300 +
            // 20 = 320 before padding.
            if (n > 0) along += static_cast<float>(n - 1) * group->spacing[main];
            fit[main] += along;
            fit[1 - main] += across;
        }
        for (int axis = 0; axis < 2; ++axis)
            if (rt.anchorMin[axis] == rt.anchorMax[axis]) size[axis] = fit[axis];
    }
    // Recomputed from the pivot point because the fit may have changed the size. With pivot.y at 1
    // the top edge stays where it is and the group grows downwards.
    return {pivotPoint.x - size.x * rt.pivot.x, pivotPoint.y - size.y * rt.pivot.y, size.x, size.y};
}

// Stores the final rect and map before descending, since the children are laid out in them. The
// pivot point is taken from the given rect, not from the anchors, because a group may have put the
// element elsewhere.
void UILayout::Place(GameObject& object, const UIParts& parts, UIRect rect, const UIAffine& parentToCanvas,
                     const Pass& pass) {
    RectTransform& rt = *parts.rect;
    const Vector2 pivotPoint = rect.min() + rt.pivot * Vector2(rect.width, rect.height);
    rt.rect_ = rect;
    // The right operand applies first: the element's own Transform acts in the parent's layout
    // space, then the parent's map leads to the canvas.
    rt.toCanvas_ = parentToCanvas * LocalAffine(object.transform(), pivotPoint);
    LayoutChildren(object, parts, rt.rect_, rt.toCanvas_, pass);
}

// Without an enabled group each child is placed by its own anchors. With one, a first pass over
// the children finds the size of the block and a second pass places them; both must skip the same
// children, or the block would not match what is placed.
void UILayout::LayoutChildren(GameObject& parent, const UIParts& parentParts, const UIRect& rect,
                              const UIAffine& toCanvas, const Pass& pass) {
    const auto& children = parent.transform().children();
    const LayoutGroup* group = EnabledPart(parentParts.layoutGroup);
    if (!group) {
        for (Transform* child : children) {
            GameObject& c = child->gameObject();
            const UIParts cp = pass.PartsOf(c);
            if (InLayout(c, cp.rect)) Place(c, cp, AnchoredRect(c, cp, rect, pass), toCanvas, pass);
        }
        return;
    }

    const UIRect inner{rect.x + group->paddingLeft, rect.y + group->paddingBottom,
                       rect.width - group->paddingLeft - group->paddingRight,
                       rect.height - group->paddingBottom - group->paddingTop};
    const Vector2 align = AlignmentOf(group->childAlignment);
    const UIParts::Group kind = parentParts.groupKind;
    const int main = kind == UIParts::Group::Row ? 0 : 1;

    // Measure first: the block's size decides where it starts.
    int n = 0;
    float block = 0.0f;
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        const UIParts cp = pass.PartsOf(c);
        if (!InLayout(c, cp.rect)) continue;
        ++n;
        if (kind != UIParts::Group::Grid) {
            const UIRect r = AnchoredRect(c, cp, inner, pass);
            block += main == 0 ? r.width : r.height;
        }
    }

    if (kind == UIParts::Group::Grid) {
        const auto& grid = static_cast<const GridLayoutGroup&>(*group);
        const Vector2 cell = grid.cellSize;
        const int columns = std::max(1, grid.columns);
        const int rows = (n + columns - 1) / columns;
        const int used = std::min(n, columns);
        const float blockW =
            static_cast<float>(used) * cell.x + static_cast<float>(std::max(used - 1, 0)) * grid.spacing.x;
        const float blockH =
            static_cast<float>(rows) * cell.y + static_cast<float>(std::max(rows - 1, 0)) * grid.spacing.y;
        const float left = inner.x + (inner.width - blockW) * align.x;
        // In a y-up space the free height is taken off the top. With inner height 300 and block
        // height 100, align.y 1 starts at the top edge, 0.5 starts 100 below it, and 0 starts 200
        // below so that the block rests on the bottom.
        const float top = inner.y + inner.height - (inner.height - blockH) * (1.0f - align.y);
        int i = 0;
        for (Transform* child : children) {
            GameObject& c = child->gameObject();
            const UIParts cp = pass.PartsOf(c);
            if (!InLayout(c, cp.rect)) continue;
            // Only children in the layout advance the index, so an inactive one leaves no hole.
            // Index 4 in 3 columns is column 1, row 1.
            const int col = i % columns, row = i / columns;
            ++i;
            // A grid gives the child the cell's size whatever its own anchors say. The last cell.y
            // is subtracted because a rect is stored by its bottom edge.
            const UIRect placed{left + static_cast<float>(col) * (cell.x + grid.spacing.x),
                                top - static_cast<float>(row) * (cell.y + grid.spacing.y) - cell.y, cell.x,
                                cell.y};
            Place(c, cp, placed, toCanvas, pass);
        }
        return;
    }

    // Rows and columns: children keep their own sizes. Rows run left to right, columns top to bottom.
    if (n > 0) block += static_cast<float>(n - 1) * group->spacing[main];
    // The cursor is the left edge of the next child in a row, but the top edge of the next child
    // in a column.
    float cursor = main == 0 ? inner.x + (inner.width - block) * align.x
                             : inner.y + inner.height - (inner.height - block) * (1.0f - align.y);
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        const UIParts cp = pass.PartsOf(c);
        if (!InLayout(c, cp.rect)) continue;
        // Measured against the same inner rect as in the first pass, so the sizes add up to the
        // block.
        const UIRect own = AnchoredRect(c, cp, inner, pass);
        UIRect placed{0.0f, 0.0f, own.width, own.height};
        if (main == 0) {
            placed.x = cursor;
            placed.y = inner.y + (inner.height - own.height) * align.y;
            cursor += own.width + group->spacing.x;
        } else {
            // From a cursor at 300, a child 40 high gets y = 260, and with spacing 10 the next
            // child's top is at 250.
            placed.y = cursor - own.height;
            placed.x = inner.x + (inner.width - own.width) * align.x;
            cursor -= own.height + group->spacing.y;
        }
        Place(c, cp, placed, toCanvas, pass);
    }
}

// Lays out an element and its subtree at once. Ancestors are not refreshed: unless the parent is a
// root canvas, its rect and map are used as last stored.
void UILayout::ForceLayout(RectTransform& element) {
    const UILayoutContext context = UILayoutContext::Current();
    UIModule* ui = UIModule::Current();
    // Without a module there is no cache, and each lookup scans the object's components instead.
    const Pass pass{context, ui ? &ui->impl_->parts : nullptr};
    GameObject& object = element.gameObject();
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        LayoutCanvas(*canvas, context, pass.cache);
        return;
    }
    Transform* parent = object.transform().parent();
    if (!parent) return;
    GameObject& p = parent->gameObject();
    const UIParts parentParts = pass.PartsOf(p);
    UIRect parentRect;
    UIAffine parentToCanvas;
    // A root canvas is computed from the screen, as it may have no RectTransform to read from.
    if (Canvas* canvas = p.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        parentRect = CanvasRect(*canvas, context);
        const Vector2 pivot = parentParts.rect ? parentParts.rect->pivot : Vector2(0.5f);
        parentToCanvas = LocalAffine(p.transform(),
                                     parentRect.min() + pivot * Vector2(parentRect.width, parentRect.height));
    } else if (parentParts.rect) {
        parentRect = parentParts.rect->rect_;
        parentToCanvas = parentParts.rect->toCanvas_;
    } else {
        return;  // not part of an interface
    }
    // In a group an element's place depends on its siblings, so all of them are laid out again.
    if (EnabledPart(parentParts.layoutGroup)) {
        LayoutChildren(p, parentParts, parentRect, parentToCanvas, pass);
    } else {
        const UIParts parts = pass.PartsOf(object);
        Place(object, parts, AnchoredRect(object, parts, parentRect, pass), parentToCanvas, pass);
    }
}

}  // namespace engine
