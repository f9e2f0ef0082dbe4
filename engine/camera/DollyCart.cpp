/*
 * Advances a distance along a path from the chosen update callback and places the object there;
 * without a path nothing moves.
 */
#include "engine/camera/DollyCart.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void DollyCart::Start() {
    // A zero step puts the object on the path at its starting position.
    Advance(0.0f);
}

void DollyCart::Update() {
    if (updateMethod == UpdateMethod::Update) Advance(Time::deltaTime());
}

void DollyCart::FixedUpdate() {
    if (updateMethod == UpdateMethod::FixedUpdate) Advance(Time::fixedDeltaTime());
}

void DollyCart::Advance(float deltaTime) {
    DollyPath* track = path.get();
    if (!track) return;
    // Storing the standardized distance keeps it bounded however long the cart runs.
    position = track->StandardizeDistance(position + speed * deltaTime);
    Transform& t = transform();
    if (alignToPath)
        t.SetPositionAndRotation(track->EvaluatePosition(position), track->EvaluateOrientation(position));
    else
        t.SetPosition(track->EvaluatePosition(position));
}

}  // namespace engine
