/*
 * Checks the small pictures of models that are painted into cells and shown by UI images. A
 * request stores a name and a template; later frames build the model, have the backend paint it
 * and remove it again, with a limit on how many are done per frame. A recording backend notes each
 * paint and each ordinary frame, so the tests can show that the models do not leak into the scene.
 * The last test follows a finished picture into the UI's draw list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Pictures.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A backend that can draw pictures, and writes down what it was asked to draw.
class PaintingBackend final : public RenderBackend, public PicturePainter {
public:
    struct Painted {
        int cell = -1;
        int64_t frame = 0;
        size_t meshes = 0;
        Vector3 eye{0.0f};
    };
    std::vector<Painted> painted;
    std::vector<size_t> framesMeshes;  // meshes of each ordinary frame
    // When set, Paint still records the call but reports failure, so a test can count the
    // attempts.
    bool refuse = false;

    void Render(const RenderFrame& frame) override { framesMeshes.push_back(frame.meshes.size()); }
    // Returning a painter is how a backend offers pictures; this one is its own painter.
    PicturePainter* pictures() override { return this; }
    bool Paint(const RenderFrame& frame, int cell) override {
        painted.push_back({cell, frame.frameCount, frame.meshes.size(), frame.view.position});
        return !refuse;
    }
};

Template Ball(const char* name) {
    return Template(name, [](GameObject& root) {
        GameObject& part = GameObject::Create("Part", &root.transform());
        // The mesh sits on a child half a unit up, so framing has to look below the root and take
        // the offset into account.
        part.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        part.AddComponent<MeshFilter>(Primitives::Sphere());
        part.AddComponent<MeshRenderer>();
    });
}

int SceneObjects(testsupport::TestWorld& world) {
    return world.engine().scenes().GetActiveScene().objectCount();
}

}  // namespace

TEST(Pictures, EachIsDrawnOnceAFewPerFrameAndItsModelNeverReachesTheFrame) {
    testsupport::TestWorld world;
    auto owned = std::make_unique<PaintingBackend>();
    // Taken before ownership moves into the module. Moving the unique_ptr does not move the
    // object, so the reference stays good while the module lives.
    PaintingBackend& backend = *owned;
    world.engine().AddModule(std::make_unique<RenderModule>(world.engine(), std::move(owned)));
    Pictures& pictures = Pictures::Of(world.engine());
    const int before = SceneObjects(world);
    // Two more than one frame may draw, so the work must spill over into a second frame.
    constexpr int kCount = Pictures::kPerFrame + 2;
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(pictures.Request("Ball " + std::to_string(i), Ball("Ball")));
    // A repeated name is accepted but takes no new cell, so the count below stays at kCount.
    EXPECT_TRUE(pictures.Request("Ball 0", Ball("Another")));  // the first recipe stays
    EXPECT_EQ(pictures.requested(), kCount);
    EXPECT_EQ(pictures.Find("Ball 0"), nullptr);  // not drawn yet

    world.Frames(10);
    // An assert, because the loop below indexes the list up to kCount.
    ASSERT_EQ(backend.painted.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(backend.painted[static_cast<size_t>(i)].cell, i);
        // One mesh per paint: neither the other requested balls nor the scene may show up in a
        // picture.
        EXPECT_EQ(backend.painted[static_cast<size_t>(i)].meshes, 1u);
        // Framed from in front of the model, some way off.
        EXPECT_GT(backend.painted[static_cast<size_t>(i)].eye.z, 0.5f);
    }
    // Entry kPerFrame is the first one over the limit, so it belongs to the following frame.
    EXPECT_EQ(backend.painted[Pictures::kPerFrame].frame, backend.painted[0].frame + 1);  // spread over frames
    EXPECT_EQ(pictures.drawn(), kCount);
    EXPECT_EQ(pictures.pending(), 0);
    // The temporary models must be gone, or hidden, by the time an ordinary frame is gathered.
    for (size_t meshes : backend.framesMeshes) EXPECT_EQ(meshes, 0u);
    EXPECT_EQ(SceneObjects(world), before);

    const PictureCell* first = pictures.Find("Ball 0");
    const PictureCell* second = pictures.Find("Ball 1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Neighbouring cells lie one column apart, which is 1 / kColumns of the texture's width.
    EXPECT_NEAR(second->uvTopLeft.x - first->uvTopLeft.x, 1.0f / Pictures::kColumns, 1e-6f);
    EXPECT_GT(first->uvTopLeft.y, first->uvBottomRight.y);  // stored bottom row first
    EXPECT_EQ(world.Errors(), 0);
}

TEST(Pictures, HeadlessNothingIsBuiltDrawnOrLogged) {
    testsupport::TestWorld world;
    // No backend is passed here. The request is still accepted, but it leads to no model, no
    // picture and no log entry, so game code need not check for headless runs.
    world.engine().AddModule(std::make_unique<RenderModule>(world.engine()));
    Pictures& pictures = Pictures::Of(world.engine());
    const int before = SceneObjects(world);
    ASSERT_TRUE(pictures.Request("Ball", Ball("Ball")));
    world.Frames(5);
    EXPECT_EQ(pictures.drawn(), 0);
    EXPECT_EQ(pictures.Find("Ball"), nullptr);
    EXPECT_EQ(SceneObjects(world), before);
    EXPECT_EQ(world.logs().Records().size(), 0u);
}

TEST(Pictures, BadRequestsAndRefusedPaintsAreLoggedAndNotRetried) {
    testsupport::TestWorld world;
    auto owned = std::make_unique<PaintingBackend>();
    PaintingBackend& backend = *owned;
    backend.refuse = true;
    world.engine().AddModule(std::make_unique<RenderModule>(world.engine(), std::move(owned)));
    Pictures& pictures = Pictures::Of(world.engine());
    // A request needs a name and a template that can build something; each of these two fails at
    // once with an error.
    EXPECT_FALSE(pictures.Request("", Ball("Ball")));
    EXPECT_FALSE(pictures.Request("Nothing", Template()));
    EXPECT_EQ(world.Errors(), 2);
    ASSERT_TRUE(pictures.Request("Ball", Ball("Ball")));
    // This template is valid but builds nothing, which shows only when its turn to be drawn comes.
    ASSERT_TRUE(pictures.Request("Empty", Template("Empty", [](GameObject&) {})));
    world.Frames(5);
    // Five frames give one recorded paint, so the refused ball was not tried again.
    EXPECT_EQ(backend.painted.size(), 1u);  // the empty one has nothing to draw
    EXPECT_EQ(pictures.Find("Ball"), nullptr);
    // One error joins the two from the rejected requests.
    EXPECT_EQ(world.Errors(), 3);
    EXPECT_TRUE(world.logs().Contains("'Empty'"));
    // Starts at the number already requested, so the fillers bring the total to exactly kCapacity
    // and the next new name has no cell left.
    for (int i = static_cast<int>(pictures.requested()); i < Pictures::kCapacity; ++i)
        ASSERT_TRUE(pictures.Request("Filler " + std::to_string(i), Ball("Ball")));
    EXPECT_FALSE(pictures.Request("One too many", Ball("Ball")));
}

namespace uitest {

TEST_F(UITest, APictureImageDrawsOnlyOnceItsPictureIsDrawnInABatchOfItsOwn) {
    auto owned = std::make_unique<PaintingBackend>();
    world.engine().AddModule(std::make_unique<RenderModule>(world.engine(), std::move(owned)));
    GameObject& canvas = MakeCanvas();
    Box("Back", canvas, {0, 0}, {400, 400});
    // The image refers to its picture by name alone, and may do so before anybody has requested
    // that name.
    Element("Hat", canvas, {0, 0}, {300, 200}).AddComponent<Image>().picture = "Hat 3";
    Element("Price", canvas, {0, -250}, {300, 80}).AddComponent<Text>("5250");
    // Reads the current draw list on each call, so it can be used again after more frames. One
    // picture is a quad of four vertices.
    const auto pictureVertices = [&] {
        int count = 0;
        for (const UIVertex& v : ui->drawList().vertices)
            count += v.mode == static_cast<uint32_t>(UIVertexMode::Picture);
        return count;
    };
    world.Frames(1);
    EXPECT_EQ(pictureVertices(), 0);  // nobody asked for it yet

    Pictures::Of(world.engine()).Request("Hat 3", Ball("Hat"));
    // Leaves time for the picture to be painted and for the UI to draw with it.
    world.Frames(2);
    ASSERT_EQ(pictureVertices(), 4);
    // Square inside the 300 x 200 rect: 200 canvas units a side, centred.
    Vector2 lo(1e9f), hi(-1e9f);
    // The limits start far outside any layout, so the first picture vertex replaces both.
    for (const UIVertex& v : ui->drawList().vertices)
        if (v.mode == static_cast<uint32_t>(UIVertexMode::Picture)) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    EXPECT_NEAR(hi.x - lo.x, hi.y - lo.y, 1e-3f);
    // The backdrop's shape shares the pictures' batch; the price's glyphs need the atlas again.
    const auto& batches = ui->drawList().batches;
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, UITexture::Pictures);
    EXPECT_EQ(batches[1].texture, UITexture::Glyphs);
}

}  // namespace uitest
