#pragma once
// The bonus zone beyond the arena: a row of numbered blocks the kicked boss
// flies over. Blocks light up in their own colour as the body passes (world x),
// the landing sets the run's coin reward, and the farthest landing ever (world
// z) is kept as BestScore with a marker over it, shown only after the fight.
// The boss sets `enemy` when it starts; the blocks and colours are scene data.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/core/EventParam.h"
#include "game/core/PvMonobehavior.h"

namespace engine {
class Material;
}

namespace ovorun {

class Bonus : public PvMonobehavior {
public:
    static constexpr float kLightAhead = 30.0f;    // a block lights while the body is within this in x
    static constexpr float kMarkerHeight = 4.0f;   // the best-score marker's world height
    static constexpr float kCheckpointStep = 61.0f;
    static constexpr int kCheckpoints = 10;
    static constexpr const char* kWinPlacement = "Win game";
    static constexpr int kWinPlacementId = 1;

    engine::Ref<engine::GameObject> _bonus;
    engine::Template bestScoreObj;
    engine::Ref<engine::GameObject> startPoint;
    engine::Template checkpointPrefab;
    std::vector<engine::Ref<engine::GameObject>> bonusPoints;
    std::vector<std::shared_ptr<engine::Material>> bonusColors;
    engine::Ref<engine::GameObject> enemy;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStateChanged(const EventParam& param);
    void GetBonusHandler(const EventParam& payload);
    // Building aid: ten zone checkpoints, one every 61 units towards lower local x.
    void GenerateCheckPoint();
    // The index in bonusPoints of the block holding `part` (the block or one of its children), or -1.
    int BlockIndexOf(const engine::Transform& part) const;

private:
    void PlaceMarker(float x, float z);

    bool listening_ = false;
};

}  // namespace ovorun
