#pragma once
// Small blocks for what the engine makes and frees all the time: routines'
// coroutine frames and tweens' values. A freed block is kept, by size class,
// and handed out again for the next one of that class, so starting a routine or
// a tween allocates nothing once its class holds a free block. The engine keeps
// a few blocks of each common class in reserve from its start, so the first
// routines and tweens of a run do not allocate either. Blocks are made and freed
// on the engine's thread; the lock is there for tests that run engines elsewhere.

#include <cstddef>

namespace engine::detail {

void* AllocateBlock(std::size_t size);
void FreeBlock(void* block, std::size_t size) noexcept;
// Makes sure each size class up to `largest` bytes holds at least `count` free blocks.
void ReserveBlocks(std::size_t largest, int count);

}  // namespace engine::detail
