#pragma once
// A first-in, first-out queue in one growing ring of slots: unlike std::deque,
// which frees and makes a block every few dozen pushes and pops, it allocates
// only when it holds more than it ever held before. The pool's waiting
// instances cycle through it every time something is spawned or despawned.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    // The i-th oldest.
    const T& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& front() { return slots_[head_]; }
    template <typename F>
    size_t CountIf(F&& match) const {
        size_t n = 0;
        for (size_t i = 0; i < count_; ++i) n += match((*this)[i]) ? 1 : 0;
        return n;
    }

    // Room for `n` without growing again.
    void reserve(size_t n) {
        if (n > slots_.size()) Grow(std::max(n, 2 * slots_.size()));
    }

    void push_back(T value) {
        if (count_ == slots_.size()) Grow(slots_.empty() ? 8 : slots_.size() * 2);
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }

private:
    void Grow(size_t size) {
        std::vector<T> grown(size);
        for (size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
