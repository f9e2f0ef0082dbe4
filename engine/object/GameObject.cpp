#include "engine/object/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Timer.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().GetActiveScene();
    GameObject& go = scene.CreateGameObject(std::move(name));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    transform->awoken_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.gameObject_ = this;
    components_.push_back(std::move(owned));
    Engine& engine = Engine::Current();
    engine.RegisterBehaviour(c);
    if (engine.building()) {
        engine.AddToBuild(c);
    } else {
        Lifecycle::Wake(c);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Lifecycle::PropagateActive(*this);
}

void Destroy(GameObject& object, float delay) {
    if (object.IsDestroying()) return;
    if (delay > 0.0f) {
        Ref<GameObject> ref(object);
        Engine::Current().timers().Add(Engine::Current().clock().time + delay, false,
                                       [ref] {
                                           if (GameObject* go = ref.get()) Destroy(*go);
                                       },
                                       nullptr);
        return;
    }
    Engine::Current().QueueDestroy(object);
}

void Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        Ref<Component> ref(component);
        Engine::Current().timers().Add(Engine::Current().clock().time + delay, false,
                                       [ref] {
                                           if (Component* c = ref.get()) Destroy(*c);
                                       },
                                       nullptr);
        return;
    }
    Engine::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    Scene& persistent = Engine::Current().scenes().persistentScene();
    if (&root.gameObject().scene() == &persistent) return;
    persistent.MoveIn(root.gameObject());
}

}  // namespace engine
