#pragma once
// Moves its own object along a DollyPath at a steady speed: for camera moves
// along a track (a virtual camera on this object, or following it, rides
// along). An open path stops the cart at its ends; a looped one goes round.

#include "engine/camera/DollyPath.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class DollyCart final : public Component {
public:
    enum class UpdateMethod { Update, FixedUpdate };

    Ref<DollyPath> path;
    float position = 0.0f;  // distance along the path, local units
    float speed = 0.0f;     // units per second, either sign; 0 stands still
    UpdateMethod updateMethod = UpdateMethod::Update;
    // Turn the object to face along the path (world up); else leave its rotation alone.
    bool alignToPath = true;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Advance(float deltaTime);
};

}  // namespace engine
