/*
 * Parses a decimal double from a character range and reports it as std::from_chars does, going
 * through strtod on older libc++.
 */
#include "engine/core/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // strtod would skip blanks and read hex and "inf"; from_chars does neither.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated string, which the caller's range need not be.
    const std::string text(first, last);
    if (text.find_first_of("xXpP") != std::string::npos) return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    // The stop position in the copy becomes one in the caller's range: for "1.5s" strtod stops
    // after 3 characters, giving first + 3.
    const char* end = first + (stop - text.c_str());
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
