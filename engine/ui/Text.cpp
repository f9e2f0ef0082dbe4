/*
 * SetNumber goes through SetText, which bumps the version only when the bytes differ, so setting
 * the same text again leaves the layout's inputs unchanged.
 */
#include "engine/ui/Text.h"

#include <charconv>

namespace engine {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    Changed();
}

void Text::SetNumber(int64_t value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;  // 24 characters hold every int64
    SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace engine
