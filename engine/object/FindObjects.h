#pragma once
// Searches every loaded scene (the persistent one included) for components of a
// type. Objects waiting for destruction are skipped. Slow by design: for
// start-up and lookups that are cached, never per frame.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace engine {

template <typename T, typename F>
void ForEachComponentOfType(bool includeInactive, F&& visit) {
    // By index rather than through LoadedScenes(), so a lookup allocates nothing.
    SceneManager& scenes = Engine::Current().scenes();
    const int loaded = scenes.sceneCount();
    for (int s = 0; s <= loaded; ++s) {
        Scene& scene = s < loaded ? scenes.GetSceneAt(s) : scenes.persistentScene();
        for (int i = 0; i < scene.objectCount(); ++i) {
            GameObject& go = scene.objectAt(i);
            if (go.IsDestroying() || (!includeInactive && !go.activeInHierarchy())) continue;
            // An exact type check for a final T (ComponentCast): this walks every component.
            for (const auto& c : go.components())
                if (auto* t = ComponentCast<T>(c.get())) {
                    if (!visit(*t)) return;
                }
        }
    }
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachComponentOfType<T>(includeInactive, [&](T& t) {
        found = &t;
        return false;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    ForEachComponentOfType<T>(includeInactive, [&](T& t) {
        all.push_back(&t);
        return true;
    });
    return all;
}

}  // namespace engine
