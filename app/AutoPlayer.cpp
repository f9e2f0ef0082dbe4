// Lane choice: the road is sampled at a few lanes across the runner's band;
// each lane scores the gates and DNA ahead on it (its own kind much more than
// others), coins a little, and loses heavily for every trap within reach on it, nearer
// traps weighing more. The bot keeps its lane unless another is clearly better,
// so it does not dither between two equal ones.

#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/FindObjects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/UIModule.h"
#include "game/flow/GameController.h"
#include "game/level/spawn/LevelPools.h"
#include "game/player/DNA.h"
#include "game/player/PlayerController.h"

namespace ovorun::app {

namespace {

constexpr std::array<float, 7> kLanes = {-4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 4.5f};
constexpr float kLaneHalfWidth = 1.2f;  // how close to a lane a thing must be to count as on it
constexpr float kTrapReach = 2.4f;      // traps are wider than pickups
constexpr float kSwitchMargin = 1.0f;
constexpr float kRunnerHalfWidth = 0.8f;

// Half the world width a collider can take up across the road, whatever its turn.
float HalfWidth(const engine::Collider& c) {
    const engine::Vector3 s = glm::abs(c.transform().lossyScale());
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
        const engine::Vector3 e = box->size() * s * 0.5f;
        return std::max(e.x, e.z);
    }
    const float widest = std::max(s.x, s.z);
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) return sphere->radius() * widest;
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c))
        return std::max(capsule->radius(), capsule->height() * 0.5f) * widest;
    return widest;
}

// Frames between taps on each screen; the fight taps as fast as attacks allow.
int TapPeriod(GameState state) {
    switch (state) {
        case GameState::Fighting:
            return 6;
        case GameState::EndFight:
            return 20;
        default:
            return 45;
    }
}

// `buffer` is the caller's, reused from frame to frame so that the bot allocates nothing.
template <typename F>
void ForEachSpawned(std::string_view pool, std::vector<engine::Transform*>& buffer, F&& f) {
    engine::SpawnPool* p = engine::Engine::Current().pools().GetPool(pool);
    if (!p) return;
    p->Spawned(buffer);
    for (engine::Transform* t : buffer)
        if (t && t->gameObject().activeInHierarchy()) f(*t);
}

// The element is the object itself or lies inside it.
bool IsWithin(const engine::GameObject& element, engine::ObjectId object) {
    for (const engine::Transform* t = &element.transform(); t; t = t->parent())
        if (t->gameObject().id() == object) return true;
    return false;
}

// The button that moves each screen on; null where the game waits for taps or drags.
const char* ButtonFor(GameState state, const AutoPlayerGoal& goal) {
    switch (state) {
        case GameState::PrePlay:
            return "tapToPlay";
        case GameState::ViewEgg:
            return "exitViewEgg";
        case GameState::Evolve:
            return "fightBtn";
        case GameState::Win:
            return goal.watchAds ? "ClaimAdsBtn" : "ClaimBtn";
        case GameState::Transition:
            return "startGameBtn";
        case GameState::GameOver:
            return "restartBtn";
        default:
            return nullptr;
    }
}

}  // namespace

AutoPlayer::AutoPlayer(AutoPlayerGoal goal) : goal_(goal) {
    // A level's pools hold a few hundred objects; a trap a handful of colliders.
    spawned_.reserve(512);
    colliders_.reserve(32);
}

void AutoPlayer::BeforeFrame(engine::Engine&) {
    engine::Input* input = engine::Input::Current();
    if (!input) return;
    ++frame_;
    if (paused_) {
        Release(*input);
        return;
    }
    const GameState state = GameController::CurrentState;
    if (state != state_) {
        state_ = state;
        stateFrame_ = frame_;
        if (state == GameState::PrePlay) wantedKind_ = -1;
    }
    if (WatchAd(*input)) return;
    if (state == GameState::Play) {
        Steer(*input);
        return;
    }
    if (state == GameState::PrePlay && goal_.viewEgg && !visitedEgg_) {
        if (down_) {
            Release(*input);
            return;
        }
        if (frame_ - stateFrame_ >= kReadFrames && Press(*input, "goToIslandBtn")) visitedEgg_ = true;
        return;
    }
    // A popup that opened by itself (the rating prompt, an end-of-run offer) is closed the way a
    // player would: the offers' refusals answer only once they have faded in.
    if (!down_ && frame_ - stateFrame_ >= kReadFrames) {
        for (const char* dismiss : {"cancelBtn", "closeBtn", "ignoreButton"})
            if (Press(*input, dismiss)) return;
    }
    if (const char* button = ButtonFor(state, goal_)) {
        // With three keys the treasure room's button stands in for the start button.
        if (state == GameState::Transition && !engine::UIModule::Current()->FindItem("startGameBtn"))
            button = "chestRoomBtn";
        PressWhenDue(*input, button);
        return;
    }
    Tap(*input, TapPeriod(state));
}

