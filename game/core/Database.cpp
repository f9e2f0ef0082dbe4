/*
 * Keeps the game's document as one JSON text in the key-value store and turns it back into data on
 * load, setting a copy aside before damaged text can be overwritten. Functions handed a store do
 * the reading and writing; those without one fetch the current engine's store and pass it on. When
 * the engine reports a store fault, this second layer also asks for the player's notice.
 */
#include "game/core/Database.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/CoreServices.h"
#include "game/core/DateTime.h"
#include "game/core/GameDataJson.h"
#include "game/core/GameManager.h"

namespace ovorun {

bool Database::Save(engine::KeyValueStore& store, const GameData& data) {
    const std::string text = ToJson(data);
    store.SetString(kKey, text);
    // A failed save returns before the notification, so observers hear only texts the store took.
    if (!store.Save()) return false;
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().Notify<SaveObserver>([&text](SaveObserver& o) { o.OnSaved(text); });
    return true;
}

namespace {

// A damaged list can hold thousands of bad entries; the log line names the first few.
std::string Listed(const std::vector<std::string>& lines) {
    constexpr std::size_t kShown = 8;
    // Exactly eight lines are still listed whole; eleven give the first eight and "; and 3 more".
    if (lines.size() <= kShown) return fmt::format("{}", fmt::join(lines, "; "));
    return fmt::format("{}; and {} more", fmt::join(lines.begin(), lines.begin() + kShown, "; "),
                       lines.size() - kShown);
}

}  // namespace

std::optional<GameData> Database::Load(engine::KeyValueStore& store) {
    // Whatever the row holds, of whatever type, so that a backup keeps all of it.
    const std::optional<std::string> stored = store.GetRaw(kKey);
    if (!stored) return std::nullopt;
    const std::string& text = *stored;

    GameDataReadResult read = FromJson(text);
    // A row of another type may still parse without trouble; the mismatch counts as a problem so
    // that it gets a backup too. It goes in front so that a list cut to eight still names it.
    if (store.GetString(kKey) != text) read.problems.insert(read.problems.begin(), "stored as another type than text");
    if (read.problems.empty() && read.repairs.empty()) return std::move(read.data);

    // Two loads within one clock tick would share a name; never overwrite a backup.
    std::string backupKey = fmt::format("{}{}", kCorruptKeyPrefix, DateTime::Now().ToIsoString());
    // The plain name counts as the first, so the next backup ends in .2. The time is read again on
    // each pass, so the suffix may follow a later time.
    for (int n = 2; store.HasKey(backupKey); ++n) {
        backupKey = fmt::format("{}{}.{}", kCorruptKeyPrefix, DateTime::Now().ToIsoString(), n);
    }
    store.SetString(backupKey, text);
    // A failed save doesn't stop the load; it only changes how the log line describes the backup.
    const bool kept = store.Save();
    // A read-only store never overwrites the text, so its file keeps the original.
    const std::string_view pending = kept               ? ""
                                     : store.writable() ? " (not yet committed; it goes with the next save)"
                                                        : " for this run; the read-only file keeps it as it was";

    if (!read.problems.empty()) {
        engine::Log::Error("Saved game data could not be read in full; the original text is kept under '{}'{} and the "
                           "broken parts start from defaults. {} problem(s): {}{}{}",
                           backupKey, pending, read.problems.size(), Listed(read.problems),
                           read.repairs.empty() ? "" : ". Repaired: ", Listed(read.repairs));
    } else {
        engine::Log::Warning("Saved game data held values out of range; they are repaired and the original text is "
                             "kept under '{}'{}. {} repair(s): {}",
                             backupKey, pending, read.repairs.size(), Listed(read.repairs));
    }
    return std::move(read.data);
}

bool Database::SaveData() {
    // Without a game manager there is no document to write: the result is false and the player
    // gets no notice.
    GameManager* gm = GameManager::Instance();
    return gm && SaveData(gm->Data);
}

namespace {

void TellPlayer(engine::Engine& engine) {
    const engine::StoreFault fault = engine.storeFault();
    if (fault == engine::StoreFault::None) return;
    if (auto* notice = engine.Service<SaveProblemNotice>()) notice->ShowSaveProblem(Database::SaveProblemMessage(fault));
}

}  // namespace

std::string Database::SaveProblemMessage(engine::StoreFault fault) {
    return fmt::format("Your progress can't be saved: {}.", engine::Describe(fault));
}

bool Database::SaveData(const GameData& data) {
    engine::Engine& engine = engine::Engine::Current();
    engine::KeyValueStore* store = engine.store();
    // A missing store takes the same path as a failed save.
    const bool saved = store && Save(*store, data);
    if (!saved) TellPlayer(engine);
    return saved;
}

std::optional<GameData> Database::LoadData() {
    engine::Engine& engine = engine::Engine::Current();
    engine::KeyValueStore* store = engine.store();
    TellPlayer(engine);  // from the start: a long play may come before the first save
    // The caller sees the same empty result as when nothing was ever saved. The fault is passed on
    // before this check, so a missing store doesn't skip it.
    if (!store) return std::nullopt;
    return Load(*store);
}

void Database::Checkpoint() {
    if (engine::KeyValueStore* store = engine::Engine::Current().store()) store->Checkpoint();
}

}  // namespace ovorun
