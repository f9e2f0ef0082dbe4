/*
 * Creates a uniquely named directory with mkdtemp, which replaces the X characters in place and so
 * needs a writable buffer.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovorun-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    // Filesystem errors land here instead of being thrown from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
