#pragma once
// A caller-chosen name for tweens, to find or kill them as a group: either an
// int or a string. An int never equals a string (7 is not "7"); the empty id
// names no tween.

#include <string>
#include <utility>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(value) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(const char* value) : value_(std::string(value ? value : "")) {}

    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return !std::holds_alternative<std::monostate>(value_); }

private:
    std::variant<std::monostate, int, std::string> value_;
};

}  // namespace engine
