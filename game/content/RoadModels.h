#pragma once
// The baked shapes of what lies on the road, drawn so each reads at phone size
// by its outline alone: a coin is a rimmed disc, DNA a double helix, a key a
// key, a saw a toothed blade, thorns a bed of spikes, a hammer a spiked ball, a
// mine a studded dome. Each is built once and shared by every instance; a model
// of one paint is one draw. Main thread only.

#include <array>
#include <memory>

#include "game/content/ModelBake.h"

namespace ovorun::content {

// The paints of the two-paint models: the body and its bright or sharp details.
enum RoadPaint { kBodyPaint = 0, kDetailPaint = 1 };

const BakedMesh& CoinModel();        // upright disc in XY, about 1 across; one paint
const BakedMesh& DnaModel();         // upright helix, about 0.9 wide and 1.6 tall; one paint
const BakedMesh& KeyModel();         // upright in XY, about 1.5 tall; one paint
const BakedMesh& SawModel();         // toothed blade 2.6 across in XY, 0.2 thick; body and hub
const BakedMesh& SpikesModel();      // 3 × 0.5 × 2.5: a plate and its spikes
const BakedMesh& SpikedBallModel();  // a ball 1.4 across and its spikes
const BakedMesh& MineModel();        // 1 × 0.6 × 1: a dome and its studs

// The parts a gate grows, in the order the runner meets the gates.
inline constexpr int kGateParts = 4;
struct GatePartLook {
    const char* label;  // what the gate's sign says
};
inline constexpr std::array<GatePartLook, kGateParts> kGatePartLooks{
    {{"LEGS"}, {"ARMS"}, {"BODY"}, {"HEAD"}}};
// A small figure of part `part` (0 <= part < kGateParts), about 1.6 tall, feet at y = 0;
// the part itself in the body paint, the rest of the figure in the detail paint. An empty
// mesh for an unknown part.
const BakedMesh& GatePartModel(int part);

}  // namespace ovorun::content
