#pragma once
// Reveals a label's text word by word over Duration seconds: the first word
// at once, then one more every Duration / (words × 1.5) seconds (the repeating
// delayed call "AddCharacter"); the last word arrives with FinishEffect, which
// writes the whole Content. The text grows with a leading space.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace ovorun {

class UILabel;

class UITypeWriter : public engine::Component {
public:
    bool AutoStart = false;
    std::string Content;
    float Duration = 0.0f;  // seconds
    bool IsFinished = true;
    engine::Ref<UILabel> Label;
    std::vector<std::string> Words;
    int wordIndex = 0;
    std::string curStr;

    void Init(std::string content, float duration);
    void StartEffect();
    void AddCharacter();  // adds one word
    void FinishEffect();

    void Start() override;

private:
    void Write(const std::string& text);
};

}  // namespace ovorun
