// Draws every item model and its picture into one PNG, to judge them the way a
// player would see them: the top half shows the models themselves in 3D (as
// the containers wear them, animated to `--time` seconds), the bottom half the
// pictures the shop and the popups show, through the real Image path.
//   ovorun_item_gallery --out items.png [--time 0.3]
// Renders offscreen: no display needed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "tools/OffscreenStage.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/content/ItemModels.h"
#include "game/meta/ItemCatalog.h"

namespace {

using namespace engine;
using ovorun::ItemCatalog;
using ovorun::ItemType;

constexpr int kColumns = 9;
constexpr int kRows = 4;
constexpr int kCell = 200;  // pixels
constexpr int kWidth = kColumns * kCell;
constexpr int kHeight = 2 * kRows * kCell;
// World units per cell for the 3D half, seen straight on from far away.
constexpr float kWorldCell = 1.0f;
constexpr float kCameraDistance = 60.0f;

float Fit(ItemType type) {
    switch (type) {
        case ItemType::Hat:
            return 1.25f;
        case ItemType::Wing:
            return 0.62f;
        case ItemType::Pet:
            return 1.35f;
    }
    return 1.0f;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "items.png";
    float time = 0.3f;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out") out = argv[i + 1];
        if (flag == "--time") time = std::strtof(argv[i + 1], nullptr);
    }
    const auto stage = ovorun::tools::OffscreenStage::Open("item-gallery", kWidth, kHeight, {50.0f, -30.0f, 0.0f}, 0.8f);
    if (!stage) return 1;
    {
        Engine& engine = *stage->engine;
        RenderModule& render = *stage->render;
        SdlWindow* window = stage->window.get();

        // The camera looks along +Z at the models' fronts turned towards it.
        const float halfW = 0.5f * kColumns * kWorldCell, halfH = 0.5f * kRows * kWorldCell;
        // The top half holds the models.
        const RenderView view =
            ovorun::tools::OffscreenStage::FrontView(kCameraDistance, 4.0f * halfH, static_cast<float>(kWidth) / kHeight);
        GameObject& canvasObject = ovorun::tools::OffscreenStage::CaptionCanvas(kWidth, kHeight);

        int slot = 0;
        for (ItemType type : ItemCatalog::kTypes) {
            for (int n = 0; n < ItemCatalog::Count(type); ++n, ++slot) {
                const int column = slot % kColumns, row = slot / kColumns;
                // 3D: cell centres, top rows first.
                const Vector3 at((static_cast<float>(column) + 0.5f) * kWorldCell - halfW,
                                 2.0f * halfH - (static_cast<float>(row) + 0.5f) * kWorldCell, 0.0f);
                GameObject& model = Instantiate(ovorun::content::ItemModel(type, n));
                // Hats and pets turn their faces to the camera; wings show their backs as worn.
                const float yaw = type == ItemType::Wing ? 15.0f : 200.0f;
                model.transform().SetPositionAndRotation(at + Vector3(0.0f, type == ItemType::Wing ? 0.0f : -0.3f, 0.0f),
                                                        Quat::Euler(type == ItemType::Hat ? -20.0f : 0.0f, yaw, 0.0f));
                model.transform().SetLocalScale(Vector3(Fit(type)));

                // Pictures: the bottom half, through an Image as the shop shows them.
                const Vector2 centre{(static_cast<float>(column) + 0.5f) * kCell - 0.5f * kWidth,
                                     -(static_cast<float>(row) + 0.5f) * kCell};
                GameObject& tile = GameObject::Create("Tile", &canvasObject.transform());
                RectTransform::Of(tile).SetAnchored({0.5f, 0.5f}, centre, {kCell - 12.0f, kCell - 12.0f});
                Image& back = tile.AddComponent<Image>();
                back.color = Color::FromBytes(255, 246, 225);
                back.cornerRadius = 24.0f;
                GameObject& picture = GameObject::Create("Picture", &tile.transform());
                RectTransform::Of(picture).SetStretch(8.0f, 8.0f, 8.0f, 8.0f);
                picture.AddComponent<Image>().picture = ovorun::content::ItemPictureKey(type, n);
            }
        }
        ovorun::content::RequestItemPictures(engine);

        // Frames until every picture is drawn, then up to the asked time.
        const int frames = std::max(1, static_cast<int>(time * 60.0f));
        for (int f = 0; f < frames || Pictures::Of(engine).pending() > 0; ++f) {
            render.SetView(view);
            engine.Tick(1.0f / 60.0f);
            if (f > 600) break;
        }
        render.SetView(view);
        engine.Tick(1.0f / 60.0f);
        window->Finish();
        const bool saved = window->SavePng(out);
        std::printf("item_gallery: %d pictures drawn; %s %s\n", Pictures::Of(engine).drawn(), out.c_str(),
                    saved ? "written" : "NOT written");
        if (!saved) return 1;
    }
    return 0;
}
