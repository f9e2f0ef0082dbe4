/*
 * Follows a label from SetText through its version number into the texts of the render module's
 * frame. The module is added before the frames run, and the frame is only looked at after
 * world.Frames(1) has brought it up to date.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(TextMesh, TextRoundTripsAndEachChangeReachesTheFrame) {
    testsupport::TestWorld world;
    auto& module =
        static_cast<RenderModule&>(world.engine().AddModule(std::make_unique<RenderModule>(world.engine())));
    TextMesh& label = GameObject::Create("Bonus 3").AddComponent<TextMesh>();
    label.anchor = TextAnchor::MiddleCenter;

    label.SetText(std::to_string(3));
    EXPECT_EQ(std::stoi(label.text()), 3);
    // The baseline for both rules: equal text leaves the version alone, new text raises it.
    const uint64_t version = label.version();
    label.SetText("3");  // the same text is no change
    EXPECT_EQ(label.version(), version);
    world.Frames(1);
    ASSERT_EQ(module.frame().texts.size(), 1u);
    EXPECT_EQ(module.frame().texts[0].text, "3");
    EXPECT_EQ(module.frame().texts[0].anchor, TextAnchor::MiddleCenter);

    label.SetText(std::to_string(std::stoi(label.text()) + 1));
    EXPECT_GT(label.version(), version);
    world.Frames(1);
    EXPECT_EQ(module.frame().texts[0].text, "4");
    EXPECT_EQ(module.frame().texts[0].version, label.version());

    // An inactive object drops out of the frame, but the component keeps its text.
    label.gameObject().SetActive(false);
    world.Frames(1);
    EXPECT_TRUE(module.frame().texts.empty());
    EXPECT_EQ(label.text(), "4");
}

}  // namespace
