#include "game/player/DNAHandler.h"

#include "engine/object/GameObject.h"

namespace ovorun {

void DNAHandler::Start() {
    // Collected pieces are deactivated, so the inactive ones have to be taken too.
    _listCoinsInObject.clear();
    for (DNA* dna : GetComponentsInChildren<DNA>(true)) _listCoinsInObject.emplace_back(dna);
    taken_ = true;
}

void DNAHandler::OnEnable() {
    // The first enable comes before Start: nothing has been collected yet.
    if (!taken_) return;
    for (const engine::Ref<DNA>& piece : _listCoinsInObject) {
        DNA* dna = piece.get();
        if (dna && !dna->gameObject().activeSelf()) dna->gameObject().SetActive(true);
    }
}

}  // namespace ovorun
