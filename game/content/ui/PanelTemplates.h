#pragma once
// The panel templates of the game, laid out for a portrait phone (the canvas
// reference of 1080 × 1920 units), and the panel manager's layer canvases.
// Each function returns one template; BuildPanelTemplates lists them all for
// GUIManager::Prefabs.

#include "engine/render/Color.h"
#include "game/ui/PanelInstance.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class GUIManager;

PanelInstance BuildPanelTemplates();

// Screens.
PanelTemplate MainScreenTemplate();
PanelTemplate PlayScreenTemplate();
// Settings, rating and notices.
PanelTemplate PopupSettingTemplate();
PanelTemplate PopupRateTemplate();
PanelTemplate PopupWarningTemplate();
PanelTemplate PopupNoInternetTemplate();
// The end-of-run rewards.
PanelTemplate PopupUnlockProgressTemplate();
PanelTemplate PopupOfferNewItemTemplate();

// The colour halfway down the loading overlay's backdrop: the window's first
// frame shows it, before the interface is up, and the overlay comes in over it.
engine::Color LoadingPanelBackdrop();

// Builds the manager's root canvas, its five layer canvases (sorting orders
// ascending: UI, screen, popup, notification, loading) and the loading overlay
// (hidden until a load starts) under `root`, and fills the manager's
// references and template list.
void BuildPanelManager(engine::GameObject& root, GUIManager& gui);

}  // namespace ovorun
