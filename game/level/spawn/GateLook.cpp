/*
 * Switches a gate's signs and materials. ShowPart is called from outside, while LateUpdate finds
 * the runner, keeps a reference to it and hands its gate kind to ShowKind. ShowKind returns at
 * once when the kind is unchanged, so the materials are set only on a change.
 */
#include "game/level/spawn/GateLook.h"

#include "engine/object/FindObjects.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/Runner.h"

namespace ovorun {
namespace {
// A search of every object: done again only this often (frames) while no runner is found.
constexpr int kLookUpInterval = 30;
}  // namespace

void GateLook::ShowPart(int part) {
    const bool known = part >= 0 && part < static_cast<int>(partSigns.size());
    shownPart_ = known ? part : -1;
    for (size_t i = 0; i < partSigns.size(); ++i)
        if (engine::GameObject* sign = partSigns[i].get()) sign->SetActive(static_cast<int>(i) == shownPart_);
}

void GateLook::ShowKind(int kind) {
    if (kind == shownKind_) return;
    shownKind_ = kind;
    for (const KindPainted& painted : kindPainted) {
        engine::MeshRenderer* renderer = painted.renderer.get();
        if (!renderer || !painted.paints || painted.paints->empty()) continue;
        // Entry 0 is the plain one, so kind 2 needs at least four entries to use entry 3; with
        // three, or for kind -1, entry 0 is taken.
        const size_t entry = kind >= 0 && static_cast<size_t>(kind) + 1 < painted.paints->size()
                                ? static_cast<size_t>(kind) + 1
                                : 0;
        const auto& paints = (*painted.paints)[entry];
        for (size_t i = 0; i < paints.size(); ++i) renderer->SetSharedMaterial(i, paints[i]);
    }
}

void GateLook::OnEnable() {
    framesToLookUp_ = 0;
}

void GateLook::LateUpdate() {
    const auto* runner = dynamic_cast<const Runner*>(runner_.get());
    if (!runner) {
        // A search sets the count to 30, so thirty calls return here before the next one; OnEnable
        // zeroes it to search on the first frame.
        if (framesToLookUp_-- > 0) return;
        framesToLookUp_ = kLookUpInterval;
        Runner* found = engine::FindObjectOfType<Runner>();
        runner_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
        runner = found;
        if (!runner) return;
    }
    ShowKind(runner->GateKind());
}

}  // namespace ovorun
