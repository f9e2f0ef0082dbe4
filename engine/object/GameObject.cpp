/*
 * Creates game objects, attaches their components, switches them on and off, and arranges their
 * destruction. An object owns its components, with the Transform first, and every later component
 * enters through Attach, which registers it and then wakes it or leaves it to the current build.
 * Destruction is handed to the engine's queue, either directly or after a timer.
 */
#include "engine/object/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Timer.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // A child is created in its parent's scene; without a parent the active scene is used.
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().GetActiveScene();
    GameObject& go = scene.CreateGameObject(std::move(name));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    // The Transform is set up by hand instead of through Attach: it is marked awake here and is
    // not registered as a behaviour.
    transform->gameObject_ = this;
    transform->awoken_ = true;
    // Taken before the move below empties the pointer. It stays valid when the vector grows, since
    // only the owning pointers move.
    transform_ = transform.get();
    // Most objects carry a few components: one allocation for them rather than one per doubling.
    components_.reserve(4);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    // The owner must be set before registration and waking, because the component's accessors
    // dereference it.
    c.gameObject_ = this;
    components_.push_back(std::move(owned));
    Engine& engine = Engine::Current();
    engine.RegisterBehaviour(c);
    if (engine.building()) {
        // Waking is put off during a build, so that Awake can see the finished tree.
        engine.AddToBuild(c);
    } else {
        Lifecycle::Wake(c);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Set before propagating, so the walk works from the new state.
    activeSelf_ = value;
    Lifecycle::PropagateActive(*this);
}

namespace {
// A delayed destroy is a timer that finds its target again when it fires.
template <typename T>
void DestroyLater(T& target, float delay) {
    // The timer holds a Ref, not the reference itself, as the target may be gone by then; in that
    // case nothing happens. At clock time 10 a delay of 2 fires at 12.
    Ref<T> ref(target);
    Engine& engine = Engine::Current();
    engine.timers().Add(engine.clock().time + delay, false,
                        [ref] {
                            if (T* alive = ref.get()) Destroy(*alive);
                        },
                        nullptr);
}
}  // namespace

void Destroy(GameObject& object, float delay) {
    if (object.IsDestroying()) return;
    if (delay > 0.0f) DestroyLater(object, delay);
    else Engine::Current().QueueDestroy(object);
}

void Destroy(Component& component, float delay) {
    if (delay > 0.0f) DestroyLater(component, delay);
    else Engine::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // Acts on the root, so passing a child moves the tree's top object.
    Transform& root = object.transform().root();
    Scene& persistent = Engine::Current().scenes().persistentScene();
    if (&root.gameObject().scene() == &persistent) return;
    persistent.MoveIn(root.gameObject());
}

}  // namespace engine
