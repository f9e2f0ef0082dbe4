#pragma once
// The keys the game and its tools read. The platform backend maps its own key
// codes onto these; keys it cannot map are not fed.

namespace engine {

enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    P,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    LeftShift,
    F1,
    F11,
    Count,  // not a key: the number of codes
};

}  // namespace engine
