/*
 * Lists the label for drawing while enabled, and raises its version only when the text really
 * differs.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Engine.h"

namespace engine {

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

void TextMesh::OnEnable() {
    JoinRenderWorld(&RenderWorld::texts, *this, slot_, Engine::Current());
}

void TextMesh::OnDisable() {
    LeaveRenderWorld(&RenderWorld::texts, slot_);
}

}  // namespace engine
