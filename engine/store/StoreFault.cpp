/*
 * Turns a fault into a lower-case phrase with no full stop, since callers set it inside longer log
 * sentences.
 */
#include "engine/store/StoreFault.h"

namespace engine {

std::string_view Describe(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return "it works";
        case StoreFault::ReadOnly: return "the save file or its folder is read-only";
        case StoreFault::CantOpen: return "the save file can't be opened";
        case StoreFault::Busy: return "another program is writing to the save file";
        case StoreFault::Full: return "the disk is full";
        case StoreFault::NotAStore: return "the save file is damaged or is not a save file";
        case StoreFault::InUse: return "another Ovorun is running on the same save folder";
    }
    // Only a value outside the enumerators gets here; leaving out a default case lets compilers
    // warn when a new one lacks a phrase.
    return "unknown";
}

}  // namespace engine
