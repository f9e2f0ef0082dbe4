#pragma once
// A template (prefab) is a named recipe that builds an object tree onto a fresh
// root. Instantiate runs it inside a build, so every Awake of the new tree sees
// the whole tree; the instance is named after the template plus "(Clone)".

#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

using TemplateBuild = std::function<void(GameObject& root)>;

class Template {
public:
    Template() = default;
    Template(std::string name, TemplateBuild build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    void Build(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    TemplateBuild build_;
};

GameObject& Instantiate(const Template& recipe, const Vector3& position = Vec3::zero,
                        const Quaternion& rotation = Quat::identity, Transform* parent = nullptr);
GameObject& Instantiate(const Template& recipe, Transform* parent);

}  // namespace engine
