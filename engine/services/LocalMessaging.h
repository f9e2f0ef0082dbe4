#pragma once
// Cloud messaging on this machine: once token registration is enabled, a token
// drawn from the run's seed arrives a seeded moment later (engine time). No
// message is ever pushed; tests deliver one with Deliver.
// An EngineModule: provide it as the Messaging service after AddModule.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/Messaging.h"

namespace engine {

class Engine;

class LocalMessaging final : public EngineModule, public Messaging {
public:
    static constexpr float kMinDelay = 0.5f;
    static constexpr float kMaxDelay = 2.0f;

    LocalMessaging(Engine& engine, uint64_t seed);

    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    void AddListener(MessagingListener* listener) override;
    void RemoveListener(MessagingListener* listener) override;

    // A message "pushed" to the device, heard by the listeners now.
    void Deliver(std::string_view from, std::string_view body);
    const std::string& token() const { return token_; }

    void OnInput() override;

private:
    void Register();

    Engine& engine_;
    Random random_;
    DelayedCalls calls_;
    std::vector<MessagingListener*> listeners_;
    std::string token_;
    bool registering_ = false;
};

}  // namespace engine
