#pragma once
// What one tween animates: reads its start, blends toward its end and writes the
// result. The manager only tracks time and progress; each kind of value derives
// from this. A new kind (say, a colour ramp through a palette) is one subclass
// handed to Tweens::Add.

#include <cstddef>

#include "engine/core/BlockPool.h"

namespace engine {

class TweenValue {
public:
    virtual ~TweenValue() = default;

    // Values come from the engine's block pool, so a tween started per hit or pickup allocates nothing.
    static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
    static void operator delete(void* value, std::size_t size) noexcept { detail::FreeBlock(value, size); }

    // Called once, when the tween starts (after its delay): reads the start value and
    // resolves the end. With `relative` the end given at creation is an offset from the start.
    virtual void Begin(bool relative) = 0;

    // Writes the value at eased progress `t` (0 = start, 1 = end; overshooting eases leave
    // [0, 1]). `cycle` counts the loops already played when loops are incremental (each loop
    // then starts where the previous one ended), else 0.
    virtual void Apply(float t, int cycle) = 0;
};

}  // namespace engine
