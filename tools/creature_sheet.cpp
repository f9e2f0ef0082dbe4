// Draws the ten monster kinds side by side into one PNG, to judge at phone size
// whether each reads at a glance by its outline as well as by its colour:
//   row 1  each kind from the front, the way the fight and the island show it
//   row 2  three-quarters from the front, wearing a hat (it must sit on every head)
//   row 3  three-quarters from behind and above, the way the runner is seen on the road
//   row 4  mixed creatures (another kind's body, arms and legs), as the gates build them
// and three extra columns: the plain default parts, the grey boss and the rainbow
// boss, which the boss rows of the game build from the same recipes.
//   ovorun_creature_sheet --out creatures.png [--cell 180] [--first 0 --count 13]
// (--first and --count pick a run of columns, to look closer at a few).
// Renders offscreen: no display needed.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "tools/OffscreenStage.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/content/ItemModels.h"
#include "game/content/MonsterLook.h"
#include "game/content/SceneBuild.h"
#include "game/player/CharacterType.h"
#include "game/player/PartAnchor.h"

namespace {

using namespace engine;
using ovorun::CharacterType;
using ovorun::kCharacterKinds;
namespace content = ovorun::content;

constexpr int kExtra = 3;  // default, boss, rainbow boss
constexpr int kAllColumns = kCharacterKinds + kExtra;
constexpr int kRows = 4;
constexpr float kWorldCell = 2.6f;  // world units per cell
constexpr float kCameraDistance = 80.0f;
constexpr float kCaption = 0.35f;  // of a cell, above the rows

std::string KindName(int k) {
    return std::string(ovorun::ToString(static_cast<CharacterType>(k)));
}

// One creature on its own rig; `parts` names the kind of each group: legs, arms, body, head.
GameObject& Creature(const std::array<int, 4>& parts, int extra) {
    GameObject& root = GameObject::Create("Creature");
    const content::MonsterRig rig = content::MakeRig(root);
    if (extra >= 0) {
        static const char* names[kExtra] = {"Default", "Boss", "Rainbow"};
        const Color colors[kExtra] = {Color::FromBytes(170, 170, 170), Color::FromBytes(90, 90, 100),
                                      Color::FromBytes(230, 60, 60)};
        content::MakeShape(names[extra], content::Colored(names[extra], colors[extra]), rig);
        return root;
    }
    const ovorun::Shape shapes[4] = {
        content::MakeShape(KindName(parts[0]), content::KindMaterial(parts[0]), rig),
        content::MakeShape(KindName(parts[1]), content::KindMaterial(parts[1]), rig),
        content::MakeShape(KindName(parts[2]), content::KindMaterial(parts[2]), rig),
        content::MakeShape(KindName(parts[3]), content::KindMaterial(parts[3]), rig)};
    // Each group shows the kind it was asked for, the way CharacterShape does.
    for (int g = 0; g < 4; ++g) {
        const ovorun::Shape& s = shapes[g];
        if (g != 0) s.leftLeg->SetActive(false), s.rightLeg->SetActive(false);
        if (g != 1) s.leftArm->SetActive(false), s.rightArm->SetActive(false);
        if (g != 2) s.body->SetActive(false);
        if (g != 3) s.head->SetActive(false);
    }
    return root;
}

void Wear(GameObject& creature, int hat) {
    Transform* head = creature.transform().Find("Body/Head");
    if (!head) return;
    GameObject& point = content::Child(head->gameObject(), "HatPoint");
    auto& anchor = point.AddComponent<ovorun::PartAnchor>();
    anchor.parts = {*head};
    anchor.gap = -0.04f;  // as the runner wears it
    Instantiate(content::ItemModel(ovorun::ItemType::Hat, hat), &point.transform());
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "creatures.png";
    int cell = 180;
    int first = 0, count = kAllColumns;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out") out = argv[i + 1];
        if (flag == "--cell") cell = std::max(60, std::atoi(argv[i + 1]));
        if (flag == "--first") first = std::clamp(std::atoi(argv[i + 1]), 0, kAllColumns - 1);
        if (flag == "--count") count = std::max(1, std::atoi(argv[i + 1]));
    }
    const int kColumns = std::min(count, kAllColumns - first);
    const int width = kColumns * cell;
    const int caption = static_cast<int>(kCaption * static_cast<float>(cell));
    const int height = kRows * cell + caption;
    const auto stage = ovorun::tools::OffscreenStage::Open("creature-sheet", width, height, {40.0f, 30.0f, 0.0f}, 0.85f);
    if (!stage) return 1;
    {
        Engine& engine = *stage->engine;
        RenderModule& render = *stage->render;
        SdlWindow* window = stage->window.get();

        // The camera looks along +Z from far away, so the cells barely differ in perspective.
        const float halfW = 0.5f * kColumns * kWorldCell;
        const float worldHeight = kWorldCell * static_cast<float>(height) / static_cast<float>(cell);
        const RenderView view =
            ovorun::tools::OffscreenStage::FrontView(kCameraDistance, worldHeight, static_cast<float>(width) / height);
        GameObject& canvasObject = ovorun::tools::OffscreenStage::CaptionCanvas(width, height);

        const float top = 0.5f * worldHeight - kCaption * kWorldCell;
        for (int column = 0; column < kColumns; ++column) {
            const int k = first + column < kCharacterKinds ? first + column : -1;
            const int extra = k < 0 ? first + column - kCharacterKinds : -1;
            static const char* extraNames[kExtra] = {"Default", "Boss", "Rainbow"};
            GameObject& label = GameObject::Create("Caption", &canvasObject.transform());
            RectTransform::Of(label).SetAnchored(
                {0.5f, 1.0f}, {(static_cast<float>(column) + 0.5f) * cell - 0.5f * width, -0.5f * caption},
                {static_cast<float>(cell), static_cast<float>(caption)});
            Text& text = label.AddComponent<Text>(k >= 0 ? KindName(k) : std::string(extraNames[extra]));
            text.fontSize = 0.22f * static_cast<float>(cell);
            text.bestFit = true;
            text.minSize = 10.0f;
            text.color = Color::white;
            text.outlineWidth = 3.0f;

            for (int row = 0; row < kRows; ++row) {
                const std::array<int, 4> parts =
                    row == 3 ? std::array<int, 4>{(k + 1) % kCharacterKinds, (k + 6) % kCharacterKinds,
                                                  (k + 3) % kCharacterKinds, k}
                             : std::array<int, 4>{k, k, k, k};
                GameObject& creature = Creature(parts, extra);
                // Faces +Z; the camera looks along +Z, so a yaw of 180 shows the face.
                const float yaw[kRows] = {180.0f, 215.0f, 30.0f, 150.0f};
                const float pitch[kRows] = {0.0f, 0.0f, 18.0f, 0.0f};
                const Vector3 at((static_cast<float>(column) + 0.5f) * kWorldCell - halfW,
                                 top - (static_cast<float>(row) + 0.9f) * kWorldCell, 0.0f);
                creature.transform().SetPositionAndRotation(at, Quat::Euler(pitch[row], yaw[row], 0.0f));
                if (row == 1) Wear(creature, k >= 0 ? k : 0);
            }
        }
        for (int f = 0; f < 3; ++f) {
            render.SetView(view);
            engine.Tick(1.0f / 60.0f);
        }
        window->Finish();
        const bool saved = window->SavePng(out);
        std::printf("creature_sheet: %s %s\n", out.c_str(), saved ? "written" : "NOT written");
        if (!saved) return 1;
    }
    return 0;
}
