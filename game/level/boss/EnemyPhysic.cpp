/*
 * Ends the boss's flight at the first bonus block it touches. The trigger handler freezes the
 * body, starts the dip and rise of the wrapper, reads the coin value from the block's text label
 * and posts GetBonus with that value and its own transform. Bonus takes over from there. isWin
 * makes all of this happen once, even if the body overlaps several blocks.
 */
#include "game/level/boss/EnemyPhysic.h"

#include <charconv>
#include <optional>

#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/RunRecorder.h"
#include "game/level/bonus/Bonus.h"

namespace ovorun {

namespace {

// Accepts a whole number with optional surrounding blanks and a leading plus: " +25 " gives 25.
// Blank text, trailing characters as in "25x" and values too large for int give no result.
std::optional<int> TryParseInt(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // std::from_chars takes a minus sign but rejects a plus, so the plus is removed first.
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int EnemyPhysic::ParseBonus(std::string_view label) {
    return TryParseInt(label).value_or(kDefaultBonus);
}

void EnemyPhysic::OnTriggerEnter(engine::Collider& other) {
    if (isWin || !other.CompareTag(kBonusTag)) return;

    if (engine::Rigidbody* body = rigid.get()) {
        // Stopped and made kinematic at the point of contact, so the body neither slides on nor
        // sinks under gravity while the wrapper moves.
        body->SetVelocity(engine::Vector3{0.0f});
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    isWin = true;
    StartCoroutine(UnderWaterReaction());

    int bonus = kDefaultBonus;
    const engine::TextMesh* label = other.gameObject().GetComponentInChildren<engine::TextMesh>(true);
    if (label) {
        if (const std::optional<int> parsed = TryParseInt(label->text()))
            bonus = *parsed;
        else
            engine::Log::Warning("[EnemyPhysic] Bonus label '{}' is not a number; using {}.", label->text(),
                                 kDefaultBonus);
    } else {
        engine::Log::Warning("[EnemyPhysic] Bonus block '{}' has no label; using {}.",
                             other.gameObject().name(), kDefaultBonus);
    }
    // The search for the zone and the block index serve the record alone, so they are skipped when
    // nothing is recording. Without a zone the index is -1.
    if (Recording()) {
        const Bonus* zone = engine::FindObjectOfType<Bonus>();
        const int block = zone ? zone->BlockIndexOf(other.transform()) : -1;
        const std::string_view text = label ? std::string_view(label->text()) : std::string_view();
        const engine::Vector3 at = transform().position();
        Record([&](RunRecorder& r) { r.Landed(block, text, bonus, at); });
    }
    PostEvent(this, GameEvent::GetBonus, EventParam(bonus, engine::Ref<engine::Transform>(transform())));
}

engine::Routine EnemyPhysic::UnderWaterReaction() {
    engine::Transform* target = wrapper.get();
    if (!target) co_return;
    const float startY = target->localPosition().y;
    // Both moves are measured from the height at the start: from 2 the wrapper sinks to -13 and
    // then rises to 6, ending 4 above where it began.
    engine::DOLocalMoveY(*target, startY - 15.0f, 1.0f);
    // Slightly longer than the one-second dip, so the rise does not compete with it over the same
    // coordinate.
    co_await engine::Wait(1.1f);
    // Looked up again because the wrapper may have been destroyed during the wait.
    if (engine::Transform* t = wrapper.get()) engine::DOLocalMoveY(*t, startY + 4.0f, 0.75f);
    co_await engine::Wait(1.0f);
}

}  // namespace ovorun
