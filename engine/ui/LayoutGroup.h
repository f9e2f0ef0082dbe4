#pragma once
// Places the active children of its element in a row, a column or a grid,
// each layout pass before anything is drawn. Children keep their own sizes
// (rows and columns) or get cellSize (grids); padding insets the parent's rect;
// spacing separates neighbours. With fitContent the group's element resizes
// to hold its children (a scroll view's content).

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/TextMesh.h"

namespace engine {

class LayoutGroup : public Component {
public:
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    Vector2 spacing{0.0f};
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

protected:
    LayoutGroup() = default;
};

class HorizontalLayoutGroup final : public LayoutGroup {};
class VerticalLayoutGroup final : public LayoutGroup {};
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{200.0f, 200.0f};
    int columns = 3;  // fixed column count
};

}  // namespace engine
