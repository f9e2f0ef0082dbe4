/*
 * Splits Content into Words and appends them to curStr one tick at a time, until one word is left
 * and Content itself is written. Init only stores the text; StartEffect shows it.
 */
#include "game/ui/UITypeWriter.h"

#include "game/ui/UILabel.h"

namespace ovorun {

void UITypeWriter::Start() {
    if (AutoStart) StartEffect();
}

void UITypeWriter::Init(std::string content, float duration) {
    Content = std::move(content);
    Duration = duration;
}

void UITypeWriter::Write(const std::string& text) {
    if (UILabel* label = Label.get()) label->SetText(text);
}

void UITypeWriter::StartEffect() {
    if (Duration <= 0.0f) {
        FinishEffect();
        return;
    }
    // Split at every space, keeping empty words between double spaces.
    Words.clear();
    // Two spaces between a and b give "a", "" and "b", which keeps the spacing when rejoined.
    // Empty Content still gives one empty word, so the division below never meets a zero count.
    size_t begin = 0;
    for (size_t space; (space = Content.find(' ', begin)) != std::string::npos; begin = space + 1)
        Words.push_back(Content.substr(begin, space - begin));
    Words.push_back(Content.substr(begin));

    IsFinished = false;
    wordIndex = 0;
    curStr.clear();
    // Four words over 3 s tick every 0.5 s: words at 0, 0.5 and 1 s, the full text at 1.5 s.
    const float interval = Duration / (static_cast<float>(Words.size()) * 1.5f);
    CancelInvoke("AddCharacter");  // a restart must not leave two ticking
    AddCharacter();
    // With a single word the call above has already finished, so no repeat is started.
    if (!IsFinished) InvokeRepeating("AddCharacter", interval, interval, [this] { AddCharacter(); });
}

void UITypeWriter::AddCharacter() {
    if (wordIndex >= static_cast<int>(Words.size()) - 1) {
        FinishEffect();
        return;
    }
    curStr += ' ';
    curStr += Words[wordIndex];
    ++wordIndex;
    Write(curStr);
}

void UITypeWriter::FinishEffect() {
    IsFinished = true;
    Write(Content);
    wordIndex = 0;
    curStr.clear();
    CancelInvoke("AddCharacter");
}

}  // namespace ovorun
