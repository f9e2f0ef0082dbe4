/*
 * Both overloads create a root named after the recipe, run the recipe on it and return it, all
 * between BeginBuild and EndBuild. They differ in the root's pose: one sets it in world space, the
 * other leaves what the recipe gave.
 */
#include "engine/object/Template.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace engine {

GameObject& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = GameObject::Create(recipe.name() + "(Clone)", parent);
    // The recipe may give its root a scale; position and rotation are the caller's.
    recipe.Build(root);
    // Set after Build, these world values replace any position or rotation the recipe gave the
    // root.
    root.transform().SetPositionAndRotation(position, rotation);
    engine.EndBuild();
    return root;
}

GameObject& Instantiate(const Template& recipe, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = GameObject::Create(recipe.name() + "(Clone)", parent);
    recipe.Build(root);
    engine.EndBuild();
    return root;
}

}  // namespace engine
