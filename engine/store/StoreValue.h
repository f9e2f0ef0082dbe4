#pragma once
// A value as the store keeps it: text, a float or an int, or monostate for a
// key that is deleted. The type column holds a value's index here, so the
// frame thread's reads and the writer thread's commits agree on it.

#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::monostate, std::string, float, int>;

}  // namespace engine