bool AutoPlayer::WatchAd(engine::Input& input) {
    const engine::UIModule* ui = engine::UIModule::Current();
    if (!ui || !ui->FindItem(engine::AdOverlay::kBackdrop)) return false;
    if (down_) {
        Release(input);
        return true;
    }
    // A rewarded video pays only once it has run to the end: until then its close button is left alone.
    if (ui->FindItem(engine::AdOverlay::kRewardTimer)) return true;
    if (!Press(input, engine::AdOverlay::kCloseButton)) Press(input, engine::AdOverlay::kContinueButton);
    return true;
}

void AutoPlayer::Release(engine::Input& input) {
    if (!down_) return;
    input.PointerUp(kFinger, finger_);
    down_ = false;
    dragging_ = false;
}

bool AutoPlayer::Press(engine::Input& input, std::string_view button) {
    const engine::UIModule* ui = engine::UIModule::Current();
    const engine::UIItem* item = ui ? ui->FindItem(button) : nullptr;
    if (!item || !item->interactable || item->alpha < 0.5f) return false;
    const engine::Vector2 centre = 0.5f * (item->min + item->max);
    // The draw list counts from the top, touches from the bottom.
    const engine::Vector2 point{centre.x, static_cast<float>(ui->drawList().screenHeight) - centre.y};
    // A finger presses what lies on top: a button under an overlay or a popup is out of reach.
    const engine::GameObject* top = ui->ElementAt(point);
    if (!top || !IsWithin(*top, item->element)) return false;
    finger_ = point;
    input.PointerDown(kFinger, finger_);
    down_ = true;
    lastPressed_ = item->name;
    return true;
}

bool AutoPlayer::PressButton(std::string_view button) {
    engine::Input* input = engine::Input::Current();
    if (!input) return false;
    Release(*input);
    return Press(*input, button);
}

void AutoPlayer::PressWhenDue(engine::Input& input, std::string_view button) {
    if (down_) {
        Release(input);
        return;
    }
    // Pressed once the screen has been read, then again now and then while nothing moves on
    // (a button that comes in late, a press that landed during the panel's slide).
    const int64_t inState = frame_ - stateFrame_;
    if (inState >= kReadFrames && (inState - kReadFrames) % kRetryFrames == 0) Press(input, button);
}

engine::Vector2 AutoPlayer::OpenPoint(engine::Vector2 preferred) const {
    const engine::UIModule* ui = engine::UIModule::Current();
    if (!ui || !ui->ElementAt(preferred)) return preferred;
    for (float dy : {0.0f, 120.0f, -120.0f, 240.0f, 360.0f})
        for (float dx : {0.0f, -160.0f, 160.0f}) {
            const engine::Vector2 p = preferred + engine::Vector2(dx, dy);
            if (!ui->ElementAt(p)) return p;
        }
    return preferred;
}

void AutoPlayer::Tap(engine::Input& input, int everyFrames) {
    if (dragging_) Release(input);
    if (down_) {
        Release(input);
        return;
    }
    const int64_t inState = frame_ - stateFrame_;
    // The first tap waits a little, as a player reads the screen.
    if (inState < kReadFrames || inState % everyFrames != 0) return;
    finger_ = OpenPoint({360.0f, 400.0f});
    input.PointerDown(kFinger, finger_);
    down_ = true;
}

const PlayerController* AutoPlayer::Player() {
    const engine::SceneManager& scenes = engine::Engine::Current().scenes();
    const PlayerController* kept = player_.get();
    if (kept && !kept->gameObject().IsDestroying() && kept->gameObject().activeInHierarchy() &&
        &scenes.GetActiveScene() == playerScene_ && scenes.sceneCount() == playerScenes_)
        return kept;
    // A search of every loaded scene, kept off the per-frame path.
    PlayerController* found = engine::FindObjectOfType<PlayerController>();
    player_ = found;
    playerScene_ = &scenes.GetActiveScene();
    playerScenes_ = scenes.sceneCount();
    return found;
}

