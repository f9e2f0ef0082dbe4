/*
 * Finds the root canvas that sets a canvas's scale, and adds the canvas to the UI module or
 * removes it as it is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/internal/UIScreen.h"

namespace engine {
namespace {

// Nested canvases take the scale of the root canvas they sit under.
const Canvas& RootOf(const Canvas& canvas) {
    const Canvas* root = &canvas;
    // Does not stop at the first canvas found, so the outermost enabled one wins; with none above,
    // the canvas is its own root.
    for (Transform* p = canvas.transform().parent(); p; p = p->parent())
        if (const Canvas* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return *root;
}

}  // namespace

float Canvas::scaleFactor() const {
    const Canvas& root = RootOf(*this);
    return UIScreen::ScaleFactor(UIScreen::Size(), root.referenceResolution, root.matchWidthOrHeight);
}

Vector2 Canvas::canvasSize() const {
    // A 2160x3840 screen with a 1080x1920 reference has factor 2, giving 1080x1920 units.
    return UIScreen::Size() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    return &RootOf(*this) == this;
}

void Canvas::OnEnable() {
    if (UIModule* ui = UIModule::Current())
        ui->AddCanvas(*this);
    else
        Log::Warning("Canvas on '{}': no UI module is installed; it draws nothing", name());
}

void Canvas::OnDisable() {
    if (UIModule* ui = UIModule::Current()) ui->RemoveCanvas(*this);
}

}  // namespace engine
