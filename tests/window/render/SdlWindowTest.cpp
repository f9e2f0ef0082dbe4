/*
 * Checks the window through the shared scene fixture: the sizes and frame rate it reports as a
 * display, and that a saved picture decodes to the pixels read back from the frame.
 */
#include <gtest/gtest.h>

#include "tests/window/render/GlScene.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using namespace engine;
using testsupport::GlScene;

namespace {

class Window : public GlScene {};

TEST_F(Window, IsTheDisplayOfItsDrawableSize) {
    EXPECT_EQ(window->width(), kSize);
    EXPECT_EQ(window->height(), kSize);
    EXPECT_EQ(window->nativeWidth(), kSize);  // offscreen: the window is the display
    EXPECT_FALSE(window->fullScreen());
    window->SetTargetFrameRate(30);
    EXPECT_EQ(window->targetFrameRate(), 30);
    EXPECT_EQ(Camera::DisplayAspect(), 1.0f);
}

TEST_F(Window, SavesTheRenderedFrameAsPng) {
    // Unequal channels expose a swapped order; 0.5 is 127.5 and is stored as 128.
    background = Color(1.0f, 0.5f, 0.0f);
    const WindowImage image = Frame();
    const auto path = world->dataDir().path() / "frame.png";
    ASSERT_TRUE(window->SavePng(path));

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    // Exact, alpha included, since the file is decoded to four channels; a flipped row order would
    // pass on this uniform picture.
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), png));
    EXPECT_EQ(png[0], 255);
    EXPECT_EQ(png[1], 128);
    stbi_image_free(png);

    // A missing folder is not created: the save returns false and logs one error.
    EXPECT_FALSE(window->SavePng(world->dataDir().path() / "no such folder" / "frame.png"));
    EXPECT_EQ(world->logs().Count(LogLevel::Error, "cannot write"), 1);
}

}  // namespace
