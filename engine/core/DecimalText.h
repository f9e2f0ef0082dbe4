#pragma once
// Reads a decimal floating-point number the way std::from_chars does: no
// locale, no leading blanks, stops at the first character that is not part
// of the number. The web build's standard library reads only integers with
// from_chars; there the text goes through strtod, whose locale is always "C".

#include <charconv>

namespace engine {

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value);

}  // namespace engine
