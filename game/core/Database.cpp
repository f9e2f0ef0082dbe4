#include "game/core/Database.h"

#include <string>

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
    if (!store.Save()) return false;
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().Notify<SaveObserver>([&text](SaveObserver& o) { o.OnSaved(text); });
    return true;
}

std::optional<GameData> Database::Load(engine::KeyValueStore& store) {
    if (!store.HasKey(kKey)) return std::nullopt;

    const std::string text = store.GetString(kKey);
    GameDataReadResult read = FromJson(text);
    if (read.problems.empty()) return std::move(read.data);

    // Two loads within one clock tick would share a name; never overwrite a backup.
    std::string backupKey = fmt::format("{}{}", kCorruptKeyPrefix, DateTime::Now().ToIsoString());
    for (int n = 2; store.HasKey(backupKey); ++n) {
        backupKey = fmt::format("{}{}.{}", kCorruptKeyPrefix, DateTime::Now().ToIsoString(), n);
    }
    store.SetString(backupKey, text);
    const bool kept = store.Save();

    engine::Log::Error("Saved game data could not be read in full; the original text is kept under '{}'{} and the "
                       "broken parts start from defaults. {} problem(s): {}",
                       backupKey, kept ? "" : " (not yet committed; it goes with the next save)",
                       read.problems.size(), fmt::join(read.problems, "; "));
    return std::move(read.data);
}

bool Database::SaveData() {
    GameManager* gm = GameManager::Instance();
    return gm && SaveData(gm->Data);
}

bool Database::SaveData(const GameData& data) {
    engine::KeyValueStore* store = engine::Engine::Current().store();
    return store && Save(*store, data);
}

std::optional<GameData> Database::LoadData() {
    engine::KeyValueStore* store = engine::Engine::Current().store();
    if (!store) return std::nullopt;
    return Load(*store);
}

}  // namespace ovorun
