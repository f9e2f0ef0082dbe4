#pragma once
// What a gate says it grows: one sign per part (legs, arms, body, head, in the
// order the runner meets the gates), of which the gate shows only its own, and
// the colour of the kind it would grow it in (the runner's Runner::GateKind),
// which follows the runner's pickups. The spawner tells each gate its place when
// it puts it on the road; a gate never told shows no sign. Looks only: the part
// grown is the runner's rule.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace ovorun {

class GateLook : public engine::Component {
public:
    // The paints of one renderer by kind: [0] without a kind, [k + 1] for kind k; each entry
    // is the renderer's whole list of materials.
    using KindPaints = std::vector<std::vector<std::shared_ptr<engine::Material>>>;
    struct KindPainted {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<const KindPaints> paints;
    };

    std::vector<engine::Ref<engine::GameObject>> partSigns;  // by part, filled by the gate's recipe
    std::vector<KindPainted> kindPainted;                    // frame, veil, sign; filled by the recipe

    // Shows sign `part` alone; any other value hides them all.
    void ShowPart(int part);
    int shownPart() const { return shownPart_; }
    // Paints the gate in kind `kind`'s colour; -1 (or a kind without paints) paints it plain.
    // The recipe paints it plain once it has filled kindPainted.
    void ShowKind(int kind);
    int shownKind() const { return shownKind_; }

    void OnEnable() override;
    // Follows the runner's gate kind; without a runner the gate stays as it is.
    void LateUpdate() override;

private:
    engine::Ref<engine::Component> runner_;  // the component that is the Runner
    int shownPart_ = -1;
    int shownKind_ = -2;  // none painted yet
    int framesToLookUp_ = 0;
};

}  // namespace ovorun
