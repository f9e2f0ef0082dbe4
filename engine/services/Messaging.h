#pragma once
// Cloud messaging: with token registration on start enabled, the SDK registers
// the device and reports its token, and reports messages pushed to it. Reports
// arrive on the frame thread, later than the call that enabled them.

#include <string_view>

namespace engine {

class MessagingListener {
public:
    virtual ~MessagingListener() = default;
    virtual void OnTokenReceived(std::string_view /*token*/) {}
    virtual void OnMessageReceived(std::string_view /*from*/, std::string_view /*body*/) {}
};

class Messaging {
public:
    virtual ~Messaging() = default;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    // Listeners hear every report from the moment they are added; a token
    // already received is reported to a listener added later, at once.
    virtual void AddListener(MessagingListener* listener) = 0;
    virtual void RemoveListener(MessagingListener* listener) = 0;
};

}  // namespace engine
