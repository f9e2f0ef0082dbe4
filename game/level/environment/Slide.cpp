#include "game/level/environment/Slide.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace ovorun {

void Slide::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        _mat = renderer->material();
    else
        engine::Log::Warning("Slide on '{}': no mesh renderer; nothing scrolls.", gameObject().name());
}

void Slide::Update() {
    // The engine's materials have one texture, which is the base-colour map as well.
    if (_mat) _mat->SetMainTextureOffset({0.0f, engine::Time::time() * 0.5f});
}

}  // namespace ovorun
