#pragma once
// The game's logging facade. Development builds write through the engine log
// with a prefix per level; the shipped (release) build writes nothing, so no
// caller may depend on its output.

#include <string>
#include <string_view>

namespace ovorun {

enum class PvColor { White, Green, Yellow, Red, Cyan };

class PvDebug {
public:
    static inline std::string prefixNormal = "[Ovorun] ";
    static inline std::string prefixWarning = "[Ovorun warning] ";
    static inline std::string prefixError = "[Ovorun error] ";
    static inline std::string prefix = "[Ovorun] ";

#ifdef NDEBUG
    static inline bool enabled = false;
#else
    static inline bool enabled = true;
#endif

    // True when a debug line would be written: callers skip formatting one nobody would read.
    static bool Wanted();
    static void Log(std::string_view o);
    static void Log(std::string_view o, PvColor color);
    static void LogWarning(std::string_view o);
    static void LogError(std::string_view o);
};

}  // namespace ovorun
