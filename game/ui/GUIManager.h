#pragma once
// The panel manager: creates every panel from its template the first time it
// is asked for, keeps it for as long as the app runs, places it on its layer
// canvas, and keeps the screen stack and the ordered lists of open popups and
// notifications, with back navigation and a queue of deferred popups.
// Lives in the start scene for the whole run (a Singleton); the layer
// canvases are its children.
//
// Two seams the content wires:
//  - ShowMainScreen: how back navigation reaches the main screen (the content
//    sets it to call MainScreen::Show(); the UI framework does not know the
//    screens). Unset, going back shows the bare MainScreen panel and logs an error.
//  - OnPanelVisibility(id, visible): raised by every panel, true on each
//    OnAppear, false once when a shown panel starts closing or is hidden; the
//    trace and tests listen to it.
// The loading overlay is only shown and hidden (its object's active flag).

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/core/Singleton.h"
#include "game/ui/PanelInstance.h"
#include "game/ui/PanelTypes.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace ovorun {

class UIPanel;
class UILoading;

class GUIManager : public Singleton<GUIManager> {
public:
    static constexpr const char* TypeName() { return "GUIManager"; }

    engine::Ref<engine::Canvas> Root;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Canvas> LayerUI, LayerScreen, LayerPopup, LayerNotify, LayerLoading;
    PanelInstance Prefabs;
    engine::Ref<UILoading> LoadingUI;

    std::map<UI_PANEL, engine::Ref<UIPanel>> initiedPanels;
    std::vector<engine::Ref<UIPanel>> showingPopups;         // last = top
    std::vector<engine::Ref<UIPanel>> showingNotifications;
    std::deque<std::function<void()>> QueuePopup;
    std::vector<engine::Ref<UIPanel>> ScreenStack;           // back() = top

    // Shows the main screen with its content (MainScreen::Show); see above.
    std::function<void()> ShowMainScreen;
    // (panel id, visible); see above.
    engine::UIEvent<UI_PANEL, bool> OnPanelVisibility;

    void Init();
    // Null (logged) when the identifier's layer is NONE or it has no template.
    UIPanel* NewPanel(UI_PANEL id);
    UIPanel* GetPanel(UI_PANEL type) const;
    const PanelTemplate* GetPrefab(UI_PANEL id) const;
    UIPanel* GetCurrentScreen() const;
    UIPanel* GetTopPopup() const;
    void GoBackLastScreen();
    void Dismiss(UIPanel& panel);
    void DismissTopPopup();
    void DismissPanelByID(UI_PANEL id);
    void ClearGUI();
    void AddPopupQueue(std::function<void()> action);
    void CheckPopupQueue();
    void StartLoading();
    void FinishLoading();
    void ShowGUI();
    void HideGUI();
    void ReloadCamera();
    static void DestroyChildren(engine::Transform& parent);

    // The typed panel of that identifier, created on first use (the pattern of every Show).
    template <typename T>
    T* NewPanelAs(UI_PANEL id) {
        return dynamic_cast<T*>(NewPanel(id));
    }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Canvas* LayerOf(PANEL_TYPE type) const;
    void DestroyLayerContents();
    // Drops panels that are gone or going (destroyed with their layer) from every list.
    void ForgetDestroyedPanels();
};

}  // namespace ovorun
