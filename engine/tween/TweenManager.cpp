/*
 * Runs tweens kept in reusable records, where a handle is a slot number plus a serial. Add takes a
 * free slot and appends it to the active list, Update walks that list and advances each tween
 * through delay, start and loops, and RemoveKilled resets dead records and frees their slots.
 * Callbacks run in the middle of this and may add, kill or restart tweens, so a kill only marks
 * its record. busy_ counts the updates and callbacks in progress, and records are recycled only
 * when it is back to zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Process-wide, so a handle kept from another (older) engine never matches a tween of this one.
uint64_t nextSerial = 1;
}  // namespace

namespace {
// Enough for the tweens a screen runs at once; more only cost a first allocation.
constexpr uint32_t kReservedSlots = 128;
}  // namespace

TweenManager::TweenManager() {
    Reserve();
}

void TweenManager::Reserve() {
    slots_.reserve(kReservedSlots);
    free_.reserve(kReservedSlots);
    active_.reserve(kReservedSlots);
    for (uint32_t i = 0; i < kReservedSlots; ++i) slots_.push_back(std::make_unique<TweenRecord>());
    // Lowest slot first, as if they had been made one at a time.
    for (uint32_t i = kReservedSlots; i > 0; --i) free_.push_back(i - 1);
}
TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::unique_ptr<TweenValue> value, float duration) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // Each record has its own allocation, so a TweenRecord& held up the stack stays valid when
        // a callback adds a tween and slots_ grows.
        slots_.push_back(std::make_unique<TweenRecord>());
        if (free_.capacity() < slots_.size()) free_.reserve(slots_.capacity());
    }
    TweenRecord& r = *slots_[slot];
    // Serials start at 1 and are not reused, so a handle to the slot's previous tween no longer
    // matches in Find.
    r.serial = nextSerial++;
    r.value = std::move(value);
    r.duration = std::max(duration, 0.0f);
    active_.push_back(slot);
    return Tween(slot, r.serial);
}

TweenRecord* TweenManager::Find(const Tween& handle) {
    if (handle.serial_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    TweenRecord& r = *slots_[handle.slot_];
    return r.serial == handle.serial_ && !r.killed ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++busy_;
    // Tweens added by callbacks during this pass wait for the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed afresh each turn, because an Add from a callback may reallocate active_.
        TweenRecord& r = *slots_[active_[i]];
        // The target is checked before the playing and complete flags, so paused and finished
        // tweens are also dropped once their target is gone.
        if (r.killed || !CheckTarget(r) || !r.playing || r.complete) continue;
        float dt = r.unscaled ? unscaledDeltaTime : deltaTime;
        if (dt > 0.0f) Advance(r, dt);
    }
    --busy_;
    // Also collects tweens killed between updates. In a nested update busy_ is still above zero,
    // so the outermost one does the removal.
    if (hasKilled_ && busy_ == 0) RemoveKilled();
}

void TweenManager::Clear() {
    if (busy_ > 0) {
        // Called from a callback: records are still in use up the stack, so only mark them.
        for (uint32_t slot : active_) KillQuietly(*slots_[slot]);
        return;
    }
    active_.clear();
    free_.clear();
    slots_.clear();
    hasKilled_ = false;
    Reserve();
}

bool TweenManager::CheckTarget(TweenRecord& r) {
    // Getters and setters may point into the target; never call them once it is gone.
    if (r.target && !Object::IsAlive(r.target)) {
        KillQuietly(r);
        return false;
    }
    return true;
}

void TweenManager::Start(TweenRecord& r) {
    // Set before onStart fires, so completing the tween from that callback does not begin it a
    // second time.
    r.started = true;
    r.value->Begin(r.relative);
    Fire(r.onStart);
}

void TweenManager::ApplyAt(TweenRecord& r, float fraction, int loop) {
    // Odd loops of a yoyo run backward: in loop 1, fraction 0.25 is evaluated at 0.75.
    bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    float eased = Evaluate(r.ease, backward ? 1.0f - fraction : fraction);
    r.value->Apply(eased, r.loopType == LoopType::Incremental ? loop : 0);
}

void TweenManager::Advance(TweenRecord& r, float dt) {
    if (r.delayLeft > 0.0f) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.0f) return;
        // Time beyond the delay goes to the tween: with 0.1 s left and a step of 0.25 s, delayLeft
        // becomes -0.15 and dt 0.15.
        dt = -r.delayLeft;
        r.delayLeft = 0.0f;
    }
    // A callback that kills, pauses, completes or restarts the tween ends this advance.
    auto interrupted = [&r] { return r.killed || !r.playing || r.complete || r.delayLeft > 0.0f; };
    if (!r.started) {
        Start(r);
        if (interrupted()) return;
    }

    r.position += dt;
    // One long step may finish several loops: at 0.5 s per loop, position 1.2 ends two loops and
    // leaves 0.2, applied below as fraction 0.4. A zero duration always enters, to finish one
    // loop.
    while (r.duration <= 0.0f || r.position >= r.duration) {
        // With loops = 3 the last loop is the one that begins with completedLoops at 2; a negative
        // count never gets here.
        const bool last = r.loops >= 0 && r.completedLoops + 1 >= r.loops;
        ApplyAt(r, 1.0f, r.completedLoops);
        ++r.completedLoops;
        r.position = last || r.duration <= 0.0f ? 0.0f : r.position - r.duration;
        if (last) {
            // Set before the callbacks, so a restart from one of them shows as complete being
            // false again. The checks after each callback then leave the restarted tween alone.
            r.complete = true;
            Fire(r.onUpdate);
            if (r.killed || !r.complete) return;
            Fire(r.onStepComplete);
            if (r.killed || !r.complete) return;
            Fire(r.onComplete);
            if (!r.killed && r.complete && r.autoKill) Kill(r, false);
            return;
        }
        Fire(r.onStepComplete);
        if (interrupted()) return;
        if (r.duration <= 0.0f) break;  // an endless zero-length tween loops once per frame
    }
    ApplyAt(r, r.duration > 0.0f ? r.position / r.duration : 1.0f, r.completedLoops);
    Fire(r.onUpdate);
}

void TweenManager::Complete(TweenRecord& r, bool allowAutoKill) {
    if (r.complete) return;
    if (!r.started) {
        r.delayLeft = 0.0f;
        Start(r);
        if (r.killed || r.complete) return;
    }
    // Jumps to the final loop so that its end value is the right one: a yoyo of 2 loops ends in
    // loop 1, back at its start value. An endless tween ends the loop it is in.
    if (r.loops >= 0) r.completedLoops = r.loops - 1;
    ApplyAt(r, 1.0f, r.completedLoops);
    ++r.completedLoops;
    r.position = 0.0f;
    r.complete = true;
    Fire(r.onComplete);
    if (allowAutoKill && !r.killed && r.complete && r.autoKill) Kill(r, false);
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    if (complete && !r.complete) {
        Complete(r, false);
        // onComplete may have killed the tween already; going on would fire onKill twice.
        if (r.killed) return;
    }
    // Marked before onKill fires, so a kill from inside that callback returns at once.
    KillQuietly(r);
    Fire(r.onKill);
}

void TweenManager::KillQuietly(TweenRecord& r) {
    r.killed = true;
    r.playing = false;
    hasKilled_ = true;
}

void TweenManager::Restart(TweenRecord& r, bool includeDelay) {
    r.complete = false;
    r.playing = true;
    r.completedLoops = 0;
    r.position = 0.0f;
    r.delayLeft = includeDelay ? r.delay : 0.0f;
    // Begin is not run again, so a restart reuses the start value read the first time. Before the
    // start there is no such value to write.
    if (r.started) ApplyAt(r, 0.0f, 0);
}

void TweenManager::Fire(std::function<void()>& callback) {
    if (!callback) return;
    // Run a moved-out copy: the callback may replace itself (OnComplete inside OnComplete).
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    // Callbacks also fire outside Update; raising busy_ here makes a Clear from one mark records
    // instead of destroying them.
    ++busy_;
    running();
    --busy_;
    // Put back for the next loop or restart, unless the callback installed a replacement.
    if (!callback) callback = std::move(running);
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    // Tweens created by OnKill callbacks during this call survive it.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = *slots_[active_[i]];
        if (r.killed || !match(r)) continue;
        ++killed;
        // A tween whose target is gone is counted but ends without callbacks, even when completion
        // was asked for.
        if (CheckTarget(r)) Kill(r, complete);
    }
    return killed;
}

int TweenManager::Kill(ObjectId target, bool complete) {
    if (!target) return 0;
    return KillWhere([&](const TweenRecord& r) { return r.target == target; }, complete);
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // Tweens without an id hold the empty id too, so matching it would kill them all.
    if (!id) return 0;
    return KillWhere([&](const TweenRecord& r) { return r.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenRecord&) { return true; }, complete);
}

namespace {
bool Live(const TweenRecord& r) {
    return !r.killed && (!r.target || Object::IsAlive(r.target));
}
}  // namespace

bool TweenManager::IsTweening(ObjectId target) const {
    if (!target) return false;
    return std::any_of(active_.begin(), active_.end(), [&](uint32_t slot) {
        const TweenRecord& r = *slots_[slot];
        return Live(r) && !r.complete && r.target == target;
    });
}

bool TweenManager::IsTweening(const TweenId& id) const {
    if (!id) return false;
    return std::any_of(active_.begin(), active_.end(), [&](uint32_t slot) {
        const TweenRecord& r = *slots_[slot];
        return Live(r) && !r.complete && r.id == id;
    });
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [&](uint32_t slot) {
        const TweenRecord& r = *slots_[slot];
        return Live(r) && r.playing && !r.complete;
    }));
}

void TweenManager::RemoveKilled() {
    size_t out = 0;
    for (uint32_t slot : active_) {
        TweenRecord& r = *slots_[slot];
        if (r.killed) {
            // Destroys the value and callbacks and sets the serial to 0, which Find rejects.
            r = TweenRecord{};
            free_.push_back(slot);
        } else {
            // Compacts in place and keeps creation order: slots 4, 7, 2 with 7 killed become 4, 2.
            active_[out++] = slot;
        }
    }
    active_.resize(out);
    hasKilled_ = false;
}

}  // namespace engine
