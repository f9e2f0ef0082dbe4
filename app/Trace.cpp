#include "app/Trace.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIModule.h"
#include "game/ui/GUIManager.h"
#include "game/core/GameState.h"

namespace ovorun::app {

namespace {

std::string PathOf(const engine::Transform* t) {
    if (!t) return "";
    std::string path = t->gameObject().name();
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

nlohmann::json Json(const EventParam& p) {
    switch (p.kind()) {
        case PayloadKind::None:
            return nullptr;
        case PayloadKind::Int:
            return p.AsInt();
        case PayloadKind::Float:
            return p.AsFloat();
        case PayloadKind::State:
            return std::string(ToString(p.AsState()));
        case PayloadKind::Vector3: {
            const engine::Vector3 v = p.AsVector3();
            return nlohmann::json::array({v.x, v.y, v.z});
        }
        case PayloadKind::Transform:
            return PathOf(p.AsTransform().get());
        case PayloadKind::IntVector3: {
            const auto [n, v] = p.AsIntVector3();
            return nlohmann::json::array({n, nlohmann::json::array({v.x, v.y, v.z})});
        }
        case PayloadKind::IntTransform: {
            const auto [n, t] = p.AsIntTransform();
            return nlohmann::json::array({n, PathOf(t.get())});
        }
    }
    return nullptr;
}

std::string Quoted(std::string_view text) {
    return nlohmann::json(text).dump();
}

std::string Vec(const engine::Vector3& v) {
    return fmt::format("[{},{},{}]", v.x, v.y, v.z);
}

}  // namespace

uint64_t HashText(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string PayloadJson(const EventParam& param) {
    return Json(param).dump();
}

void Trace::Awake() {
    engine::Engine& engine = engine::Engine::Current();
    // Beside whatever provides these, never instead of it: the game still logs and shows ads.
    engine.Observe<SaveObserver>(this);
    engine.Observe<AnalyticsLog>(this);
    engine.Observe<InterstitialAds>(this);
    engine.Observe<BonusHud>(this);
    engine.Observe<RunRecorder>(this);
    ForEachEvent(std::make_integer_sequence<int, kGameEventCount>{}, true);
    listening_ = true;
}

void Trace::OnDestroy() {
    engine::Engine& engine = engine::Engine::Current();
    engine.StopObserving<SaveObserver>(this);
    engine.StopObserving<AnalyticsLog>(this);
    engine.StopObserving<InterstitialAds>(this);
    engine.StopObserving<BonusHud>(this);
    engine.StopObserving<RunRecorder>(this);
    if (listening_) ForEachEvent(std::make_integer_sequence<int, kGameEventCount>{}, false);
    listening_ = false;
    if (watchingPanels_ && GUIManager::HasInstance())
        GUIManager::Instance()->OnPanelVisibility.RemoveListener(engine::Bind<&Trace::OnPanel>(this));
    if (watchingButtons_)
        if (engine::UIModule* ui = engine::UIModule::Current())
            ui->onButtonClick.RemoveListener(engine::Bind<&Trace::OnButton>(this));
    watchingPanels_ = watchingButtons_ = false;
}

void Trace::Update() {
    WatchInterface();
}

void Trace::WatchInterface() {
    if (!watchingPanels_ && GUIManager::HasInstance()) {
        GUIManager::Instance()->OnPanelVisibility.AddListener(engine::Bind<&Trace::OnPanel>(this));
        watchingPanels_ = true;
    }
    if (!watchingButtons_) {
        if (engine::UIModule* ui = engine::UIModule::Current()) {
            ui->onButtonClick.AddListener(engine::Bind<&Trace::OnButton>(this));
            watchingButtons_ = true;
        }
    }
}

void Trace::OnPanel(UI_PANEL id, bool visible) {
    Line("panel", fmt::format(",\"panel\":\"{}\",\"visible\":{}", ToString(id), visible));
}

void Trace::OnButton(const engine::Button& button) {
    Line("button", fmt::format(",\"name\":{}", nlohmann::json(button.name()).dump()));
}

void Trace::Listen(GameEvent id, const EventCallback& callback, bool add) {
    if (add)
        RegisterListener(this, id, callback);
    else
        RemoveListener(this, id, callback);
}

void Trace::Line(std::string_view type, const std::string& fields) {
    ++lines_;
    if (!out_) return;
    fmt::print(out_, "{{\"frame\":{},\"time\":{:.4f},\"type\":\"{}\"{}}}\n", engine::Time::frameCount(),
               engine::Time::time(), type, fields);
}

void Trace::Event(GameEvent id, const EventParam& param) {
    if (id == GameEvent::ClaimCoin) ++coinsClaimed_;
    Line("event", fmt::format(",\"id\":{},\"name\":\"{}\",\"payload\":{}", static_cast<int>(id), ToString(id),
                              PayloadJson(param)));
    if (id == GameEvent::TransitionState && param.IsState())
        Line("state", fmt::format(",\"state\":\"{}\"", ToString(param.AsState())));
}

void Trace::OnSaved(std::string_view storedText) {
    Line("save", fmt::format(",\"bytes\":{},\"hash\":\"{:016x}\"", storedText.size(), HashText(storedText)));
}

void Trace::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    Line("analytics", fmt::format(",\"name\":{},\"parameter\":{},\"value\":{}", nlohmann::json(name).dump(),
                                  nlohmann::json(parameterName).dump(), nlohmann::json(value).dump()));
}

void Trace::ShowInterstitial(std::string_view placement, int id) {
    Line("ad", fmt::format(",\"format\":\"interstitial\",\"placement\":{},\"id\":{}",
                           nlohmann::json(placement).dump(), id));
}

void Trace::SetCoinCollected(int coins) {
    coinCollected_ = coins;
}

void Trace::Placed(std::string_view pool, std::string_view templ, const engine::Vector3& at, int block) {
    Line("placed", fmt::format(",\"pool\":{},\"template\":{},\"at\":{},\"block\":{}", Quoted(pool),
                               Quoted(templ), Vec(at), block));
}

void Trace::Removed(std::string_view pool, std::string_view templ, const engine::Vector3& at) {
    Line("removed", fmt::format(",\"pool\":{},\"template\":{},\"at\":{}", Quoted(pool), Quoted(templ), Vec(at)));
}

void Trace::DetourSwitched(std::string_view module, bool on) {
    Line("detour", fmt::format(",\"module\":{},\"on\":{}", Quoted(module), on));
}

void Trace::PartGrown(std::string_view part, int kind, int power) {
    Line("part", fmt::format(",\"part\":{},\"kind\":{},\"power\":{}", Quoted(part), kind, power));
}

void Trace::Evolved(int legs, int arms, int body, int head, int total) {
    Line("evolved", fmt::format(",\"legs\":{},\"arms\":{},\"body\":{},\"head\":{},\"total\":{}", legs, arms,
                                body, head, total));
}

void Trace::BossHit(int damage, int hp) {
    Line("bossHit", fmt::format(",\"damage\":{},\"hp\":{}", damage, hp));
}

void Trace::Kicked(float strength, float gaugeShare, const engine::Vector3& impulse) {
    Line("kick", fmt::format(",\"strength\":{},\"gauge\":{},\"impulse\":{}", strength, gaugeShare, Vec(impulse)));
}

void Trace::Landed(int block, std::string_view label, int value, const engine::Vector3& at) {
    Line("landing", fmt::format(",\"block\":{},\"label\":{},\"value\":{},\"at\":{}", block, Quoted(label), value,
                                Vec(at)));
}

void Trace::CameraSwitched(std::string_view camera, int index) {
    Line("camera", fmt::format(",\"camera\":{},\"index\":{}", Quoted(camera), index));
}

}  // namespace ovorun::app
