#pragma once
// A fresh engine with a PhysicsWorld, exact fixed steps, and a component that writes down the contact
// messages its object receives, each labelled with the other collider's tag.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace physicstest {

using namespace engine;

// "TriggerEnter:Coin TriggerStay:Coin* TriggerExit:Coin": a run of the same message is written once, with *.
class ContactLog final : public Component {
public:
    std::string Text() const {
        std::string text;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!text.empty()) text += ' ';
            text += entries_[i].text;
            if (entries_[i].repeats) text += '*';
        }
        return text;
    }
    int Count(const std::string& message) const {
        int n = 0;
        for (const auto& e : entries_)
            if (e.text == message) n += 1 + e.repeats;
        return n;
    }
    const Collider* lastOther = nullptr;
    Vector3 lastNormal{0.0f};
    Vector3 lastRelativeVelocity{0.0f};

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collision& c) override {
        if (!c.contacts().empty()) lastNormal = c.contacts().front().normal;
        lastRelativeVelocity = c.relativeVelocity();
        Note("CollisionEnter", c.collider());
    }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay", c.collider()); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.collider()); }

private:
    struct Entry {
        std::string text;
        int repeats = 0;
    };
    void Note(const char* what, Collider& other) {
        lastOther = &other;
        std::string text = std::string(what) + ":" + other.gameObject().tag();
        if (!entries_.empty() && entries_.back().text == text)
            ++entries_.back().repeats;
        else
            entries_.push_back({text});
    }
    std::vector<Entry> entries_;
};

enum class Body { Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.engine().AddModule(std::make_unique<PhysicsWorld>()); }

    // One frame of exactly the fixed time is one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.engine().Tick(0.02f);
    }

    // A tagged box; dynamic bodies get gravity unless told.
    GameObject& Box(const std::string& tag, const Vector3& position, const Vector3& size = Vec3::one,
                    Body body = Body::Static, bool trigger = false) {
        GameObject& go = GameObject::Create(tag);
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        if (body != Body::Static) go.AddComponent<Rigidbody>().SetIsKinematic(body == Body::Kinematic);
        return go;
    }

    testsupport::TestWorld world;
};

}  // namespace physicstest
