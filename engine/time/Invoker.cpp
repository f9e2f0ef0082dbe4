#include "engine/time/Invoker.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace engine {

void Invoker::Add(Component& owner, std::string_view name, double due, float repeatRate,
                  std::function<void()> call) {
    calls_.push_back({Ref<Component>(owner), std::string(name), due, repeatRate, std::move(call)});
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner.id() == owner.id() && c.name == name) c.cancelled = true;
}

void Invoker::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.id() == owner.id()) c.cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.id() == owner.id() && c.name == name;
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
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return calls_[a].due < calls_[b].due; });
    for (size_t i : due) {
        Call& c = calls_[i];
        if (c.cancelled) continue;
        if (!c.owner) {
            c.cancelled = true;
            continue;
        }
        if (c.repeatRate > 0.0f) c.due += c.repeatRate;
        else c.cancelled = true;
        std::function<void()> fn = c.call;  // the call may add calls and move the vector
        fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
