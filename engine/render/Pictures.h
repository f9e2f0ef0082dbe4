#pragma once
// Pictures of templates for the interface (a shop tile's hat, a popup's pet):
// each template is built once, drawn off screen into one cell of a shared
// sheet and kept for the engine's life, so a model and its picture can never
// disagree. Ask by key; a backend that can draw (the GL one, through
// RenderBackend::pictures) draws what waits at the start of its next frames,
// a few per frame so start-up never stalls on them. Headless nothing is built
// or drawn, and an Image showing a picture that is not drawn shows nothing.
//   Pictures::Of(engine).Request("Hat 3", HatTemplate(3), style);
//   image.picture = "Hat 3";
// Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Template.h"
#include "engine/render/Color.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Engine;
class GameObject;

// How a template is seen in its picture: the camera turns `yaw` degrees around
// the model from straight behind it (0: looking along +Z at its back; 180: at
// its face) and looks down `pitch` degrees; the model is fitted into the cell
// leaving `margin` (a fraction of the cell) free on each side.
struct PictureStyle {
    float yaw = 180.0f;
    float pitch = 15.0f;
    float fieldOfView = 30.0f;
    float margin = 0.06f;
    Color ambient{0.55f, 0.55f, 0.6f, 1.0f};
    float lightIntensity = 0.75f;
};

// Where a drawn picture lies in the sheet, in texture coordinates with v
// running down the picture: top-left and bottom-right corners.
struct PictureCell {
    Vector2 uvTopLeft{0.0f};
    Vector2 uvBottomRight{0.0f};
};

// The backend's side: draws one framed model into one cell of its sheet.
class PicturePainter {
public:
    virtual ~PicturePainter() = default;
    // Draws `frame` into cell `cell` (column cell % kColumns, row cell / kColumns,
    // rows counted from the sheet's first texel row), over a clear background;
    // false when it cannot. The cell's first texel row is the picture's bottom
    // (GL's order), which the cell's texture coordinates account for.
    virtual bool Paint(const RenderFrame& frame, int cell) = 0;
    // Every picture asked for so far is drawn: what the painter draws with (not the sheet) may go.
    virtual void Finished() {}
};

class Pictures {
public:
    // A cell finer than a shop tile's picture (138 units of the 1080-wide canvas) and close to a
    // reward popup's (260), in a sheet with room for the 34 item pictures and a few more: 5.9 MB
    // of RGBA where 256-pixel cells in six rows took 12.6 MB.
    static constexpr int kCellPixels = 192;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    static constexpr int kCapacity = kColumns * kRows;
    static constexpr int kSheetWidth = kCellPixels * kColumns;
    static constexpr int kSheetHeight = kCellPixels * kRows;
    static constexpr int kPerFrame = 4;

    explicit Pictures(Engine& engine) : engine_(engine) {}
    // The engine's pictures, created on first use.
    static Pictures& Of(Engine& engine);

    // Queues `recipe` to be drawn under `key`, once: a key asked for again keeps
    // its first recipe (true). False, logged, for an empty key or recipe, or a
    // full sheet.
    bool Request(std::string_view key, Template recipe, const PictureStyle& style = {});
    // The picture's place in the sheet once it is drawn; null before, and for a
    // key nobody asked for.
    const PictureCell* Find(std::string_view key) const;

    int requested() const { return static_cast<int>(entries_.size()); }
    int drawn() const { return drawn_; }
    // Asked for and neither drawn nor given up on.
    int pending() const { return static_cast<int>(entries_.size() - next_); }

    // The render module's, before it gathers a frame: builds up to `budget`
    // waiting templates one at a time into a scratch object that lives only for
    // the call, frames it and hands it to `painter`. A picture the painter
    // refuses is given up (logged once) rather than retried every frame.
    void PaintPending(PicturePainter& painter, int budget = kPerFrame);

private:
    struct Entry {
        std::string key;
        Template recipe;
        PictureStyle style;
        PictureCell cell;
        bool drawn = false;
    };
    bool Frame(GameObject& model, const PictureStyle& style);

    Engine& engine_;
    std::vector<Entry> entries_;  // cell i holds entries_[i]
    std::map<std::string, int, std::less<>> byKey_;
    size_t next_ = 0;  // the first entry not yet tried
    int drawn_ = 0;
    bool warnedFull_ = false;
    RenderFrame frame_;
    std::vector<Vector3> scratch_;
};

}  // namespace engine
