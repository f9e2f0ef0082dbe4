#include "game/screens/KeyLayer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/Wallet.h"

namespace ovorun {

namespace {

constexpr float kShineScale = 1.18f;
constexpr float kShineSeconds = 0.45f;

}  // namespace

void KeyLayer::Awake() {
    FeatureItem::Awake();
    RegisterListener(this, GameEvent::ClaimKey, engine::Bind<&KeyLayer::ClaimKeyHandler>(this));
    if (EventGlobalManager* events = EventGlobalManager::Instance())
        events->OnKeysChanged.AddListener(engine::Bind<&KeyLayer::UpdateKeyToUI>(this));
    for (int i = 0; i < kKeys; ++i) ShowKey(i, false);
    UpdateKeyToUI();
}

void KeyLayer::OnDestroy() {
    FeatureItem::OnDestroy();
    RemoveListener(this, GameEvent::ClaimKey, engine::Bind<&KeyLayer::ClaimKeyHandler>(this));
    // At quit the notifications may be gone before the interface.
    if (!EventGlobalManager::HasInstance()) return;
    if (EventGlobalManager* events = EventGlobalManager::Instance())
        events->OnKeysChanged.RemoveListener(engine::Bind<&KeyLayer::UpdateKeyToUI>(this));
}

void KeyLayer::ShowKey(int index, bool owned) {
    engine::Image* key = keySprites[static_cast<size_t>(index)].get();
    if (!key) return;
    const KeySprite& look = owned ? unlockSprite : lockSprite;
    key->SetIcon(look.icon, key->iconFont);
    key->color = look.color;
    engine::Transform& t = key->transform();
    if (!owned) {
        engine::Tweens::Kill(t);
        t.SetLocalScale(engine::Vector3(1.0f));
    } else if (!engine::Tweens::IsTweening(t)) {
        // An owned key keeps shining.
        engine::DOScale(t, engine::Vector3(kShineScale), kShineSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void KeyLayer::UpdateKeyToUI() {
    numberOfKeyOwned = std::clamp(Wallet::Keys(), 0, kKeys);
    for (int i = 0; i < kKeys; ++i) ShowKey(i, i < numberOfKeyOwned);
}

void KeyLayer::ResetKey() {
    for (int i = 0; i < kKeys; ++i) ShowKey(i, false);
    numberOfKeyOwned = 0;
}

void KeyLayer::ClaimKeyHandler(const EventParam&) {
    // Counted at once, whatever becomes of the show below; like a coin on the road it is
    // saved with the next save (the run's end), so the run itself never waits on one.
    Wallet::AddKey(SaveNow::No);
    numberOfKeyOwned = std::clamp(Wallet::Keys(), 0, kKeys);
    AnimIn();
    // A fourth key re-marks the third.
    for (int i = 0; i < numberOfKeyOwned; ++i) ShowKey(i, true);
    // Another key while the layer shows keeps it up for the full time again.
    CancelInvoke("HideKeys");
    Invoke("HideKeys", kShowSeconds, [this] { AnimOut(); });
}

}  // namespace ovorun
