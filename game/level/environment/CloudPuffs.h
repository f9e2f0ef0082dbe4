#pragma once
// The puffy look of the cloud layer (CloudStyle::Puffs): the cloud cells of a
// tile become rounded puffs (each cell at a cloud's rim, every other one inside,
// where the big puffs overlap), flattened domes on the layer's common base, as
// wide and as tall as the cell lies deep inside its cloud, so a cloud is a
// cluster of small puffs at its rim rising to big ones at its heart. Sizes and
// offsets vary by a hash of the cell (the same on every build). Vertex colours
// shade each puff from white on top to a bluish grey underneath. Built in the
// layer's own units (cells of 1 across, stretched back by the layer's scale).

#include <memory>

namespace engine {
class Mesh;
}  // namespace engine

namespace ovorun {

class Clouds;

// The puffs of the tile whose first cell is (tileX, tileZ); an empty mesh where the tile holds no cloud.
std::shared_ptr<engine::Mesh> BuildCloudPuffs(const Clouds& clouds, int tileX, int tileZ);

}  // namespace ovorun
