/*
 * Gives the GUI tests a working panel manager whose panels record what happens to them. SetUp
 * installs the input and UI modules, builds a root with five layer canvases, adds templates for
 * seven panels and the main screen hook, and calls Init last. A test then calls Show: the manager
 * finds the panel or builds it from its template, and the panel runs its appear sequence. The
 * panel's counters and active state, and the manager's lists reduced to ids, are what the tests
 * compare.
 */
#pragma once
// A panel manager with its layer canvases and a few tiny panel templates:
// each a root with a Canvas, an alpha group, a RectTransform and a TestPanel
// that counts what the manager and its own sequences did to it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UIPanel.h"
#include "tests/support/TestWorld.h"

namespace uitest {

using ovorun::UI_PANEL;
using ovorun::UIPanel;

class TestPanel : public UIPanel {
public:
    // The id is passed in, so this one class can stand for any panel and the casts to TestPanel
    // below work for all templates made here.
    explicit TestPanel(UI_PANEL id, std::string variant = {}) : variant(std::move(variant)), id_(id) {}

    UI_PANEL GetID() const override { return id_; }
    // These two replace the base behavior and just count. The completion handlers below call the
    // base first, since its work still has to happen.
    void RegisterEvent() override { ++registers; }
    void UnregisterEvent() override { ++unregisters; }
    void OnAnimInComplete() override {
        UIPanel::OnAnimInComplete();
        ++animInCompletes;
    }
    void OnAnimOutComplete() override {
        UIPanel::OnAnimOutComplete();
        ++animOutCompletes;
    }
    // Reads the object's own flag, so a disabled layer canvas does not make a panel count as
    // hidden.
    bool shown() const { return gameObject().activeSelf(); }

    std::string variant;  // tells two templates of one id apart
    int registers = 0, unregisters = 0, animInCompletes = 0, animOutCompletes = 0;

private:
    UI_PANEL id_;
};

// The defaults choose no animation either way, so tests can check the result straight after a show
// or a close.
struct PanelLook {
    UIPanel::ANIM_IN in = UIPanel::ANIM_IN::NONE;
    UIPanel::ANIM_OUT out = UIPanel::ANIM_OUT::NONE;
    float inTime = 0.5f, outTime = 0.5f, delayIn = 0.0f;
    bool withGraphic = true;
};

inline ovorun::PanelTemplate MakeTemplate(UI_PANEL id, PanelLook look = {}, std::string variant = {}) {
    std::string name(ovorun::ToString(id));
    // The builder runs later, when the manager needs the panel, so it captures id, look and
    // variant by value; references to these parameters would dangle by then.
    return {id, engine::Template(name, [id, look, variant](engine::GameObject& root) {
                engine::RectTransform::Of(root).SetStretch();
                auto& panel = root.AddComponent<TestPanel>(id, variant);
                panel.Root = &root.AddComponent<engine::Canvas>();
                // With withGraphic false the panel has no alpha group and RootGraphic is left as
                // it was.
                if (look.withGraphic) panel.RootGraphic = &root.AddComponent<engine::CanvasGroup>();
                panel.animIn = look.in;
                panel.animOut = look.out;
                panel.animInTime = look.inTime;
                panel.animOutTime = look.outTime;
                panel.delayAnimIn = look.delayIn;
            })};
}

class GUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Install(world.engine());
        engine::UIModule::Install(world.engine());
        engine::GameObject& root = engine::GameObject::Create("GUI");
        gui = &root.AddComponent<ovorun::GUIManager>();
        gui->Root = &root.AddComponent<engine::Canvas>();
        gui->LayerUI = Layer("LayerUI", root);
        gui->LayerScreen = Layer("LayerScreen", root);
        gui->LayerPopup = Layer("LayerPopup", root);
        gui->LayerNotify = Layer("LayerNotify", root);
        gui->LayerLoading = Layer("LayerLoading", root);
        // PopupShop is deliberately absent from this list: the tests for a missing template depend
        // on it.
        for (UI_PANEL id :
             {UI_PANEL::MainScreen, UI_PANEL::PlayScreen, UI_PANEL::ScreenTreasure, UI_PANEL::VictoryScreen,
              UI_PANEL::PopupSetting, UI_PANEL::PopupRate, UI_PANEL::PopupWarning})
            gui->Prefabs.Instances.push_back(MakeTemplate(id));
        // The counter goes up just when the manager uses the hook, which tells that route apart
        // from a direct Show of the main screen.
        gui->ShowMainScreen = [this] {
            ++mainScreenShows;
            Show(UI_PANEL::MainScreen);
        };
        // Comes after the root, layers, templates and hook are in place. Calling it again empties
        // the layers.
        gui->Init();
    }

    // Each layer is a child of the root, so creation order sets the sibling order. The returned
    // pointer does not own the canvas.
    static engine::Canvas* Layer(const char* name, engine::GameObject& root) {
        engine::GameObject& layer = engine::GameObject::Create(name, &root.transform());
        engine::RectTransform::Of(layer).SetStretch();
        return &layer.AddComponent<engine::Canvas>();
    }

    // What every panel's static Show does: ask the manager, then run the appear sequence.
    TestPanel* Show(UI_PANEL id, float dismissTimer = 0.0f) {
        auto* panel = gui->NewPanelAs<TestPanel>(id);
        // A refused id gives null, which is passed on to the caller without running the appear
        // sequence.
        if (panel) panel->OnAppear(dismissTimer);
        return panel;
    }
    // Looks up without creating, so it gives null for a panel that has not been made yet.
    TestPanel* Panel(UI_PANEL id) { return dynamic_cast<TestPanel*>(gui->GetPanel(id)); }

    std::vector<UI_PANEL> Ids(const std::vector<engine::Ref<UIPanel>>& list) const {
        std::vector<UI_PANEL> ids;
        // An entry whose panel is gone becomes NONE instead of being skipped, so a stale reference
        // makes a comparison fail and the positions stay true.
        for (const auto& p : list) ids.push_back(p ? p->GetID() : UI_PANEL::NONE);
        return ids;
    }

    testsupport::TestWorld world;
    ovorun::GUIManager* gui = nullptr;
    int mainScreenShows = 0;
};

}  // namespace uitest
