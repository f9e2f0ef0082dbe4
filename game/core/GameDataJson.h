#pragma once
// The stored text form of GameData: a JSON object with "User" and "Setting", each
// holding the fields by their member names in declaration order, indented by two
// spaces. Writing the same data always gives the same text, so a save that was
// loaded and saved again is byte for byte what it was.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameData.h"

namespace ovorun {

struct GameDataReadResult {
    // What could be read; every field that was missing or broken holds its default.
    GameData data;
    // One readable line per broken part ("User.Money: expected an integer, found
    // \"lots\""). Missing and unknown members are not problems.
    std::vector<std::string> problems;
};

std::string ToJson(const GameData& data);

// Never throws. Text that is not JSON at all gives defaults and one problem; a
// list or map keeps its good entries and drops (and reports) the bad ones.
GameDataReadResult FromJson(std::string_view text);

}  // namespace ovorun
