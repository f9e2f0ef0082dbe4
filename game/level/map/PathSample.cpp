/*
 * Derives an orientation and a sideways direction from up and forward. Both methods test the same
 * cases in the same order, so their fallbacks stay matched.
 */
#include "game/level/map/PathSample.h"

namespace ovorun {
namespace {

// Equal as the reference engine compares vectors: closer than 1e-5.
bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    // Compares squared lengths to avoid a root: 1e-5 squared is 1e-10.
    return engine::Vec3::SqrMagnitude(a - b) < 1e-10f;
}

}  // namespace

engine::Quaternion PathSample::rotation() const {
    if (!Same(up, forward)) return engine::Quat::LookRotation(forward, up);
    if (Same(up, engine::Vec3::up)) return engine::Quat::LookRotation(engine::Vec3::up, engine::Vec3::back);
    return engine::Quat::LookRotation(forward, engine::Vec3::up);
}

engine::Vector3 PathSample::right() const {
    if (!Same(up, forward)) return engine::Vec3::Normalized(engine::Vec3::Cross(up, forward));
    // Crossing world up with itself would give a zero vector, which has no direction to normalize.
    if (Same(up, engine::Vec3::up)) return engine::Vec3::right;
    return engine::Vec3::Normalized(engine::Vec3::Cross(engine::Vec3::up, forward));
}

}  // namespace ovorun
