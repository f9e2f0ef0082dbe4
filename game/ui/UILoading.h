#pragma once
// The loading overlay: a full-screen panel over everything while a scene loads
// in the background. The panel manager shows it when a load starts; the
// loading manager hides it once the new scene is up. Its look (the game's
// name, a hint, a bar) is content; what it does is only text and a bar.
// While visible it wobbles its mascot and creeps its bar towards full on its
// own until someone reports progress: the load does not, so the bar says
// "busy", not "how far".

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/PvMonobehavior.h"

namespace engine {
class Canvas;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace ovorun {

class UIProgressBar;

class UILoading : public PvMonobehavior {
public:
    // Template data.
    engine::Ref<engine::Canvas> Root;
    engine::Ref<engine::Image> LoadingBG;
    engine::Ref<engine::Text> HintLb;
    engine::Ref<engine::Text> LoadingLb;
    engine::Ref<UIProgressBar> ProgressBar;
    engine::Ref<engine::Transform> Mascot;  // optional
    std::vector<std::string> hints;         // one is shown per appearance, by the saved level

    // LoadingLb's text.
    void Write(std::string_view text);
    // The bar's value, 0..1 (animated there; the bar's own creep stops).
    void Progress(float value);
    void Show();
    void Hide();
    bool isShown() const;

    void OnEnable() override;
    void Update() override;

private:
    static constexpr float kCreepInterval = 0.4f;  // seconds between bar steps
    static constexpr float kCreepShare = 0.3f;     // share of the way to kCreepLimit per step
    static constexpr float kCreepLimit = 0.95f;
    float shownFor_ = 0.0f;
    float nextStep_ = 0.0f;
    float creep_ = 0.0f;
    bool driven_ = false;
};

}  // namespace ovorun
