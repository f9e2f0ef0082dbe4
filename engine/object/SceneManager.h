#pragma once
// Scenes by build index, loading (always single mode: the new scene replaces
// every loaded scene except the one that survives loads) and background loads
// with held activation. A load's progress climbs to 0.9 over a few frames and
// waits there until activation is allowed; activation builds the scene at the
// start of a frame and completes the operation (progress 1).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Engine;

using SceneBuild = std::function<void(Scene&)>;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Called once when the scene is active; at once when already done.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    int framesLoaded_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build list: a scene's build index is its position in it.
    int AddBuildScene(std::string name, SceneBuild build);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown

    Scene& GetActiveScene() const { return *active_; }
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene& GetSceneAt(int index) const { return *loaded_.at(index); }
    Scene& persistentScene() const { return *persistent_; }
    // Every loaded scene, the persistent one last.
    std::vector<Scene*> LoadedScenes() const;

    // Loads at the start of the next frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name) { LoadScene(BuildIndexOf(name)); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Frames a background load takes to reach 0.9.
    int framesToLoad = 2;

    // Called after a scene has been built and made active.
    void OnSceneLoaded(std::function<void(Scene&)> callback) { sceneLoaded_.push_back(std::move(callback)); }

    // Engine only: advance pending loads (start of each frame); unload everything (shutdown).
    void Update();
    void UnloadAll();

private:
    struct BuildEntry {
        std::string name;
        SceneBuild build;
    };
    void Activate(int buildIndex);
    void Unload(Scene& scene);

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
};

}  // namespace engine
