/*
 * Queues scene loads and carries them out one at a time. Both load calls add an operation to
 * pending_; Update advances the front one and, once it may activate, hands it to Activate, which
 * swaps the scenes. The persistent scene is kept outside loaded_, so a load leaves it alone.
 */
#include "engine/object/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // Index -1 marks scenes that are not in the build list. The empty "Untitled" scene gives
    // active_ a target before the first load.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

int SceneManager::AddBuildScene(std::string name, SceneBuild build) {
    build_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(build_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    // The first match wins when names repeat. LoadScene by name passes -1 on, and LoadSceneAsync
    // rejects it with an error.
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : loaded_) scenes.push_back(s.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

void SceneManager::LoadScene(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    if (op) op->framesLoaded_ = framesToLoad;  // no background phase: activate at the next frame start
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("Scene with build index {} can't be loaded: the build list has {} scene(s).", buildIndex,
                   build_.size());
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    pending_.push_back(op);
    return op;
}

void SceneManager::Update() {
    // One load at a time, in request order, as background loads queue up.
    while (!pending_.empty()) {
        std::shared_ptr<AsyncOperation> op = pending_.front();
        if (op->framesLoaded_ < framesToLoad) {
            ++op->framesLoaded_;
            // With framesToLoad 2, the first update gives 0.45, the second 0.9, and the third
            // activates the scene if allowed.
            op->progress_ = 0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(std::max(1, framesToLoad));
            return;
        }
        op->progress_ = 0.9f;
        // A held operation stays at the front, so it also holds back every load requested after
        // it.
        if (!op->allowSceneActivation) return;
        // Removed before activation, so a load requested while the scene is built queues up
        // normally. The local shared_ptr keeps the operation alive.
        pending_.erase(pending_.begin());
        Activate(op->buildIndex_);
        op->progress_ = 1.0f;
        op->done_ = true;
        // By now done_ is set, so a callback registered from inside another runs at once instead
        // of joining this list.
        auto callbacks = std::move(op->completed_);
        for (auto& cb : callbacks) cb(*op);
        return;  // later loads start next frame
    }
}

void SceneManager::Activate(int buildIndex) {
    // Single mode: everything but the persistent scene goes first.
    auto old = std::move(loaded_);
    loaded_.clear();
    auto placeholder = std::make_unique<Scene>(build_[buildIndex].name, buildIndex);
    Scene& scene = *placeholder;
    loaded_.push_back(std::move(placeholder));
    // The new scene becomes active before the old ones unload, so objects that OnDestroy handlers
    // create in the active scene land in the new one.
    active_ = &scene;
    for (auto& s : old) Unload(*s);
    old.clear();

    engine_.clock().levelLoadTime = engine_.clock().time;
    engine_.BeginBuild();
    build_[buildIndex].build(scene);
    engine_.EndBuild();
    // These run before the operation's own callbacks, while its progress is still 0.9 and isDone
    // is false.
    for (auto& cb : sceneLoaded_) cb(scene);
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded_ = false;
    // Roots one by one: OnDestroy handlers may create or destroy other objects.
    for (int guard = 0; !scene.objects_.empty() && guard < 1000000; ++guard) {
        // Climbs from the last object to its root, so a parent is destroyed together with its
        // subtree. The guard ends the loop if handlers keep creating objects.
        GameObject& root = scene.objects_.back()->transform().root().gameObject();
        Lifecycle::DestroyNow(root);
    }
}

void SceneManager::UnloadAll() {
    pending_.clear();
    // The emptied Scene objects stay in loaded_, so active_ remains valid for handlers that create
    // objects during shutdown.
    for (auto& s : loaded_) Unload(*s);
    Unload(*persistent_);
    // Anything created during shutdown lands in the active scene; sweep it too.
    for (auto& s : loaded_) Unload(*s);
    Unload(*persistent_);
}

}  // namespace engine