void AutoPlayer::Steer(engine::Input& input) {
    const PlayerController* player = Player();
    if (!player) return;
    target_ = ChooseLane(*player);
    const float x = player->transform().localPosition().x;
    const float drag = std::clamp((target_ - x) * kDragGain, -kMaxDrag, kMaxDrag);
    if (!down_) {
        finger_ = OpenPoint({360.0f, 400.0f});
        input.PointerDown(kFinger, finger_);
        down_ = dragging_ = true;
        return;
    }
    // Keep the finger on the screen: drift it back to the middle when it nears an edge.
    if (finger_.x + drag < 20.0f || finger_.x + drag > 700.0f) {
        Release(input);
        return;
    }
    finger_.x += drag;
    input.PointerMove(kFinger, finger_);
}

float AutoPlayer::ChooseLane(const PlayerController& player) {
    const engine::Transform* wrapper = player.playerWrapper.get();
    if (!wrapper) return 0.0f;
    const float scale = wrapper->localScale().x;
    // Inverted once: nothing here moves the wrapper, and a look ahead reads hundreds of points.
    const engine::Matrix4 toWrapper = wrapper->worldToLocalMatrix();
    const auto wrapperLocal = [&](const engine::Vector3& p) {
        return engine::Vector3(toWrapper * engine::Vector4(p, 1.0f));
    };

    std::array<float, kLanes.size()> score{};
    const auto onLane = [&](const engine::Transform& t, float reach, auto&& add) {
        // Lanes are in the wrapper's own units (the runner's band), distances in world units.
        const engine::Vector3 local = wrapperLocal(t.position());
        const float ahead = local.z * scale;
        if (ahead < -0.5f || ahead > kLookAhead) return;
        for (size_t i = 0; i < kLanes.size(); ++i)
            if (std::abs(local.x - kLanes[i]) < reach) add(i, ahead);
    };
    ForEachSpawned(LevelPools::Items, spawned_, [&](const engine::Transform& t) {
        // Looked up only for an item that counts: most of the road lies beyond the look-ahead.
        int kind = -2;
        const auto kindOf = [&] {
            if (kind == -2) {
                const DNA* dna = t.gameObject().GetComponentInChildren<DNA>();
                kind = dna ? static_cast<int>(dna->type) : -1;
            }
            return kind;
        };
        if (wantedKind_ < 0) wantedKind_ = kindOf();  // the first kind seen is the one to collect
        onLane(t, kLaneHalfWidth,
               [&](size_t i, float) { score[i] += kindOf() == wantedKind_ || wantedKind_ < 0 ? 6.0f : 1.0f; });
    });
    // Gates build the creature: always worth steering through.
    ForEachSpawned(LevelPools::Doors, spawned_, [&](const engine::Transform& t) {
        onLane(t, kTrapReach, [&](size_t i, float) { score[i] += 12.0f; });
    });
    ForEachSpawned(LevelPools::Coins, spawned_, [&](const engine::Transform& t) {
        onLane(t, kLaneHalfWidth, [&](size_t i, float) { score[i] += 0.3f; });
    });
    // A trap blocks every lane its solid parts (and its damaging triggers) reach across.
    for (std::string_view tier :
         {LevelPools::Tier1, LevelPools::Tier2, LevelPools::Tier3, LevelPools::Tier4, LevelPools::Tier5})
        ForEachSpawned(tier, spawned_, [&](const engine::Transform& t) {
            colliders_.clear();
            t.gameObject().GetComponentsInChildren(colliders_);
            for (const engine::Collider* c : colliders_) {
                const engine::Vector3 local = wrapperLocal(c->boundsCenter());
                const float ahead = local.z * scale;
                if (ahead < -1.5f || ahead > kLookAhead) continue;
                const float halfWidth = HalfWidth(*c) / scale + kRunnerHalfWidth;
                for (size_t i = 0; i < kLanes.size(); ++i)
                    if (std::abs(local.x - kLanes[i]) < halfWidth)
                        score[i] += (goal_.lose ? 80.0f : -40.0f) * (1.0f + (kLookAhead - ahead) / kLookAhead);
            }
        });

    // A slight pull to the middle breaks ties and keeps clear of the edges.
    size_t best = 0;
    for (size_t i = 0; i < kLanes.size(); ++i) {
        score[i] -= 0.05f * std::abs(kLanes[i]);
        if (score[i] > score[best]) best = i;
    }
    size_t current = 0;
    for (size_t i = 1; i < kLanes.size(); ++i)
        if (std::abs(kLanes[i] - target_) < std::abs(kLanes[current] - target_)) current = i;
    return score[best] > score[current] + kSwitchMargin ? kLanes[best] : kLanes[current];
}

}  // namespace ovorun::app
