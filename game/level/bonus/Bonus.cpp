/*
 * Runs the bonus zone from events and a per-frame check. During EndFight, Update compares the x of
 * the body in enemy with each block and swaps in the highlight material. A GetBonus event then
 * carries the coin value and the landed body: the handler passes the coins to the HUD, updates the
 * best landing in the user data, moves the marker and ends with the offline popup or an ad.
 * TransitionState switches the marker's visibility.
 */
#include "game/level/bonus/Bonus.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreServices.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/level/bonus/BonusHud.h"

namespace ovorun {

namespace {

// Exact comparison: a BestScore of all zeros means no landing has been recorded yet, so Start
// places no marker.
bool IsZero(const Vector3Data& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

template <typename Service>
Service* Find() {
    return engine::Engine::Current().Service<Service>();
}

}  // namespace

void Bonus::Start() {
    RegisterListener(this, GameEvent::GetBonus, engine::Bind<&Bonus::GetBonusHandler>(this));
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&Bonus::OnStateChanged>(this));
    listening_ = true;
    // A count mismatch is tolerated, because Update stops at the shorter of the two lists.
    if (bonusColors.size() != bonusPoints.size())
        engine::Log::Warning("[Bonus] {} blocks but {} highlight colours; blocks without one stay unlit.",
                             bonusPoints.size(), bonusColors.size());
    GameManager* gm = GM();
    if (!gm) return;
    const Vector3Data& best = gm->Data.User.BestScore;
    if (IsZero(best)) return;
    PlaceMarker(best.x, best.z);
    // Hidden straight after placing, since the marker may only be seen once OnStateChanged finds
    // EndFight.
    if (engine::GameObject* marker = _bonus.get()) marker->SetActive(false);
}

void Bonus::OnDestroy() {
    // False when Start never ran or the listeners are already gone, so removal matches
    // registration.
    if (!listening_) return;
    RemoveListener(this, GameEvent::GetBonus, engine::Bind<&Bonus::GetBonusHandler>(this));
    RemoveListener(this, GameEvent::TransitionState, engine::Bind<&Bonus::OnStateChanged>(this));
    listening_ = false;
}

void Bonus::OnStateChanged(const EventParam&) {
    engine::GameObject* marker = _bonus.get();
    if (!marker) return;
    if (GameController::CurrentState == GameState::Play)
        marker->SetActive(false);
    else if (GameController::CurrentState == GameState::EndFight)
        marker->SetActive(true);
}

void Bonus::Update() {
    if (GameController::CurrentState != GameState::EndFight) return;
    const engine::GameObject* body = enemy.get();
    if (!body) return;
    const float x = body->transform().position().x;
    const size_t lit = std::min(bonusPoints.size(), bonusColors.size());
    for (size_t i = 0; i < lit; ++i) {
        engine::GameObject* block = bonusPoints[i].get();
        // The body flies towards lower x. A block at x = -100 lights once the body's x is below
        // -70, which is 30 units ahead of it. Nothing here switches a block back, so blocks
        // already passed stay lit.
        if (!block || !(x < block->transform().position().x + kLightAhead)) continue;
        engine::MeshRenderer* renderer = block->GetComponentInChildren<engine::MeshRenderer>(true);
        // Assigning again would drop a copy the renderer may have made of its own.
        if (renderer && renderer->sharedMaterial() != bonusColors[i]) renderer->SetSharedMaterial(bonusColors[i]);
    }
}

// The order matters: the coins reach the HUD and the best landing is stored before the network
// check, because being offline returns early and skips the ad.
void Bonus::GetBonusHandler(const EventParam& payload) {
    if (!payload.IsIntTransform()) {
        engine::Log::Warning("[Bonus] A landing without (value, body) is ignored.");
        return;
    }
    const auto [value, bodyRef] = payload.AsIntTransform();
    // Captured by copy into a new name: clang 14 cannot capture a structured binding.
    engine::Engine::Current().Notify<BonusHud>([value = value](BonusHud& hud) { hud.SetCoinCollected(value); });

    GameManager* gm = GM();
    const engine::Transform* body = bodyRef.get();
    if (gm && body) {
        const engine::Vector3 at = body->position();
        // A reference into the live user data, so the assignment below changes the record itself.
        // Saving is not done here.
        Vector3Data& best = gm->Data.User.BestScore;
        // Only z decides. With a best z of 40, a landing at 55 replaces the whole position, while
        // another at exactly 40 changes nothing.
        if (at.z > best.z) {
            best = {at.x, at.y, at.z};
            PlaceMarker(at.x, at.z);
        }
    }

    if (!GameManager::NetworkAvailable()) {
        if (NoInternetPopup* popup = Find<NoInternetPopup>()) popup->Show();
        return;
    }
    if (GameManager::EnableAds())
        engine::Engine::Current().Notify<InterstitialAds>(
            [](InterstitialAds& ads) { ads.ShowInterstitial(kWinPlacement, kWinPlacementId); });
}

// Climbs from the part through its parents and compares each object with every block, so a
// collider nested deep inside a block still yields that block's index.
int Bonus::BlockIndexOf(const engine::Transform& part) const {
    for (const engine::Transform* t = &part; t; t = t->parent())
        for (size_t i = 0; i < bonusPoints.size(); ++i)
            if (bonusPoints[i].get() == &t->gameObject()) return static_cast<int>(i);
    return -1;
}

// Moves the existing marker if there is one and creates it from the template otherwise, so one
// marker serves all records. The height is fixed; the landing's own y is stored but not used here.
void Bonus::PlaceMarker(float x, float z) {
    const engine::Vector3 at{x, kMarkerHeight, z};
    if (engine::GameObject* marker = _bonus.get()) {
        marker->transform().SetPosition(at);
        return;
    }
    if (!bestScoreObj) {
        engine::Log::Warning("[Bonus] No best-score marker template; the best score is kept without one.");
        return;
    }
    _bonus = engine::Instantiate(bestScoreObj, at, CachedTransform().rotation());
}

void Bonus::GenerateCheckPoint() {
    const engine::GameObject* start = startPoint.get();
    if (!start || !checkpointPrefab) {
        engine::Log::Error("[Bonus] GenerateCheckPoint needs startPoint and checkpointPrefab.");
        return;
    }
    const engine::Vector3 origin = start->transform().localPosition();
    for (int k = 0; k < kCheckpoints; ++k) {
        engine::GameObject& checkpoint = engine::Instantiate(checkpointPrefab, &CachedTransform());
        // The first checkpoint sits on startPoint's local position and the tenth 9 * 61 = 549
        // units lower in x. Each call adds another ten under this object.
        checkpoint.transform().SetLocalPosition(origin - engine::Vector3(kCheckpointStep * static_cast<float>(k), 0, 0));
    }
}

}  // namespace ovorun
