// The store file as the game finds it at start-up: opened with KeyValueStore,
// then its "GameData" read through Database::Load. Half the inputs get SQLite's
// 16-byte magic in front, so mutations reach past the header check.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/Database.h"

namespace {

constexpr std::string_view kMagic{"SQLite format 3\0", 16};

void RemoveStoreFiles(const std::filesystem::path& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovorun::fuzz::InstallQuietLog();
    const std::filesystem::path file = ovorun::fuzz::ScratchFolder() / "store.db";
    RemoveStoreFiles(file);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with(kMagic) || size == 0 || (data[0] & 1) == 0)
        ovorun::fuzz::WriteFile(file, {}, data, size);
    else
        ovorun::fuzz::WriteFile(file, kMagic, data + 1, size - 1);

    if (auto store = engine::KeyValueStore::Open(file)) {
        (void)store->GetRaw(ovorun::Database::kKey);
        (void)ovorun::Database::Load(*store);
        (void)store->Keys();
    }
    RemoveStoreFiles(file);
    return 0;
}
