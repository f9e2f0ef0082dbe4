#pragma once
// Named pools of templates, one set per engine (Engine::Current().pools()).
// Pools live until the engine shuts down; their instances belong to the scenes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pool/SpawnPool.h"

namespace engine {

class PoolManager {
public:
    // The pool of that name, made when missing.
    SpawnPool& CreatePool(std::string_view name);
    // Null when there is no pool of that name.
    SpawnPool* GetPool(std::string_view name) const;
    bool HasPool(std::string_view name) const { return GetPool(name) != nullptr; }
    // In creation order.
    std::vector<std::string> PoolNames() const;

    // Forgets every pool; the instances stay with their scenes.
    void Clear();

private:
    std::vector<std::unique_ptr<SpawnPool>> pools_;
};

}  // namespace engine
