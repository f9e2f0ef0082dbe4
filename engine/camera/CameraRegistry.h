#pragma once
// Internal to the camera system: the virtual cameras and brains of one engine
// that are active and enabled, and the activation clock that orders cameras of
// equal priority. Lives as a service of its engine, made on first use.

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class VirtualCamera;
class CameraBrain;

class CameraRegistry {
public:
    // The engine's registry, made on first use.
    static CameraRegistry& Of(Engine& engine);

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    // A fresh stamp, later than every one given before.
    uint64_t NextActivation() { return ++activations_; }

    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
    const std::vector<CameraBrain*>& brains() const { return brains_; }

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t activations_ = 0;
};

}  // namespace engine
