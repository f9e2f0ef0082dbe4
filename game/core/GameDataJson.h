#pragma once
// The stored text form of GameData: a JSON object with "User" and "Setting", each
// holding the fields by their member names in declaration order, indented by two
// spaces. Writing the same data always gives the same text, so a save that was
// loaded and saved again is byte for byte what it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameData.h"

namespace ovorun {

// The bounds a loaded document is held to (see the member rules in GameDataJson.cpp).
struct GameDataLimits {
    // The real document is three levels deep; anything past this is refused
    // while parsing, before it can exhaust the stack of whoever walks it.
    static constexpr int kMaxDepth = 64;
    // Longer names are cut at a UTF-8 character boundary.
    static constexpr std::size_t kNameBytes = 64;
    // Egg kinds are 0..kEggKinds-1 (WorldManager::kEggKindsPerWorld; flow sits above core).
    static constexpr int kEggKinds = 6;
};

struct GameDataReadResult {
    // What could be read; every field that was missing or broken holds its default,
    // and every field out of its range holds the nearest valid value.
    GameData data;
    // One readable line per broken part ("User.Money: expected an integer, found
    // a string of 4 bytes"). Missing and unknown members are not problems.
    std::vector<std::string> problems;
    // One line per well-formed member whose value was out of range and was
    // repaired ("User.Level: 0 raised to 1"), per worn item that is not owned
    // (its in-use number becomes -1), and per member that appeared more than
    // once (the last one counts, as in every JSON reader).
    std::vector<std::string> repairs;
};

std::string ToJson(const GameData& data);

// Never throws. Text that is not JSON at all, or nested deeper than kMaxDepth,
// gives defaults and one problem; a list or map keeps its good entries and drops
// (and reports) the bad ones. Values in range pass untouched, so a document this
// wrote reads back with no problems and no repairs.
GameDataReadResult FromJson(std::string_view text);

}  // namespace ovorun
