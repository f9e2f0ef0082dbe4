#include "engine/time/Invoker.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace engine {

namespace {

constexpr size_t kReservedCalls = 64;

// FNV-1a, 64 bits: two method names of one component never meet on it.
uint64_t NameHash(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

Invoker::Invoker() {
    calls_.reserve(kReservedCalls);
    due_.reserve(kReservedCalls);
}

void Invoker::Add(Component& owner, std::string_view name, double due, float repeatRate,
                  std::function<void()> call) {
    calls_.push_back({Ref<Component>(owner), NameHash(name), due, repeatRate, std::move(call)});
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner.id() == owner.id() && c.name == NameHash(name)) c.cancelled = true;
}

void Invoker::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.id() == owner.id()) c.cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner, std::string_view name) const {
    const uint64_t hash = NameHash(name);
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.id() == owner.id() && c.name == hash;
    });
}

void Invoker::Update(double time) {
    // Calls added by a firing call wait for the next frame; due order within a
    // frame is the order of their due times, then of their adding.
    const size_t count = calls_.size();
    std::vector<size_t>& due = due_;
    due.clear();
    for (size_t i = 0; i < count; ++i)
        if (!calls_[i].cancelled && time + 1e-6 >= calls_[i].due) due.push_back(i);
    // Ties in adding order, as a stable sort would leave them, without its scratch buffer.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return calls_[a].due < calls_[b].due || (calls_[a].due == calls_[b].due && a < b);
    });
    for (size_t i : due) {
        Call& c = calls_[i];
        if (c.cancelled) continue;
        if (!c.owner) {
            c.cancelled = true;
            continue;
        }
        if (c.repeatRate > 0.0f) c.due += c.repeatRate;
        else c.cancelled = true;
        // Moved out rather than copied (a copy may allocate): the call may add calls and move the
        // vector. A repeating call goes back to its place, which adding calls never moves.
        std::function<void()> fn = std::move(c.call);
        const uint64_t clears = clears_;
        fn();
        if (clears == clears_ && i < calls_.size()) calls_[i].call = std::move(fn);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
