#pragma once
// A loaded scene: it owns its game objects. The scene manager creates and
// unloads scenes; one extra scene holds the objects that survive scene loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    GameObject& CreateGameObject(std::string name = "GameObject");
    std::vector<GameObject*> GetRootGameObjects() const;
    int objectCount() const { return static_cast<int>(objects_.size()); }
    GameObject& objectAt(int i) const { return *objects_[i]; }

    // Moves an object and its subtree into this scene; identities are kept.
    void MoveIn(GameObject& subtreeRoot);

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
