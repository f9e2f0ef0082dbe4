// The manager keeps weak handles only: panels belong to their layer canvases
// (Init destroys them with the layers' contents), so every list may hold a
// handle that stopped resolving, and each look-up treats such a handle as
// "not there". The screen stack's top is the vector's back; moving a screen
// to the top erases it and pushes it again, which keeps the others' order.

#include "game/ui/GUIManager.h"

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/EventGlobalManager.h"
#include "game/ui/GameHelper.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"

namespace ovorun {
namespace {

// Destroy is deferred, so a handle can still resolve while its object is on the way out. Such a
// panel counts as gone already; otherwise NewPanel could hand out one about to vanish.
bool Gone(const engine::Ref<UIPanel>& panel) {
    return !panel || panel->gameObject().IsDestroying();
}

// Removes each entry for this panel and keeps the others in order. Handles that no longer resolve
// give null, match no panel and stay until ForgetDestroyedPanels. A panel that is not listed
// changes nothing.
void Erase(std::vector<engine::Ref<UIPanel>>& list, const UIPanel& panel) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&panel](const engine::Ref<UIPanel>& p) { return p.get() == &panel; }),
               list.end());
}

}  // namespace

void GUIManager::Awake() {
    DestroyLayerContents();
    Singleton<GUIManager>::Awake();
}

void GUIManager::OnDestroy() {
    if (!EventGlobalManager::HasInstance()) return;  // also false while the app quits
    EventGlobalManager* events = EventGlobalManager::Instance();
    // Bind with the same method and object names the listener that Init added, so these must be
    // kept in step with the two AddListener calls.
    events->OnStartLoadScene.RemoveListener(engine::Bind<&GUIManager::StartLoading>(this));
    events->OnFinishLoadScene.RemoveListener(engine::Bind<&GUIManager::ReloadCamera>(this));
}

void GUIManager::Init() {
    // The contents are destroyed first so that the next line finds those panels marked as going
    // and drops them from the map and lists.
    DestroyLayerContents();
    ForgetDestroyedPanels();
    ReloadCamera();
    if (EventGlobalManager* events = EventGlobalManager::Instance()) {
        // Relays refuse a listener twice, so a second Init subscribes nothing more.
        events->OnStartLoadScene.AddListener(engine::Bind<&GUIManager::StartLoading>(this));
        events->OnFinishLoadScene.AddListener(engine::Bind<&GUIManager::ReloadCamera>(this));
    }
}

void GUIManager::DestroyLayerContents() {
    // The UI and loading layers are left out, so what they hold survives an Init.
    for (const engine::Ref<engine::Canvas>& layer : {LayerScreen, LayerPopup, LayerNotify})
        if (layer) DestroyChildren(layer->transform());
}

void GUIManager::DestroyChildren(engine::Transform& parent) {
    // Destroy is deferred, so the child list stays as it is while we walk it.
    for (int i = parent.childCount() - 1; i >= 0; --i) engine::Destroy(parent.GetChild(i).gameObject());
}

void GUIManager::ForgetDestroyedPanels() {
    // Erasing returns the next valid iterator; advancing an erased one would be undefined.
    for (auto it = initiedPanels.begin(); it != initiedPanels.end();)
        it = Gone(it->second) ? initiedPanels.erase(it) : std::next(it);
    for (auto* list : {&showingPopups, &showingNotifications, &ScreenStack})
        list->erase(std::remove_if(list->begin(), list->end(), Gone), list->end());
}

// Gives null for NONE and for a layer whose canvas is not set; NewPanel reports the two cases
// separately.
engine::Canvas* GUIManager::LayerOf(PANEL_TYPE type) const {
    switch (type) {
        case PANEL_TYPE::UI:
            return LayerUI.get();
        case PANEL_TYPE::SCREEN:
            return LayerScreen.get();
        case PANEL_TYPE::POPUP:
            return LayerPopup.get();
        case PANEL_TYPE::NOTIFICATION:
            return LayerNotify.get();
        case PANEL_TYPE::LOADING:
            return LayerLoading.get();
        case PANEL_TYPE::NONE:
            break;
    }
    return nullptr;
}

