#pragma once
// A callback that is a pair (target, method): two delegates are equal when both
// are equal, so a listener can be removed by building the same delegate again.
// Delegates bound to an engine object also know whether their target still lives.
// No allocation; copyable.

#include <type_traits>
#include <utility>

#include "engine/object/Object.h"

namespace engine {

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <auto Method, typename T>
    static Delegate FromMethod(T* target) {
        Delegate d;
        d.target_ = const_cast<void*>(static_cast<const void*>(target));
        d.stub_ = &MethodStub<Method, T>;
        if constexpr (std::is_base_of_v<Object, T>) d.owner_ = static_cast<const Object*>(target)->id();
        return d;
    }

    template <auto Function>
    static Delegate FromFunction() {
        Delegate d;
        d.stub_ = &FunctionStub<Function>;
        return d;
    }

    R operator()(Args... args) const { return stub_(target_, std::forward<Args>(args)...); }

    explicit operator bool() const { return stub_ != nullptr; }
    bool operator==(const Delegate& other) const { return target_ == other.target_ && stub_ == other.stub_; }

    // False once the engine object it is bound to has been freed; free functions
    // and plain targets are always alive.
    bool TargetAlive() const { return !owner_ || Object::IsAlive(owner_); }
    const void* target() const { return target_; }

private:
    using Stub = R (*)(void*, Args...);

    template <auto Method, typename T>
    static R MethodStub(void* target, Args... args) {
        return (static_cast<T*>(target)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static R FunctionStub(void*, Args... args) {
        return Function(std::forward<Args>(args)...);
    }

    void* target_ = nullptr;
    Stub stub_ = nullptr;
    ObjectId owner_;
};

namespace detail {
template <typename M>
struct MethodSignature;
template <typename C, typename R, typename... A>
struct MethodSignature<R (C::*)(A...)> {
    using type = R(A...);
};
template <typename C, typename R, typename... A>
struct MethodSignature<R (C::*)(A...) const> {
    using type = R(A...);
};
}  // namespace detail

// Bind<&PlayerController::OnStateChanged>(this): the delegate's signature is the method's.
template <auto Method, typename T>
auto Bind(T* target) {
    using Sig = typename detail::MethodSignature<decltype(Method)>::type;
    return Delegate<Sig>::template FromMethod<Method>(target);
}

}  // namespace engine
