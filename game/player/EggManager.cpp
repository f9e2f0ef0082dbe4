/*
 * Shows the monsters of kinds already opened, records a newly opened kind and plays the breaking
 * of its egg. SelectEggToUnlock stores the kind in _eggIndex and posts GotoBreakEgg, or the finish
 * event if that kind was open already. LastCameraActive later starts the coroutine, which works
 * from the stored _eggIndex, so the selection has to come first. Eggs and monsters sit in two
 * lists that share the kind as their index.
 */
#include "game/player/EggManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/flow/WorldManager.h"
#include "game/player/ShellPiece.h"

namespace ovorun {

namespace {
constexpr ImpulseRange kShellBurst{-15, 15};
}

void EggManager::Awake() {
    RegisterListener(this, GameEvent::SelectEggToUnlock, engine::Bind<&EggManager::SelectEggHandler>(this));
    RegisterListener(this, GameEvent::LastCameraActive, engine::Bind<&EggManager::BreakEgg>(this));
    listening_ = true;
}

void EggManager::Start() {
    InitData();
}

void EggManager::OnDestroy() {
    // Nothing is removed if Awake never registered the listeners, or while the application is
    // quitting.
    if (!listening_ || GameController::ApplicationIsQuitting()) return;
    RemoveListener(this, GameEvent::SelectEggToUnlock, engine::Bind<&EggManager::SelectEggHandler>(this));
    RemoveListener(this, GameEvent::LastCameraActive, engine::Bind<&EggManager::BreakEgg>(this));
    listening_ = false;
}

// Null for an index outside the list as well as for an unset entry, so callers need only one
// check.
engine::GameObject* EggManager::Egg(int index) const {
    if (index < 0 || index >= static_cast<int>(listEggs.size())) return nullptr;
    return listEggs[static_cast<size_t>(index)].get();
}

engine::GameObject* EggManager::Monster(int index) const {
    if (index < 0 || index >= static_cast<int>(listCharacters.size())) return nullptr;
    return listCharacters[static_cast<size_t>(index)].get();
}

void EggManager::InitData() {
    GameManager* gm = GM();
    if (!gm) return;
    for (int kind : gm->Data.User.EggOpened) {
        engine::GameObject* egg = Egg(kind);
        engine::GameObject* monster = Monster(kind);
        // Both are checked before either is touched, so an egg is not hidden when there is no
        // monster to take its place.
        if (!egg || !monster) {
            // A save from a build with more kinds, or a hand-edited one: keep it, show nothing.
            engine::Log::Warning("[EggManager] The island has no egg or monster for opened kind {}.", kind);
            continue;
        }
        egg->SetActive(false);
        monster->SetActive(true);
    }
}

void EggManager::SelectEggHandler(const EventParam& payload) {
    if (!payload.IsInt()) {
        engine::Log::Warning("[EggManager] An unlock without a kind index is ignored.");
        return;
    }
    // Kept in a member because BreakEgg runs on a later event and takes no kind from that event's
    // payload.
    _eggIndex = payload.AsInt();
    GameManager* gm = GM();
    if (!gm) return;
    std::vector<int>& opened = gm->Data.User.EggOpened;
    // A kind already open skips the recording, the save and the breaking, and goes straight to the
    // finish event. This also keeps a second selection from adding a duplicate to EggOpened.
    if (std::find(opened.begin(), opened.end(), _eggIndex) != opened.end()) {
        PostEvent(this, GameEvent::FinishBreakEggOrFinishGame);
        return;
    }
    // Added before the save, and saved before the breaking is shown, so the kind stays open even
    // if the game is closed during the scene.
    opened.push_back(_eggIndex);
    if (WorldManager* worlds = WorldManager::Instance()) worlds->CheckToNextWorld();
    Database::SaveData();
    PostEvent(this, GameEvent::GotoBreakEgg);
}

void EggManager::BreakEgg(const EventParam&) {
    StartCoroutine(RoutineBreakEgg());
}

engine::Routine EggManager::RoutineBreakEgg() {
    co_await engine::Wait(kFocusDelay);
    engine::GameObject* egg = Egg(_eggIndex);
    if (!egg) engine::Log::Error("[EggManager] The island has no egg for kind {}.", _eggIndex);
    // The camera gets the egg's parent as its target. With no egg the focus is null, yet the
    // routine runs on: Break ignores a null egg, and the finish event is still posted for whoever
    // waits on it.
    engine::Transform* focus = egg ? egg->transform().parent() : nullptr;
    PostEvent(this, GameEvent::CameraFocusTarget, engine::Ref<engine::Transform>(focus));
    Break(egg);
    ActiveCharacter(_eggIndex);
    co_await engine::Wait(kShowSeconds);
    PostEvent(this, GameEvent::FinishBreakEggOrFinishGame);
}

void EggManager::Break(engine::GameObject* egg) {
    if (!egg) return;
    engine::Transform& shell = egg->transform();
    for (int i = 0; i < shell.childCount(); ++i)
        ThrowShellPiece(&shell.GetChild(i), kShellBurst, kShellBurst, kShellBurst);
}

void EggManager::ActiveCharacter(int number) {
    engine::GameObject* monster = Monster(number);
    if (!monster) return;
    // Activated before the trigger is set, so the animator is on a live object when it receives
    // it. A monster without an animator is simply shown.
    monster->SetActive(true);
    if (engine::Animator* animator = monster->GetComponent<engine::Animator>()) animator->SetTrigger(Active);
}

}  // namespace ovorun