// Shows the panel with this id, creating it when there is no live one, and returns it active and
// on top of its layer. Null means that it could not be created, with the reason logged. It does
// not call OnAppear; GoBackLastScreen does that itself on the result.
UIPanel* GUIManager::NewPanel(UI_PANEL id) {
    const PANEL_TYPE type = GameHelper::GetPanelType(id);
    if (type == PANEL_TYPE::NONE) {
        engine::Log::Error(
            "[GUIManager] NewPanel({}): its name gives layer NONE, so it has no layer canvas and "
            "cannot be shown.",
            ToString(id));
        return nullptr;
    }
    // Clears dead handles before the look-up and the list changes below, so GetCurrentScreen does
    // not stop at a stale top.
    ForgetDestroyedPanels();

    // A panel that was closed but not destroyed is still in the map and is reused, with whatever
    // state it kept.
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        const PanelTemplate* prefab = GetPrefab(id);
        if (!prefab || !prefab->recipe) {
            engine::Log::Error(
                "[GUIManager] NewPanel({}): Prefabs.Instances has no template for it; the panel "
                "cannot be created.",
                ToString(id));
            return nullptr;
        }
        engine::Canvas* layer = LayerOf(type);
        if (!layer) {
            engine::Log::Error(
                "[GUIManager] NewPanel({}): the {} layer canvas is not set; the panel cannot be "
                "created.",
                ToString(id), ToString(type));
            return nullptr;
        }
        engine::GameObject& created = engine::Instantiate(prefab->recipe, &layer->transform());
        panel = created.GetComponentInChildren<UIPanel>(true);
        if (!panel) {
            engine::Log::Error(
                "[GUIManager] NewPanel({}): template '{}' builds no UIPanel; the panel cannot be "
                "created.",
                ToString(id), prefab->recipe.name());
            // Without a UIPanel nothing could track the new object, so it is destroyed instead of
            // being left in the layer.
            engine::Destroy(created);
            return nullptr;
        }
        // A mismatch is logged but does not stop the call: the panel is stored under the requested
        // id, where the next GetPanel(id) will look.
        if (panel->GetID() != id) {
            engine::Log::Error(
                "[GUIManager] NewPanel({}): template '{}' builds panel {}; the template list "
                "records the wrong id.",
                ToString(id), prefab->recipe.name(), ToString(panel->GetID()));
        }
        panel->Gui = this;
        initiedPanels[id] = panel;
    }

    switch (type) {
        case PANEL_TYPE::NOTIFICATION:
            // A notification already listed keeps its place, unlike a popup, which moves to the
            // top of its list.
            if (std::find(showingNotifications.begin(), showingNotifications.end(), panel) ==
                showingNotifications.end())
                showingNotifications.emplace_back(panel);
            break;
        case PANEL_TYPE::POPUP:
            Erase(showingPopups, *panel);
            showingPopups.emplace_back(panel);
            break;
        // UI and LOADING panels come here along with SCREEN ones, so they share the one screen
        // stack; NONE has already returned above.
        default: {
            UIPanel* current = GetCurrentScreen();
            // The screen being left is closed but not removed from the stack here, which is what
            // lets GoBackLastScreen return to it. It can be the requested panel itself, which is
            // then activated again below.
            if (current && current->gameObject().activeSelf()) current->Close(false);
            // Taken out before being pushed, so a panel appears at most once: asking for A with A,
            // B on the stack gives B, A.
            Erase(ScreenStack, *panel);
            ScreenStack.emplace_back(panel);
            break;
        }
    }

    panel->transform().SetAsLastSibling();
    // The Gui pointer, the map and the lists are set by now, so code that runs on activation can
    // already find the panel through the manager.
    panel->gameObject().SetActive(true);
    return panel;
}

// Finds hidden panels too: being in the map means created and not destroyed, not visible.
UIPanel* GUIManager::GetPanel(UI_PANEL type) const {
    auto it = initiedPanels.find(type);
    return it == initiedPanels.end() || Gone(it->second) ? nullptr : it->second.get();
}

const PanelTemplate* GUIManager::GetPrefab(UI_PANEL id) const {
    const PanelTemplate* found = nullptr;
    for (const PanelTemplate& entry : Prefabs.Instances)
        if (entry.id == id) found = &entry;  // the last one wins
    return found;
}

// Can be null with a stack that is not empty, when the top handle no longer resolves.
UIPanel* GUIManager::GetCurrentScreen() const {
    return ScreenStack.empty() ? nullptr : ScreenStack.back().get();
}

UIPanel* GUIManager::GetTopPopup() const {
    return showingPopups.empty() ? nullptr : showingPopups.back().get();
}

