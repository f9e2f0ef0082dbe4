#pragma once
// Internal: the one place that calls the lifecycle messages of components and
// keeps their flags consistent. Engine, GameObject and SceneManager use it.

namespace engine {

class Component;
class GameObject;

class Lifecycle {
public:
    // Awake (first time) and OnEnable as the component's object and flag allow.
    static void Wake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    // The object's activeInHierarchy changed: update the subtree and tell it.
    static void PropagateActive(GameObject& root);
    // Frees the object with its subtree at once: OnDisable, then OnDestroy, then memory.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

private:
    static void DisableTree(GameObject& object);
    static void NotifyDestroyTree(GameObject& object);
    static void FreeTree(GameObject& object);
    static void EndRoutines(Component& c);
};

}  // namespace engine
