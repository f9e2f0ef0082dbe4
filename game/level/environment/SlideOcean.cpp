/*
 * Keeps the renderer's material from Start and sets its offset in Update from absolute game time
 * rather than by adding steps, so uneven frames cannot make the scroll drift.
 */
#include "game/level/environment/SlideOcean.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace ovorun {

void SlideOcean::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        _mat = renderer->material();
    else
        engine::Log::Warning("SlideOcean on '{}': no mesh renderer; nothing scrolls.", gameObject().name());
}

void SlideOcean::Update() {
    const float t = engine::Time::time();
    if (_mat) _mat->SetMainTextureOffset({-t * 0.5f, t * 0.5f});
}

}  // namespace ovorun