// Drops the current screen and shows the one below. From MainScreen, A, B it closes B and shows A
// again through NewPanel; from MainScreen, A it takes the main-screen route, as it does when
// nothing is left.
void GUIManager::GoBackLastScreen() {
    ForgetDestroyedPanels();
    if (!ScreenStack.empty()) {
        // The handle is copied before the pop, and the panel is closed after it, so anything Close
        // triggers sees the stack without this screen.
        engine::Ref<UIPanel> top = ScreenStack.back();
        ScreenStack.pop_back();
        if (top) top->Close(false);
    }

    UIPanel* current = GetCurrentScreen();
    if (!current || current->GetID() == UI_PANEL::MainScreen) {
        // The callback replaces the plain NewPanel and OnAppear pair used for other screens; that
        // pair is the fallback when nobody has set it.
        if (ShowMainScreen) {
            ShowMainScreen();
            return;
        }
        engine::Log::Error(
            "[GUIManager] GoBackLastScreen: ShowMainScreen is not wired; showing the bare "
            "MainScreen panel.");
        if (UIPanel* main = NewPanel(UI_PANEL::MainScreen)) main->OnAppear(0.0f);
        return;
    }
    // NewPanel moves the screen within the stack instead of adding a second entry, so going back
    // does not make the stack grow.
    if (UIPanel* panel = NewPanel(current->GetID())) panel->OnAppear(0.0f);
}

// Takes the panel off the two showing lists and nothing more: it stays in initiedPanels, so
// NewPanel can reuse it, and the screen stack is untouched.
void GUIManager::Dismiss(UIPanel& panel) {
    Erase(showingPopups, panel);
    Erase(showingNotifications, panel);
}

void GUIManager::DismissTopPopup() {
    // Held as a weak handle because Close may destroy the panel; the second check below then skips
    // Dismiss. If Close has already dismissed it, the second removal finds nothing.
    engine::Ref<UIPanel> top = GetTopPopup();
    if (!top) return;
    top->Close();
    if (top) Dismiss(*top);
}

// Takes a panel of any type that is in the map, including a hidden one, and does nothing for an id
// that was not created.
void GUIManager::DismissPanelByID(UI_PANEL id) {
    engine::Ref<UIPanel> panel = GetPanel(id);
    if (!panel) return;
    panel->Close();
    if (panel) Dismiss(*panel);
}

void GUIManager::ClearGUI() {
    // Copied first: closing may run queued popups, which create panels.
    std::vector<engine::Ref<UIPanel>> panels;
    panels.reserve(initiedPanels.size());
    for (const auto& [id, panel] : initiedPanels) panels.push_back(panel);
    // Each handle is tested at its turn, since closing an earlier panel may have destroyed a later
    // one.
    for (const engine::Ref<UIPanel>& panel : panels)
        if (panel) panel->CloseImmediately();
}

// The action runs right away when no popup is listed and the queue was empty; otherwise it waits
// its turn in order of arrival.
void GUIManager::AddPopupQueue(std::function<void()> action) {
    QueuePopup.push_back(std::move(action));
    CheckPopupQueue();
}

// Starts at most one queued action per call, and none while a popup is listed. If the first of two
// actions opens a popup through NewPanel, the second waits for a call made after that popup has
// left the list.
void GUIManager::CheckPopupQueue() {
    showingPopups.erase(std::remove_if(showingPopups.begin(), showingPopups.end(), Gone),
                        showingPopups.end());
    if (!showingPopups.empty() || QueuePopup.empty() || !QueuePopup.front()) return;
    // Moved out and popped before it runs, because the action may itself queue a popup and come
    // back here; left at the front, it would be started again.
    std::function<void()> head = std::move(QueuePopup.front());
    QueuePopup.pop_front();
    head();
}

void GUIManager::StartLoading() {
    if (UILoading* overlay = LoadingUI.get()) overlay->gameObject().SetActive(true);
}

void GUIManager::FinishLoading() {
    if (UILoading* overlay = LoadingUI.get()) overlay->gameObject().SetActive(false);
}

void GUIManager::ShowGUI() {
    if (LayerPopup) LayerPopup->SetEnabled(true);
    if (LayerScreen) LayerScreen->SetEnabled(true);
}

// Disables the two canvases and leaves the panels' own active state alone, so ShowGUI brings back
// the same popups and screens. The UI, notification and loading layers stay visible.
void GUIManager::HideGUI() {
    if (LayerPopup) LayerPopup->SetEnabled(false);
    if (LayerScreen) LayerScreen->SetEnabled(false);
}

void GUIManager::ReloadCamera() {
    // A camera that is already held is kept; the main one is looked up when there is none. As this
    // also runs after each scene load, a camera lost with the old scene is replaced then.
    if (!MainCamera) MainCamera = engine::Camera::main();
    if (Root) Root->worldCamera = MainCamera;
}

}  // namespace ovorun
