#pragma once
// Egg shells burst the same way on the road and on the island: a piece gets a
// dynamic body under gravity and one impulse whose x, y and z are independent
// integer draws from the global random source, in that order (so a seed
// replays the same burst).

namespace engine {
class Transform;
}

namespace ovorun {

struct ImpulseRange {
    int min;
    int max;  // excluded
};

// Nothing happens for a null piece.
void ThrowShellPiece(engine::Transform* piece, const ImpulseRange& x, const ImpulseRange& y,
                     const ImpulseRange& z);

}  // namespace ovorun
