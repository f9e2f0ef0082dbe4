/*
 * Keeps named pools and finds them by comparing names one after another; each pool has its own
 * allocation, so references from CreatePool survive the vector's growth and end only when Clear or
 * the manager's destruction frees the pools.
 */
#include "engine/pool/PoolManager.h"

namespace engine {

SpawnPool& PoolManager::CreatePool(std::string_view name) {
    if (SpawnPool* existing = GetPool(name)) return *existing;
    pools_.push_back(std::make_unique<SpawnPool>(std::string(name)));
    return *pools_.back();
}

SpawnPool* PoolManager::GetPool(std::string_view name) const {
    for (const auto& p : pools_)
        if (p->name() == name) return p.get();
    return nullptr;
}

std::vector<std::string> PoolManager::PoolNames() const {
    std::vector<std::string> names;
    names.reserve(pools_.size());
    for (const auto& p : pools_) names.push_back(p->name());
    return names;
}

void PoolManager::Clear() {
    pools_.clear();
}

}  // namespace engine
