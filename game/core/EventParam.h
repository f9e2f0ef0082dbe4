#pragma once
// The payload of a game event: one small value of a fixed set of kinds, held
// inline and copied freely (never on the heap, so posting stays allocation
// free). Reading it as a kind it does not hold is a programming fault: it
// asserts in debug builds and yields that kind's default otherwise, so a
// shipped build carries on past a miswired listener.

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/GameState.h"

namespace ovorun {

// In the order of EventParam's alternatives: kind() is the alternative's index.
enum class PayloadKind : uint8_t { None, Int, Float, State, Vector3, Transform, IntVector3, IntTransform };

// Pairs as plain aggregates (std::pair's assignment is not trivial), read with
// .first/.second or a structured binding like a pair.
struct IntVector3 {
    int32_t first = 0;
    engine::Vector3 second{0.0f};
    bool operator==(const IntVector3&) const = default;
};
struct IntTransform {
    int32_t first = 0;
    engine::Ref<engine::Transform> second;
    bool operator==(const IntTransform&) const = default;
};

class EventParam {
public:
    // Implicit, so a post reads PostEvent(this, GameEvent::GameOver, level).
    EventParam() = default;
    EventParam(int32_t value) : value_(std::in_place_type<int32_t>, value) {}
    EventParam(float value) : value_(std::in_place_type<float>, value) {}
    EventParam(GameState value) : value_(std::in_place_type<GameState>, value) {}
    EventParam(const engine::Vector3& value) : value_(std::in_place_type<engine::Vector3>, value) {}
    EventParam(engine::Ref<engine::Transform> value) : value_(std::in_place_type<TransformRef>, value) {}
    EventParam(engine::Transform& value) : value_(std::in_place_type<TransformRef>, value) {}
    EventParam(int32_t first, const engine::Vector3& second)
        : value_(std::in_place_type<IntVector3>, IntVector3{first, second}) {}
    EventParam(int32_t first, engine::Ref<engine::Transform> second)
        : value_(std::in_place_type<IntTransform>, IntTransform{first, second}) {}

    PayloadKind kind() const { return static_cast<PayloadKind>(value_.index()); }

    bool IsEmpty() const { return kind() == PayloadKind::None; }
    bool IsInt() const { return kind() == PayloadKind::Int; }
    bool IsFloat() const { return kind() == PayloadKind::Float; }
    bool IsState() const { return kind() == PayloadKind::State; }
    bool IsVector3() const { return kind() == PayloadKind::Vector3; }
    bool IsTransform() const { return kind() == PayloadKind::Transform; }
    bool IsIntVector3() const { return kind() == PayloadKind::IntVector3; }
    bool IsIntTransform() const { return kind() == PayloadKind::IntTransform; }

    int32_t AsInt() const { return Get<int32_t>(); }
    float AsFloat() const { return Get<float>(); }
    GameState AsState() const { return Get<GameState>(); }
    engine::Vector3 AsVector3() const { return Get<engine::Vector3>(); }
    // Null once the transform has been freed, as any Ref.
    engine::Ref<engine::Transform> AsTransform() const { return Get<TransformRef>(); }
    IntVector3 AsIntVector3() const { return Get<IntVector3>(); }
    IntTransform AsIntTransform() const { return Get<IntTransform>(); }

private:
    using TransformRef = engine::Ref<engine::Transform>;

    template <typename V>
    V Get() const {
        if (const V* v = std::get_if<V>(&value_)) return *v;
        assert(false && "EventParam read as a kind it does not hold");
        return V{};
    }

    std::variant<std::monostate, int32_t, float, GameState, engine::Vector3, TransformRef, IntVector3,
                 IntTransform>
        value_;
};

static_assert(std::is_trivially_copyable_v<EventParam>,
              "payloads are copied per post; keep them plain values");

}  // namespace ovorun
