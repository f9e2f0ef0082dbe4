#pragma once
// Where the player's GameData lives between runs: one JSON text under the key
// "GameData" of the key-value store.
//
// The store-level functions below are public and stay so: tests, tools and the
// crash checks use them directly. SaveData()/LoadData(), which work on the game
// manager's live document, belong beside them and are built on them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreFault.h"
#include "game/core/GameData.h"

namespace engine {
class KeyValueStore;
}

namespace ovorun {

class Database {
public:
    static constexpr std::string_view kKey = "GameData";
    // A stored text that could not be read in full is kept under this prefix
    // followed by the ISO time of the load that found it.
    static constexpr std::string_view kCorruptKeyPrefix = "GameData.corrupt.";

    // Writes the document and hands the store's writes to its writer thread,
    // which commits them without the frame waiting. False when the store can't
    // save (read-only, or the writer's last commit failed; the store has logged
    // why, and the write stays pending for the next Save).
    static bool Save(engine::KeyValueStore& store, const GameData& data);

    // None when nothing was ever saved. A stored text with any problem is first
    // copied to a backup key and committed, so the next Save cannot overwrite the
    // only copy; one error is logged and what could be read is returned, with
    // defaults in the broken parts.
    static std::optional<GameData> Load(engine::KeyValueStore& store);

    // The game's own calls: the game manager's live document, in the engine's
    // store. Without a usable store (it could not be opened; already logged)
    // nothing is written and SaveData returns false; the game goes on in memory.
    // A store that can't be written (the engine has logged why, once) also
    // tells the player through SaveProblemNotice; LoadData then still returns
    // what the store holds, so a save that can only be read is played on.
    static bool SaveData();
    static bool SaveData(const GameData& data);
    static std::optional<GameData> LoadData();

    // Asks the store's writer thread to fold the write-ahead log into its file:
    // a few milliseconds of disk work, started at a quiet moment (the run's start screen).
    static void Checkpoint();

    // What the player is told when progress can't be saved.
    static std::string SaveProblemMessage(engine::StoreFault fault);
};

}  // namespace ovorun
