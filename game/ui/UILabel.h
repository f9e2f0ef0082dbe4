#pragma once
// A label that writes one value and colour into whichever text elements it
// was given. The engine has one text renderer, so both fields take an
// engine::Text; the two-field shape stays so templates can give a plain and a
// rich label (or the same one twice).

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
}

namespace ovorun {

class UILabel : public engine::Component {
public:
    engine::Ref<engine::Text> unityText;  // plain text element, optional
    engine::Ref<engine::Text> tmpText;    // rich text element, optional
    std::string myValue;
    engine::Color myColor = engine::Color::white;

    const std::string& text() const { return myValue; }
    void SetText(std::string_view value);
    engine::Color color() const { return myColor; }
    void SetColor(engine::Color value);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    // Takes the colour the elements were designed with.
    void Awake() override;

private:
    void SetShown(bool shown);
};

}  // namespace ovorun
