/*
 * Maps an error code to its fixed name; the settings parser matches failure keys against these
 * same names. The views point at string literals, so they stay valid for good.
 */
#include "engine/services/AdMediation.h"

namespace engine {

std::string_view AdErrorName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case AdErrorCode::DoNotLoad: return "DoNotLoad";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unspecified";
}

}  // namespace engine
