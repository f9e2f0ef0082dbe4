/*
 * Keeps one value and one colour and copies them to whichever of the two text elements are set.
 */
#include "game/ui/UILabel.h"

#include "engine/ui/Text.h"

namespace ovorun {

void UILabel::Awake() {
    if (engine::Text* plain = unityText.get()) myColor = plain->color;
    // Read second, so the rich element's colour wins when both are set; with neither, myColor
    // keeps its value.
    if (engine::Text* rich = tmpText.get()) myColor = rich->color;
}

void UILabel::SetText(std::string_view value) {
    myValue = value;
    if (engine::Text* plain = unityText.get()) plain->SetText(myValue);
    if (engine::Text* rich = tmpText.get()) rich->SetText(myValue);
}

void UILabel::SetColor(engine::Color value) {
    myColor = value;
    if (engine::Text* plain = unityText.get()) plain->color = value;
    if (engine::Text* rich = tmpText.get()) rich->color = value;
}

void UILabel::SetShown(bool shown) {
    if (engine::Text* plain = unityText.get()) plain->SetEnabled(shown);
    if (engine::Text* rich = tmpText.get()) rich->SetEnabled(shown);
}

}  // namespace ovorun
