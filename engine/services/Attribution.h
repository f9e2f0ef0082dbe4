#pragma once
// The attribution SDK: initialised with the developer key and the app's store
// id, started once, then told about ad impressions and clicks. Its device
// identifier is what the mediation adapter passes on as the user id.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void SetIsDebug(bool debug) = 0;
    // The SDK's domain (a setting of the player's services file).
    virtual void SetHost(std::string_view host) = 0;
    virtual void InitSDK(std::string_view devKey, std::string_view appId) = 0;
    virtual void StartSDK() = 0;
    // Stable for an install (the local SDK keeps it in the data folder); empty before InitSDK.
    virtual std::string DeviceId() const = 0;
    // Ignored (logged once) before the SDK is started.
    virtual void SendEvent(std::string_view eventName, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace engine
