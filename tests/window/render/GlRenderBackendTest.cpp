/*
 * Renders small scenes through OpenGL in a window, reads the pixels back and checks them at chosen
 * spots, together with the backend's counters. A test fills the scene with shapes, lights and
 * settings, calls Frame for an image and compares it with a colour worked out by hand or with
 * another image. The camera looks along +z, so a larger z is further away, and pixel row 0 is the
 * top. Fog, ambient light and sky live in the current RenderSettings, so a change stays in force
 * for the later frames of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "tests/window/render/GlScene.h"

using namespace engine;
using testsupport::GlScene;
using testsupport::Pixel;

namespace {

// Channels of a rendered pixel against 0..1 expectations.
void ExpectNear(const Pixel& p, const Color& c, int tolerance = 3) {
    // Expectations are scaled from 0..1 to bytes: 0.5 stands for 127.5, and the tolerance leaves
    // room for rounding. Alpha is not compared.
    EXPECT_NEAR(p.r, c.r * 255.0f, tolerance);
    EXPECT_NEAR(p.g, c.g * 255.0f, tolerance);
    EXPECT_NEAR(p.b, c.b * 255.0f, tolerance);
}

// The largest difference in one channel of one pixel, alpha included. The loop covers the bytes
// that both images have, so an empty image gives 0.
int MaxDifference(const WindowImage& a, const WindowImage& b) {
    int most = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

// The match is exact in red, green and blue, so a pixel one step off in a channel already counts
// as unlike.
int PixelsUnlike(const WindowImage& image, const Pixel& background) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = GlScene::At(image, x, y);
            if (p.r != background.r || p.g != background.g || p.b != background.b) ++count;
        }
    return count;
}

// The light belongs to its game object, so a test that wants it gone destroys light.gameObject().
Light& AddLight(LightType type, const Vector3& position, const Vector3& direction, float intensity = 1.0f) {
    GameObject& go = GameObject::Create("Light");
    go.transform().SetPositionAndRotation(position, Quat::LookRotation(direction));
    Light& light = go.AddComponent<Light>(type);
    light.intensity = intensity;
    return light;
}

void FlatAmbient(const Color& color) {
    RenderSettings::Current().ambientMode = AmbientMode::Flat;
    RenderSettings::Current().ambientLight = color;
}

// Adds nothing to the fixture; it gives this suite its own name.
class GlRender : public GlScene {};

TEST_F(GlRender, ClearsWithTheBackgroundOrTheSky) {
    background = Color(0.2f, 0.4f, 0.6f);
    const WindowImage solid = Frame();
    // Two opposite corners and the centre, so a clear that covers just part of the window fails.
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, kSize - 1}, {kSize / 2, kSize / 2}})
        ExpectNear(At(solid, x, y), background);

    clearMode = ClearMode::Skybox;
    const Pixel neutral = Centre(Frame());
    EXPECT_GT(neutral.b, neutral.r + 40);  // no sky material: a blue sky

    auto sky = std::make_shared<Material>("Sky", ShaderKind::Sky);
    sky->SetColor({0.8f, 0.1f, 0.1f});
    RenderSettings::Current().skybox = sky;
    const WindowImage ahead = Frame();
    const Pixel top = At(ahead, kSize / 2, 0), horizon = Centre(ahead);
    // Red must lead green by a wide margin, which shows that the material's colour has replaced
    // the default blue.
    EXPECT_GT(top.r, top.g + 60);
    EXPECT_LT(top.Brightness(), horizon.Brightness());  // lighter towards the horizon
    camera->transform().SetEulerAngles({-90, 0, 0});    // straight up: the sky's own colour
    ExpectNear(Centre(Frame()), sky->color(), 12);
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlRender, QuadCoversTheCentreOnlyInFrontOfTheCameraAndFacingIt) {
    const Color green{0.2f, 0.8f, 0.4f};
    struct Case {
        const char* name;
        float z;
        float turn;  // degrees about Y
        bool covers;
    };
    const Case cases[] = {
        {"in front", 3, 0, true},
        {"behind the camera", -3, 0, false},
        {"in front, showing its back", 3, 180, false},
    };
    // The quad's front faces the camera when it is not turned. At 180 degrees the camera meets its
    // back, which is not drawn, so the background shows just as it does when the quad is behind
    // the camera. Each round destroys its quad, or the first one would cover the centre in the
    // later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& quad = Shape(Primitives::Quad(), Flat(green), {0, 0, c.z}, {2, 2, 1});
        quad.transform().SetEulerAngles({0, c.turn, 0});
        const WindowImage image = Frame();
        ExpectNear(Centre(image), c.covers ? green : background);
        ExpectNear(At(image, 2, 2), background);  // the quad is smaller than the view
        Destroy(quad.gameObject());
    }
}

TEST_F(GlRender, LitBoxIsBrighterOnTheFaceTowardsTheLight) {
    FlatAmbient({0.1f, 0.1f, 0.1f});
    // A copy, so that clearing the normals leaves the cube of the other cases alone. Without
    // normals the renderer still has to tell the two faces apart.
    auto noNormals = std::make_shared<Mesh>(*Primitives::Cube());
    noNormals->SetNormals(std::vector<Vector3>{});
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        LightType type;
        Vector3 position;
        Vector3 direction;
        bool leftBrighter;
    };
    const Case cases[] = {
        {"sun from the left", Primitives::Cube(), LightType::Directional, {}, {1, 0, 0}, true},
        {"sun from the right", Primitives::Cube(), LightType::Directional, {}, {-1, 0, 0}, false},
        {"lamp on the left", Primitives::Cube(), LightType::Point, {-2.5f, 0, 1.5f}, {0, 0, 1}, true},
        {"no normals, sun from the right", noNormals, LightType::Directional, {}, {-1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& box = Shape(c.mesh, Flat(Color::white, ShaderKind::Lit));
        // Turned by 45 degrees, a face gets 0.707 of a sideways sun or none of it. At intensity
        // 1.5 that is about 1.06, and the 0.1 of ambient light comes on top, so the lit face is
        // full white: 765 over the three channels, against about 76 for the other.
        box.transform().SetEulerAngles({0, 45, 0});  // two faces towards the camera
        Light& light = AddLight(c.type, c.position, c.direction, 1.5f);
        const WindowImage image = Frame();
        const Pixel left = At(image, kSize / 2 - 8, kSize / 2), right = At(image, kSize / 2 + 8, kSize / 2);
        const Pixel lit = c.leftBrighter ? left : right, unlit = c.leftBrighter ? right : left;
        EXPECT_GT(lit.Brightness(), unlit.Brightness() + 150);
        ExpectNear(unlit, {0.1f, 0.1f, 0.1f});  // ambient alone
        Destroy(box.gameObject());
        Destroy(light.gameObject());
    }
}

TEST_F(GlRender, VertexColoursTintAndEmissionGlows) {
    FlatAmbient(Color::black);
    struct Case {
        const char* name;
        Color vertexColor;
        float emission;
        bool light;
        Color expected;
    };
    // The expected colour is material x vertex colour x (light + emission). With the material at
    // 0.5, red vertices under emission 2 give 0.5 x 1 x 2 = 1 in red and 0 in the other channels.
    const Case cases[] = {
        {"red vertices in white light", Color::red, 0, true, {0.5f, 0, 0}},
        {"dark without light", Color::white, 0, false, Color::black},
        {"emission in the dark", Color::white, 1, false, {0.5f, 0.5f, 0.5f}},
        {"emission of red vertices", Color::red, 2, false, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quad = std::make_shared<Mesh>(*Primitives::Quad());
        quad->SetColors(std::vector<Color>(static_cast<size_t>(quad->vertexCount()), c.vertexColor));
        auto material = Flat({0.5f, 0.5f, 0.5f}, ShaderKind::Lit);
        material->SetEmission(c.emission);
        MeshRenderer& r = Shape(quad, material, {0, 0, 3}, {2, 2, 1});
        // The sun shines straight at the quad's front, so no light is lost to slant and it counts
        // as 1.
        Light* light = c.light ? &AddLight(LightType::Directional, {}, {0, 0, 1}) : nullptr;
        ExpectNear(Centre(Frame()), c.expected);
        Destroy(r.gameObject());
        if (light) Destroy(light->gameObject());
    }
}

TEST_F(GlRender, FogFadesSurfacesTowardsTheFogColourWithDistance) {
    struct Case {
        const char* name;
        bool fog;
        FogMode mode;
        float keep;  // of the surface's own colour, 5 units away
    };
    // Distance 5 times density 0.1 is 0.5. Linear fog keeps (10 - 5) / 10 = 0.5 of the surface's
    // colour, exponential fog keeps e^-0.5, about 0.61, and the squared one e^-(0.5 x 0.5), about
    // 0.78.
    const Case cases[] = {
        {"off", false, FogMode::Linear, 1.0f},
        {"linear over 0..10", true, FogMode::Linear, 0.5f},
        {"exponential", true, FogMode::Exponential, std::exp(-0.5f)},
        {"exponential squared", true, FogMode::ExponentialSquared, std::exp(-0.25f)},
    };
    RenderSettings& settings = RenderSettings::Current();
    settings.fogColor = Color::blue;
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 10.0f;
    settings.fogDensity = 0.1f;
    std::shared_ptr<Material> surface = Flat(Color::white);
    Shape(Primitives::Quad(), surface, {0, 0, 5}, {4, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.fog = c.fog;
        settings.fogMode = c.mode;
        surface->SetFogged(true);
        ExpectNear(Centre(Frame()), Color::Lerp(Color::blue, Color::white, c.keep));
        // What belongs to the sky (clouds) stands clear of the fog.
        surface->SetFogged(false);
        ExpectNear(Centre(Frame()), Color::white);
    }
}

// Far enough away, a fogged surface in the sky's horizon colour is the sky: the road's end melts
// into it instead of stopping at a line.
TEST_F(GlRender, FogInTheHorizonColourHidesTheEdgeOfDistantSurfaces) {
    clearMode = ClearMode::Skybox;
    auto sky = std::make_shared<Material>("Sky", ShaderKind::Sky);
    sky->SetColor({0.2f, 0.4f, 0.9f});
    RenderSettings& settings = RenderSettings::Current();
    settings.skybox = sky;
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = RenderSettings::SkyHorizon(sky->color());
    settings.fogStartDistance = 5.0f;
    settings.fogEndDistance = 40.0f;
    // A red wall on the left half, on the camera's horizon, first near, then past the fog's end.
    MeshRenderer& wall = Shape(Primitives::Quad(), Flat(Color::red), {-30, 0, 10}, {60, 20, 1});
    // Both samples lie on the horizon row, where fog and sky are meant to match. The wall's right
    // edge is at x = 0, the middle of the image, so one sample hits the wall and the other the
    // open sky.
    const int wallX = kSize / 4, skyX = kSize - 4, row = kSize / 2;
    const WindowImage nearWall = Frame();
    // At distance 10 the fog covers (10 - 5) / 35, about 14 percent, so the wall is still plainly
    // red.
    EXPECT_LT(At(nearWall, wallX, row).g, At(nearWall, skyX, row).g - 100);  // red against a pale sky
    // Position and size both grow tenfold, so the wall covers the same pixels as before and just
    // its distance differs. At 100 it is past the fog's end at 40 and takes on the fog's colour
    // entirely.
    wall.transform().SetPosition({-300, 0, 100});
    wall.transform().SetLocalScale({600, 200, 1});
    const WindowImage farWall = Frame();
    const Pixel fogged = At(farWall, wallX, row), horizon = At(farWall, skyX, row);
    EXPECT_NEAR(fogged.r, horizon.r, 4);
    EXPECT_NEAR(fogged.g, horizon.g, 4);
    EXPECT_NEAR(fogged.b, horizon.b, 4);
    EXPECT_EQ(world->Errors(), 0);
}

// A small box between the sun and a wall darkens the wall where its shadow falls, and nowhere
// else; a box that does not cast, or a sun that asks for no shadows, leaves the wall as it was.
TEST_F(GlRender, ShadowCasterDarkensTheReceiverBehindItAndNothingElse) {
    FlatAmbient({0.1f, 0.1f, 0.1f});
    // The wall faces the camera; the sun comes from behind the camera's left, so the box's
    // shadow lands on the wall to the right of the box (about 12 pixels right of the centre).
    Shape(Primitives::Quad(), Flat(Color::white, ShaderKind::Lit), {0, 0, 6}, {12, 12, 1});
    MeshRenderer& box = Shape(Primitives::Cube(), Flat(Color(0.9f, 0.5f, 0.2f), ShaderKind::Lit), {-0.6f, 0, 3},
                              {0.5f, 0.5f, 0.5f});
    // The sun's light moves 0.5 to the right for each unit of depth. From the box at x = -0.6, z =
    // 3 to the wall at z = 6 that makes 1.5, so the shadow is centred at x = 0.9.
    Light& sun = AddLight(LightType::Directional, {}, {0.5f, 0, 1}, 1.0f);
    sun.shadows = LightShadows::Soft;
    const int shadowX = kSize / 2 + 12, clearX = kSize / 2 + 34, row = kSize / 2;
    const WindowImage shadowed = Frame();
    EXPECT_GT(backend->stats().shadowDrawCalls, 0);

    // Two frames to compare with, each with one thing changed: first the box stops casting, then
    // it casts again but the sun asks for no shadows. Both must leave the wall equally bright.
    box.shadowCastingMode = ShadowCastingMode::Off;
    const WindowImage noCaster = Frame();
    box.shadowCastingMode = ShadowCastingMode::On;
    sun.shadows = LightShadows::None;
    const WindowImage noShadows = Frame();

    const Pixel dark = At(shadowed, shadowX, row), open = At(shadowed, clearX, row);
    EXPECT_LT(dark.Brightness(), open.Brightness() - 300);
    ExpectNear(dark, {0.1f, 0.1f, 0.1f}, 12);  // the ambient light alone
    // The slanted sun gives the wall 1 / sqrt(1.25), about 0.89. With 0.1 of ambient light that is
    // about 0.99, close to white.
    ExpectNear(At(noCaster, shadowX, row), {1, 1, 1}, 40);
    EXPECT_EQ(At(noShadows, shadowX, row).Brightness(), At(noCaster, shadowX, row).Brightness());
    // Off the shadow, the wall and the box look the same with shadows as without.
    EXPECT_EQ(open.Brightness(), At(noShadows, clearX, row).Brightness());
    // The spot 17 pixels left of the centre lies on the box itself, so this also catches a box
    // that throws a shadow on its own lit face.
    EXPECT_EQ(At(shadowed, kSize / 2 - 17, row).Brightness(), At(noShadows, kSize / 2 - 17, row).Brightness());
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlRender, TransparentQuadsBlendBackToFrontOverOpaqueOnes) {
    const auto Glass = [](const Color& c) {
        auto m = Flat(c);
        m->SetTransparent(true);
        return m;
    };
    struct Case {
        const char* name;
        std::function<void()> build;  // created in an order the renderer must not rely on
        Color expected;
    };
    // Glass of alpha 0.5 mixes evenly with what is behind it. In the last case the blue glass over
    // black gives 0.5 blue; the nearer green glass then halves that to 0.25 and adds 0.5 green.
    // Drawn the other way round, the result would be 0.25 green and 0.5 blue. In the second case
    // the opaque quad hides the glass by depth.
    const Case cases[] = {
        {"glass over red",
         [&] {
             Shape(Primitives::Quad(), Glass({0, 0, 1, 0.5f}), {0, 0, 3}, {2, 2, 1});
             Shape(Primitives::Quad(), Flat(Color::red), {0, 0, 4}, {2, 2, 1});
         },
         {0.5f, 0, 0.5f}},
        {"glass behind red",
         [&] {
             Shape(Primitives::Quad(), Glass({0, 0, 1, 0.5f}), {0, 0, 5}, {2, 2, 1});
             Shape(Primitives::Quad(), Flat(Color::red), {0, 0, 4}, {2, 2, 1});
         },
         Color::red},
        {"green glass over blue glass",
         [&] {
             Shape(Primitives::Quad(), Glass({0, 1, 0, 0.5f}), {0, 0, 3}, {2, 2, 1});
             Shape(Primitives::Quad(), Glass({0, 0, 1, 0.5f}), {0, 0, 3.5f}, {2, 2, 1});
         },
         {0, 0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting first destroys the old world before the next is made; assigning over it would
        // build the second while the first still lived. The module and the camera belonged to the
        // old world, so both pointers are set anew before the scene is built.
        world.reset();  // an empty scene for each case
        world = std::make_unique<testsupport::TestWorld>();
        world->engine().Provide<DisplaySettings>(window.get());
        auto gl = GlRenderBackend::Create(*window);
        module = static_cast<RenderModule*>(
            &world->engine().AddModule(std::make_unique<RenderModule>(world->engine(), std::move(gl))));
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
        c.build();
        ExpectNear(Centre(Frame()), c.expected);
    }
}

// Boxes are lit per vertex under directional light alone; a point light, even a
// dark one, sends them back to per-pixel light. Both must give the same picture.
TEST_F(GlRender, FlatFacesLookTheSameLitPerVertexAsPerPixel) {
    FlatAmbient({0.15f, 0.1f, 0.1f});
    auto textured = Flat(Color(0.9f, 0.6f, 0.3f), ShaderKind::Lit);
    textured->SetMainTexture("Checker");
    Shape(Primitives::Cube(), Flat(Color::white, ShaderKind::Lit), {-0.7f, 0, 3}).transform().SetEulerAngles(
        {30, 45, 0});
    Shape(Primitives::Cube(), textured, {0.7f, 0, 3}).transform().SetEulerAngles({-20, 30, 10});
    AddLight(LightType::Directional, {}, {0.6f, -0.5f, 1.0f}, 1.2f);
    const WindowImage perVertex = Frame();

    AddLight(LightType::Point, {0, 5, 0}, {0, 0, 1}, 0.0f);
    const WindowImage perPixel = Frame();
    // A difference of 1 allows for rounding between the two ways of lighting. The count after it
    // makes sure that two blank images do not pass as the same picture.
    EXPECT_LE(MaxDifference(perVertex, perPixel), 1);
    EXPECT_GT(PixelsUnlike(perVertex, {0, 0, 0}), kSize * kSize / 8);  // the boxes are there
}

TEST_F(GlRender, DrawsWhollyOutsideTheViewAreLeftOut) {
    auto material = Flat(Color::white);
    Shape(Primitives::Cube(), material, {0, 0, 3});
    Shape(Primitives::Cube(), material, {0, 0, -3});  // behind the camera
    Shape(Primitives::Cube(), material, {20, 0, 3});  // far to the right
    Shape(Primitives::Cube(), material, {1.9f, 0, 3});  // only a corner shows at the right edge
    Frame();
    // At distance 3 the view reaches about 1.73 units to each side. The last cube spans 1.4 to
    // 2.4, so part of it shows and it has to be drawn, though its centre is outside. A test on
    // centres alone would leave it out.
    EXPECT_EQ(backend->stats().drawCalls, 2);
    EXPECT_EQ(backend->stats().culledDraws, 2);
}

TEST_F(GlRender, EditedMeshIsUploadedAgainAndASteadyFrameUploadsNothing) {
    auto quad = std::make_shared<Mesh>(*Primitives::Quad());
    auto material = Flat(Color::white);
    material->SetMainTexture("Noise");
    Shape(quad, material, {0, 0, 3}, {2, 2, 1});
    Frame();
    // The counters start afresh with each frame. A 1 here means that this frame did the upload,
    // and the 0 after the second Frame means that the copy already on the graphics card was used
    // again.
    EXPECT_EQ(backend->stats().meshUploads, 1);
    EXPECT_EQ(backend->stats().textureUploads, 1);
    EXPECT_EQ(backend->stats().drawCalls, 1);
    EXPECT_EQ(backend->stats().triangles, 2);

    Frame();
    EXPECT_EQ(backend->stats().meshUploads, 0);
    EXPECT_EQ(backend->stats().textureUploads, 0);

    material->SetMainTexture("");
    // Changing the colours has to mark the mesh as edited. Otherwise the renderer would go on
    // drawing the copy it uploaded before, and the centre would not turn red.
    quad->SetColors(std::vector<Color>(static_cast<size_t>(quad->vertexCount()), Color::red));
    const Pixel edited = Centre(Frame());
    EXPECT_EQ(backend->stats().meshUploads, 1);
    ExpectNear(edited, Color::red);
}

TEST_F(GlRender, TextureOffsetMovesThePattern) {
    auto material = Flat(Color::white);
    material->SetMainTexture("Checker");
    Shape(Primitives::Quad(), material, {0, 0, 3}, {4, 4, 1});  // fills the view
    const WindowImage before = Frame();
    material->SetMainTextureOffset({0.5f, 0.0f});  // half a tile: one checker cell
    const WindowImage after = Frame();
    const Pixel a = At(before, kSize / 4, kSize / 4), b = At(after, kSize / 4, kSize / 4);
    // Brightness runs up to 765, so a gap above 200 means that the pixel went from a light cell to
    // a dark one or back, far more than rounding could cause.
    EXPECT_GT(std::abs(a.Brightness() - b.Brightness()), 200);
    material->SetMainTextureOffset({1.0f, 0.0f});  // a whole tile: as it was (textures repeat)
    EXPECT_LE(MaxDifference(Frame(), before), 2);
}

TEST_F(GlRender, UnknownTextureIsWarnedOnceAndDrawnUntextured) {
    const Color tint{0.3f, 0.6f, 0.9f};
    auto material = Flat(tint);
    material->SetMainTexture("NoSuchPattern");
    Shape(Primitives::Quad(), material, {0, 0, 3}, {2, 2, 1});
    // The missing texture is met on three frames but may be reported on just one, or a long run
    // would flood the log. The tint still shows, as the draw goes on without a texture.
    for (int i = 0; i < 3; ++i) ExpectNear(Centre(Frame()), tint);
    EXPECT_EQ(world->logs().Count(LogLevel::Warning, "NoSuchPattern"), 1);
}

TEST_F(GlRender, LabelDrawsItsTextAndRedrawsWhenTheTextChanges) {
    TextMesh& label = GameObject::Create("Label").AddComponent<TextMesh>("88");
    label.transform().SetPosition({0, 0, 3});
    label.anchor = TextAnchor::MiddleCenter;
    label.alignment = TextAlignment::Center;
    label.characterSize = 1.0f;
    const WindowImage eights = Frame();
    // Ink is counted against black. The lower bound catches a label that draws nothing, the upper
    // one glyphs that come out as filled blocks.
    const int inked = PixelsUnlike(eights, {});
    EXPECT_GT(inked, 200);
    EXPECT_LT(inked, kSize * kSize / 2);
    ExpectNear(At(eights, 2, 2), background);

    label.SetText("1");
    const WindowImage one = Frame();
    EXPECT_NE(one.rgba, eights.rgba);
    EXPECT_LT(PixelsUnlike(one, {}), inked);
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlRender, ParticlesAreRoundSpritesThatBlendOrGlow) {
    background = Color::gray;
    struct Case {
        const char* name;
        ShaderKind shader;
        float emission;
        Color expected;  // at the sprite's centre
    };
    // Over the grey background of 0.5 a glowing red particle adds its light and gives (1, 0.5,
    // 0.5), while a blended one covers the grey. The last case shows that emission makes no glow
    // with an Unlit material.
    const Case cases[] = {
        {"alpha blended", ShaderKind::Particle, 0, Color::red},
        {"glowing", ShaderKind::Particle, 1, {1, 0.5f, 0.5f}},
        {"unlit material", ShaderKind::Unlit, 1, Color::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame();  // a frame with the camera's view, then drawn again with one particle added
        // The particle is added to a local copy of the module's frame, which goes straight to the
        // backend, so the scene needs no particle component. The call to Frame before it is what
        // fills in the camera's view.
        RenderFrame frame = module->frame();
        auto material = Flat(Color::red, c.shader);
        material->SetEmission(c.emission);
        frame.particles.push_back({{0, 0, 3}, 1.0f, Color::white});
        frame.particleBatches.push_back({material, 0, 1, 0, {}});
        backend->Render(frame);
        const WindowImage image = window->ReadPixels();
        ExpectNear(Centre(image), c.expected);
        // The quad's corner is outside the round sprite.
        const int corner = kSize / 2 - static_cast<int>(0.5f / 1.732f * kSize / 2) + 1;
        // The sprite is 1 unit wide, so its quad reaches 0.5 from the centre, while the view at
        // distance 3 reaches 1.732. The quad's corner is thus 0.5 / 1.732 of half the image away
        // from the middle. The + 1 steps one pixel inside it, where a square sprite would show its
        // colour.
        ExpectNear(At(image, corner, corner), background);
    }
}

// Pixels neither the background's black nor the shape's white: the blend along an edge.
int InBetween(const WindowImage& image) {
    // Brightness runs from 0 to 765. Cutting 30 off each end leaves out pixels that are black or
    // white but for rounding.
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int b = GlScene::At(image, x, y).Brightness();
            count += b > 30 && b < 3 * 255 - 30;
        }
    return count;
}

// The low graphics setting asks for half the window's resolution, which a full-screen or offscreen
// window cannot take: the scene is drawn at that size and scaled up over the whole window.
TEST_F(GlRender, HalfResolutionDrawsTheSceneAtHalfSizeOverTheWholeWindow) {
    // The quad spans x from -2 to 0, past the left border and up to the exact middle. A picture
    // scaled up into just a part of the window would fail the samples at a quarter and three
    // quarters.
    Shape(Primitives::Quad(), Flat(Color::white), {-1, 0, 3}, {2, 4, 1});  // the left half
    const WindowImage full = Frame();
    EXPECT_EQ(backend->stats().sceneWidth, kSize);

    window->SetResolution(kSize / 2, kSize / 2, true);
    // The window keeps its own size and reports the smaller one apart, as the scene's. Code that
    // sizes the scene's drawing has to go by sceneWidth, not width.
    EXPECT_EQ(window->width(), kSize);
    EXPECT_EQ(window->sceneWidth(), kSize / 2);
    const WindowImage half = Frame();
    EXPECT_EQ(backend->stats().sceneWidth, kSize / 2);
    EXPECT_EQ(backend->stats().sceneHeight, kSize / 2);
    ASSERT_EQ(half.width, kSize);
    EXPECT_EQ(At(half, kSize / 4, kSize / 2).Brightness(), 3 * 255);  // still the left half
    EXPECT_EQ(At(half, 3 * kSize / 4, kSize / 2).Brightness(), 0);
    EXPECT_GT(InBetween(half), InBetween(full));                        // a softer edge, scaled up

    window->SetResolution(kSize, kSize, true);
    // Back at full size the image must match byte for byte, so nothing of the half-size path may
    // be left behind.
    EXPECT_EQ(Frame().rgba, full.rgba);
    EXPECT_EQ(world->Errors(), 0);
}

// Smoothing blends a slanted edge's stairs and leaves flat areas exactly as they were.
TEST_F(GlRender, SmoothingBlendsSlantedEdgesOnly) {
    MeshRenderer& quad = Shape(Primitives::Quad(), Flat(Color::white), {0, 0, 3}, {1.5f, 1.5f, 1});
    // A tilt of 20 degrees gives all four edges stairs; an upright quad would leave little to
    // blend.
    quad.transform().SetRotation(Quat::Euler(0.0f, 0.0f, 20.0f));
    const WindowImage plain = Frame();
    window->SetAntiAliasing(true);
    const WindowImage smooth = Frame();
    window->SetAntiAliasing(false);
    EXPECT_GT(InBetween(smooth), InBetween(plain) + 20);
    // The middle of the quad and the far corner are flat areas, which smoothing must not touch.
    // Turning it off again has to give back the plain image exactly.
    EXPECT_EQ(Centre(smooth).Brightness(), Centre(plain).Brightness());
    EXPECT_EQ(At(smooth, 2, 2).Brightness(), 0);
    EXPECT_EQ(Frame().rgba, plain.rgba);
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlRender, RenderingTheSameFrameTwiceGivesTheSamePixels) {
    clearMode = ClearMode::Skybox;
    FlatAmbient({0.2f, 0.2f, 0.25f});
    RenderSettings::Current().fog = true;
    AddLight(LightType::Directional, {}, {0.3f, -1, 0.5f});
    AddLight(LightType::Point, {0, 1, 3}, {0, 0, 1});
    // The scene mixes sky, fog, two kinds of light, lit boxes, textured glass and text, so state
    // left over from one render has many ways to show in the next.
    for (int i = 0; i < 5; ++i) {
        MeshRenderer& box = Shape(Primitives::Cube(), Flat({0.9f, 0.5f, 0.2f}, ShaderKind::Lit),
                                  {static_cast<float>(i) - 2.0f, -1, 4.0f + static_cast<float>(i)});
        box.transform().SetEulerAngles({10.0f * static_cast<float>(i), 30, 0});
    }
    auto glass = Flat({0.2f, 0.4f, 1.0f, 0.4f});
    glass->SetTransparent(true);
    glass->SetMainTexture("Water");
    Shape(Primitives::Quad(), glass, {0, 0, 3}, {1.5f, 1.5f, 1});
    GameObject::Create("Label").AddComponent<TextMesh>("x2").transform().SetPosition({-1, 1, 4});
    // Frame builds the module's frame once. The two renders compared below use that same data, so
    // no game time passes between them and a difference has to come from the drawing itself.
    Frame();
    backend->Render(module->frame());
    const WindowImage first = window->ReadPixels();
    backend->Render(module->frame());
    EXPECT_EQ(window->ReadPixels().rgba, first.rgba);
    EXPECT_EQ(world->Errors(), 0);
}

}  // namespace
