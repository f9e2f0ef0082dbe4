/*
 * Keeps the list of registered canvases and runs the interface's two steps of a frame. The input
 * step routes pointers; the camera step lays out the enabled root canvases, builds the draw list
 * from the result and hands it to the render module if there is one. Layout has to come before the
 * build, which is why Rebuild keeps the same order. Queries such as FindItem and ElementAt answer
 * from the last build, not from the current state of the objects.
 */
#include "engine/ui/UIModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/internal/UILayout.h"
#include "engine/ui/internal/UIModuleImpl.h"

namespace engine {
namespace {

struct CachedModule {
    uint64_t epoch = 0;
    UIModule* module = nullptr;
};
// Remembers the last lookup of Current(). It counts only while the current engine's epoch matches
// the stored one.
CachedModule cached;

constexpr size_t kCanvasCapacity = 32;
constexpr size_t kElementCapacity = 512;

}  // namespace

UIModule::UIModule(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {
    impl_->canvases.reserve(kCanvasCapacity);
    impl_->drawOrder.reserve(kCanvasCapacity);
    impl_->hits.reserve(kElementCapacity);
    impl_->pointers.reserve(10);
    drawList_.items.reserve(kElementCapacity);
    drawList_.vertices.reserve(kElementCapacity * 8);
    drawList_.indices.reserve(kElementCapacity * 12);
    drawList_.batches.reserve(16);
}

UIModule::~UIModule() {
    // Without this, Current() could return a pointer to a destroyed module.
    if (cached.module == this) cached = {};
}

UIModule& UIModule::Install(Engine& engine) {
    if (UIModule* existing = engine.GetModule<UIModule>()) return *existing;
    // Routing must follow the Input module's step, so it has to be there first.
    Input::Install(engine);
    return static_cast<UIModule&>(engine.AddModule(std::make_unique<UIModule>(engine)));
}

UIModule* UIModule::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (cached.module && cached.epoch == engine.epoch()) return cached.module;
    UIModule* module = engine.GetModule<UIModule>();
    // A failed lookup is not stored, so a module installed later is still found.
    if (module) cached = {engine.epoch(), module};
    return module;
}

void UIModule::AddCanvas(Canvas& canvas) {
    // A slot of zero or more marks a canvas as registered, which makes a second call harmless to
    // the list.
    if (canvas.slot_ >= 0) return;
    canvas.slot_ = static_cast<int>(impl_->canvases.size());
    impl_->canvases.emplace_back(canvas);
}

void UIModule::RemoveCanvas(Canvas& canvas) {
    auto& list = impl_->canvases;
    const ObjectId id = canvas.id();
    // Also drops references whose canvas is already gone.
    std::erase_if(list, [id](const Ref<Canvas>& c) { return !c || c.id() == id; });
    canvas.slot_ = -1;
}

void UIModule::OnInput() {
    impl_->RoutePointers();
}

void UIModule::OnCameraUpdate() {
    RenderModule* render = engine_.GetModule<RenderModule>();
    // Must be set before the layout and the build.
    impl_->geometry = geometry_ == Geometry::Always || render;
    impl_->Layout();
    impl_->Build(drawList_);
    if (render) render->SetUI(&drawList_);
}

void UIModule::Rebuild() {
    impl_->geometry = geometry_ == Geometry::Always || engine_.GetModule<RenderModule>();
    impl_->Layout();
    impl_->Build(drawList_);
}

void UIModule::Impl::Layout() {
    const UILayoutContext context = UILayoutContext::Current();
    // Nested canvases are skipped here; as children with a RectTransform they are reached through
    // their root.
    for (const Ref<Canvas>& ref : canvases)
        if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            UILayout::LayoutCanvas(*canvas, context, &parts);
}

// Searching from the back finds the front-most match. The result points into the draw list, so it
// should not be kept past the next build.
const UIItem* UIModule::FindItem(std::string_view name) const {
    // An element destroyed since the list was built is gone, and so is the name the item points at.
    for (auto it = drawList_.items.rbegin(); it != drawList_.items.rend(); ++it)
        if (Object::IsAlive(it->element) && it->name == name) return &*it;
    return nullptr;
}

GameObject* UIModule::ElementAt(Vector2 screenPosition) const {
    const Impl::HitTarget* hit = impl_->HitTest(screenPosition);
    return hit ? static_cast<GameObject*>(Object::Resolve(hit->object)) : nullptr;
}

}  // namespace engine
