#pragma once
// Internal to the GL backend. Debug builds read glGetError after each pass and
// log each kind of error once (a broken frame repeats every frame); release
// builds skip the round trip. Nothing is thrown.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class GlErrorLog {
public:
    void Check(const char* pass);

private:
    struct Seen {
        const char* pass = nullptr;
        uint32_t code = 0;
    };
    bool AlreadySeen(const char* pass, uint32_t code);

    std::array<Seen, 32> seen_{};
    size_t count_ = 0;
};

}  // namespace engine
