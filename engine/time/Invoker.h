#pragma once
// Named delayed calls of components (Invoke, InvokeRepeating), on scaled time.
// Cancelled by name or all at once, and dropped when their component is freed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;

class Invoker {
public:
    Invoker();
    void Add(Component& owner, std::string_view name, double due, float repeatRate, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void Update(double time);
    void Clear() {
        calls_.clear();
        ++clears_;
    }

private:
    struct Call {
        Ref<Component> owner;
        // The name only needs comparing: kept as a hash, so that adding a call with a long
        // name allocates nothing.
        uint64_t name;
        double due;
        float repeatRate;  // <= 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::vector<size_t> due_;  // scratch, kept to avoid a per-frame allocation
    uint64_t clears_ = 0;      // a call that clears everything leaves no place to put itself back
};

}  // namespace engine
