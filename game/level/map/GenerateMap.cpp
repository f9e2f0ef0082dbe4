#include "game/level/map/GenerateMap.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"

namespace ovorun {

void GenerateMap::Start() {
    const engine::GameObject* marker = startPos.get();
    if (!roadBlock || !marker) {
        engine::Log::Error("GenerateMap on '{}': the block template or the start marker is not set.",
                           gameObject().name());
        return;
    }
    const engine::Vector3 origin = marker->transform().position();
    for (int i = 0; i < numberOfBlock; ++i) {
        // Built under the generator first, so the block keeps the rotation its template gives it.
        engine::GameObject& block = engine::Instantiate(roadBlock, &transform());
        block.transform().SetPosition(origin + engine::Vec3::right * (kBlockSpacing * static_cast<float>(i)));
        block.SetName("Block " + std::to_string(i + 1));
    }
}

}  // namespace ovorun
