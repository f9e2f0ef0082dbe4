#pragma once
// The calendar time the game reads (log-out times, daily gifts, backup names).
// SystemWallClock is the machine's; SimulatedWallClock starts at a fixed moment
// and advances with the engine's unscaled time, so a seeded headless run writes
// the same saved documents every time.

#include <chrono>
#include <functional>
#include <utility>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // The local time zone's offset from UTC at Now(), minutes.
    virtual int UtcOffsetMinutes() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    int UtcOffsetMinutes() const override;
};

class SimulatedWallClock final : public WallClock {
public:
    // `elapsedSeconds` tells how far the simulation has run (the engine's unscaled time).
    SimulatedWallClock(std::chrono::system_clock::time_point start, std::function<double()> elapsedSeconds,
                       int utcOffsetMinutes = 0)
        : start_(start), elapsed_(std::move(elapsedSeconds)), offset_(utcOffsetMinutes) {}
    std::chrono::system_clock::time_point Now() const override {
        return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(elapsed_ ? elapsed_() : 0.0));
    }
    int UtcOffsetMinutes() const override { return offset_; }

private:
    std::chrono::system_clock::time_point start_;
    std::function<double()> elapsed_;
    int offset_;
};

}  // namespace engine
