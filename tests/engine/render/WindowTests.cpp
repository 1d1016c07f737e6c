#include "RenderFixture.h"
#include "XvfbServer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/PngFile.h"
#include "engine/window/WindowRun.h"
#include "tests/engine/render/NetWmIcon.h"

// llvmpipe leaves a few small allocations at exit whose code is gone by the time the leak
// check runs (its stack reads "<unknown module>", which no suppression can name). Leak checks
// of our own code run in engine_render_tests; here ASan and UBSan stay on, the leak pass off.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace engine::test {
namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class WindowTest : public RenderScene {
protected:
    static XvfbServer* xvfb;
    static std::string startError;
    WindowRun run;

    static void SetUpTestSuite() {
        xvfb = new XvfbServer;
        startError = xvfb->Start();
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    // Opens a window of the given size; the test skips only when Xvfb is not installed.
    void Open(int w, int h, bool letterbox = false) {
        if (startError == "absent")
            GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): window tests skipped";
        ASSERT_TRUE(startError.empty()) << startError;
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.letterbox = letterbox;
        o.resizable = false;
        o.vsync = false;
        const std::string error = run.Create(o);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(run.videoDriver(), "x11") << "the test must use the window system, not an offscreen driver";
        run.Attach(engine);
        run.PumpEvents(engine);
    }
    // Draws a frame and reads back what the window shows; y counts from the top.
    Rgb At(int x, int y) {
        if (!run.isOpen())
            return {-1, -1, -1};
        if (pixels.empty()) {
            run.renderer().Render();
            pixels = run.ReadPixels(width, height);
        }
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Redraw() { pixels.clear(); }
    static bool Near(Rgb c, int r, int g, int b, int tol = 12) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }

    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};
XvfbServer* WindowTest::xvfb = nullptr;
std::string WindowTest::startError;

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

TEST_F(WindowTest, OpensAnEs3ContextOnX11) {
    ASSERT_NO_FATAL_FAILURE(Open(160, 120));
    if (IsSkipped())
        return;
    EXPECT_EQ(run.glVersion().rfind("OpenGL ES 3", 0), 0u) << run.glVersion();
    EXPECT_EQ(run.drawableWidth(), 160);
    EXPECT_EQ(run.drawableHeight(), 120);
}

TEST_F(WindowTest, ShowsTheIconFromItsPngAndOpensWithoutAnUnreadableOne) {
    if (startError == "absent")
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(startError.empty()) << startError;
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("plush-icon-" + std::to_string(getpid()) + ".png");
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 4; ++i)
        rgba.insert(rgba.end(), {0x20, 0x80, 0xF0, 0xFF});
    ASSERT_TRUE(PngFile::Write(png.string(), 8, 4, rgba));

    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.iconPath = png.string();
    {
        WindowRun withIcon;
        ASSERT_EQ(withIcon.Create(o), "");
        const auto icon = NetWmIcon();
        ASSERT_GE(icon.size(), 2u + 8 * 4);
        EXPECT_EQ(icon[0], 8u);
        EXPECT_EQ(icon[1], 4u);
        EXPECT_EQ(icon[2] & 0xFFFFFFFFu, 0xFF2080F0u);
    }
    std::filesystem::remove(png);

    WindowRun missing; // the file is gone now
    EXPECT_EQ(missing.Create(o), "");
    EXPECT_TRUE(missing.isOpen());
}

// A white cube turned 45 degrees shows two faces; the one facing the sun is brighter.
TEST_F(WindowTest, LitFaceIsBrighterThanShadowedFace) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    Camera* cam = AddCamera({0, 0, -4}, {0, 0, 0});
    cam->backgroundColor = Color(0, 0, 1, 1);
    MeshRenderer* cube = AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::white()), {0, 0, 0});
    cube->transform().SetEulerAngles({0, 45, 0});
    GameObject* sun = GameObject::Create("Sun", scene);
    sun->AddComponent<Light>();
    sun->transform().SetRotation(Quaternion::LookRotation({-1, 0, 0.2f}, Vector3::up()));

    const Rgb left = At(70, 100), right = At(130, 100), outside = At(5, 5);
    EXPECT_TRUE(Near(outside, 0, 0, 255)) << "background " << Show(outside);
    EXPECT_FALSE(Near(left, 0, 0, 255)) << "left face missing (culled?) " << Show(left);
    EXPECT_FALSE(Near(right, 0, 0, 255)) << "right face missing (culled?) " << Show(right);
    EXPECT_GT(right.sum(), left.sum() + 150) << "lit " << Show(right) << " shadowed " << Show(left);
    EXPECT_GT(left.sum(), 30) << "ambient keeps the shadowed side visible";
}

// A quad is one-sided: seen from its front it is drawn, from behind it is culled.
TEST_F(WindowTest, BackFacesAreCulled) {
    ASSERT_NO_FATAL_FAILURE(Open(100, 100));
    if (IsSkipped())
        return;
    Camera* cam = AddCamera({0, 0, -3}, {0, 0, 0});
    AddMesh(Mesh::CreateQuad(2, 2), Colored(Color::white(), "Unlit/Color"), {0, 0, 0});
    EXPECT_TRUE(Near(At(50, 50), 255, 255, 255)) << "front " << Show(At(50, 50));
    cam->transform().SetPosition({0, 0, 3});
    cam->transform().LookAt(Vector3::zero());
    Redraw();
    EXPECT_TRUE(Near(At(50, 50), 0, 0, 0)) << "back " << Show(At(50, 50));
}

// A hundred renderers sharing mesh and material take several batched draws; each one keeps its
// own place and its property-block colour, also past the first draw's worth.
TEST_F(WindowTest, BatchedRenderersKeepTheirOwnPlaceAndColour) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    auto quad = Mesh::CreateQuad(0.9f, 0.9f);
    auto red = Colored(Color::red(), "Unlit/Color");
    std::vector<MeshRenderer*> cells;
    for (int i = 0; i < 100; ++i)
        cells.push_back(
            AddMesh(quad, red, {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0}));
    MaterialPropertyBlock blue, green;
    blue.SetColor("_Color", Color::blue());
    green.SetColor("_Color", Color::green());
    cells[99]->SetPropertyBlock(blue);
    cells[70]->SetPropertyBlock(green);
    auto centre = [&](int i) {
        return At(100 + static_cast<int>((static_cast<float>(i % 10) - 4.5f) * 20.0f),
                  100 - static_cast<int>((static_cast<float>(i / 10) - 4.5f) * 20.0f));
    };
    EXPECT_TRUE(Near(centre(0), 255, 0, 0)) << Show(centre(0));
    EXPECT_TRUE(Near(centre(65), 255, 0, 0)) << Show(centre(65));
    EXPECT_TRUE(Near(centre(70), 0, 255, 0)) << Show(centre(70));
    EXPECT_TRUE(Near(centre(99), 0, 0, 255)) << Show(centre(99));
    EXPECT_TRUE(Near(At(100 + 9, 100), 0, 0, 0)) << "gap between cells " << Show(At(109, 100));
}

// A monster behind a wall shows in its x-ray colour where the wall hides it, and in its own
// colour where it stands out above the wall.
TEST_F(WindowTest, XRayColourShowsWhereAWallHidesTheModel) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -6}, {0, 0, 0});
    auto monster = Colored(Color::green(), "MossHeron/Standard (XRay)");
    monster->SetColor("_XrayColor", Color(1, 0, 1, 1));
    monster->SetFloat("_XRayIntensity", 1.0f);
    AddMesh(Mesh::CreateCapsule(0.5f, 2.0f), monster, {0, 0.6f, 3}, {1.5f, 1.5f, 1.5f});
    auto wall = Colored(Color(0.8f, 0.5f, 0.2f, 1), "Unlit/Color");
    AddMesh(Mesh::CreateBox(Vector3::one()), wall, {0, -1, 0}, {4, 2.4f, 0.5f});

    const Rgb hidden = At(100, 110);  // behind the wall
    const Rgb exposed = At(100, 70);  // the head above the wall
    const Rgb wallOnly = At(50, 150); // wall, nothing behind
    EXPECT_TRUE(Near(hidden, 255, 0, 255)) << "hidden part " << Show(hidden);
    EXPECT_GT(exposed.g, exposed.r + 40) << "exposed part should be the lit green " << Show(exposed);
    EXPECT_TRUE(Near(wallOnly, 204, 128, 51, 4)) << "wall " << Show(wallOnly);
}

// Far away the models draw coarser copies of their meshes; the hidden-part pass must draw the
// same copy at the same depths, so nothing in the open shows the x-ray colour.
TEST_F(WindowTest, FarXRayModelsInTheOpenShowNoXRayColour) {
    ASSERT_NO_FATAL_FAILURE(Open(320, 180));
    if (IsSkipped())
        return;
    AddCamera({0, 2, -10}, {0, 0, 30});
    auto monster = Colored(Color::green(), "MossHeron/Standard (XRay)");
    monster->SetColor("_XrayColor", Color(1, 0, 1, 1));
    monster->SetFloat("_XRayIntensity", 1.0f);
    auto sphere = Mesh::CreateSphere(0.5f);
    auto capsule = Mesh::CreateCapsule(0.5f, 2.0f);
    // Two rows that do not overlap on screen: nothing hides anything.
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i) * 8.0f - 44.0f;
        AddMesh(i % 2 ? sphere : capsule, monster, {x, 0, 60}, {1.5f, 1.5f, 1.5f});
        AddMesh(i % 2 ? capsule : sphere, monster, {x * 0.4f, 4, 20}, {1.5f, 1.5f, 1.5f});
    }
    At(0, 0);
    int green = 0, magenta = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        green += g > r + 40 && g > b + 40;
        magenta += r > g + 60 && b > g + 60;
    }
    EXPECT_GT(green, 200) << "the models are drawn";
    EXPECT_EQ(magenta, 0) << "x-ray colour on models nothing hides";
}

// A soft toy is many x-ray pieces in front of one another: a piece hidden only by another piece
// of the models shows its plain colour, never the x-ray one.
TEST_F(WindowTest, XRayPiecesDoNotMarkEachOtherAsHidden) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -6}, {0, 0, 0});
    auto monster = Colored(Color::green(), "MossHeron/Standard (XRay)");
    monster->SetColor("_XrayColor", Color(1, 0, 1, 1));
    monster->SetFloat("_XRayIntensity", 1.0f);
    AddMesh(Mesh::CreateSphere(0.5f), monster, {0, 0, 2}, {2.5f, 2.5f, 2.5f});           // body
    AddMesh(Mesh::CreateBox(Vector3::one()), monster, {0, 0, 0.6f}, {0.8f, 0.8f, 0.4f}); // belly patch
    At(0, 0);
    int green = 0, magenta = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        green += g > r + 40 && g > b + 40;
        magenta += r > g + 60 && b > g + 60;
    }
    EXPECT_GT(green, 1000) << "the model is drawn";
    EXPECT_EQ(magenta, 0) << "x-ray colour where only the model's own pieces overlap";
}

// The bullet camera (drawn after the main one) shows layer 25 only.
TEST_F(WindowTest, BulletCameraDrawsOnlyLayer25) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 100));
    if (IsSkipped())
        return;
    Camera* first = AddCamera({0, 0, -6}, {0, 0, 0}, 0.0f, "Main");
    first->cullingMask = 0;
    first->backgroundColor = Color::green();
    Camera* bullet = AddCamera({0, 0, -6}, {0, 0, 0}, 5.0f, "Bullet");
    bullet->cullingMask = 1 << 25;
    bullet->clearFlags = CameraClearFlags::Depth;
    AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::red(), "Unlit/Color"), {-2, 0, 0}, {2, 2, 2}, 0);
    AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::blue(), "Unlit/Color"), {2, 0, 0}, {2, 2, 2}, 25);

    const Rgb left = At(50, 50), right = At(150, 50);
    EXPECT_TRUE(Near(left, 0, 255, 0)) << "layer-0 cube must not be drawn " << Show(left);
    EXPECT_TRUE(Near(right, 0, 0, 255)) << "layer-25 cube " << Show(right);
}

TEST_F(WindowTest, SkyboxGradientTopAndBottom) {
    ASSERT_NO_FATAL_FAILURE(Open(120, 160));
    if (IsSkipped())
        return;
    Camera* cam = AddCamera({0, 1, 0}, {0, 1, 10});
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->fieldOfView = 120.0f;
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_TopColor", Color(1, 0, 0, 1));
    sky->SetColor("_HorizonColor", Color(0.5f, 0.5f, 0.5f, 1));
    sky->SetColor("_BottomColor", Color(0, 0, 1, 1));
    run.renderer().SetSkybox(sky);

    const Rgb top = At(60, 2), middle = At(60, 80), bottom = At(60, 157);
    EXPECT_GT(top.r, top.b + 80) << "top " << Show(top);
    EXPECT_GT(bottom.b, bottom.r + 80) << "bottom " << Show(bottom);
    EXPECT_TRUE(Near(middle, 128, 128, 128, 20)) << "horizon " << Show(middle);
}

// The canvas keeps its portrait shape in a square window: black bars at the sides.
TEST_F(WindowTest, LetterboxBarsStayBlack) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 400, true));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -6}, {0, 0, 0})->backgroundColor = Color::white();
    EXPECT_EQ(run.letterbox().width, 225);
    EXPECT_TRUE(Near(At(20, 200), 0, 0, 0, 2)) << Show(At(20, 200));
    EXPECT_TRUE(Near(At(200, 200), 255, 255, 255, 2)) << Show(At(200, 200));
    EXPECT_TRUE(Near(At(380, 200), 0, 0, 0, 2));
}

TEST_F(WindowTest, ScreenshotMatchesTheFramebuffer) {
    ASSERT_NO_FATAL_FAILURE(Open(160, 120));
    if (IsSkipped())
        return;
    Camera* cam = AddCamera({0, 0, -4}, {0, 0, 0});
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    AddMesh(Mesh::CreateSphere(0.5f), Colored(Color(1, 0.8f, 0.1f, 1)), {0.5f, 0.2f, 0});
    const auto dir = std::filesystem::temp_directory_path() / ("plush-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(run.Screenshot(path, &error)) << error;
    int w = 0, h = 0;
    const auto expected = run.ReadPixels(w, h);
    int fw = 0, fh = 0;
    std::vector<uint8_t> file;
    ASSERT_TRUE(PngFile::Read(path, fw, fh, file, &error)) << error;
    EXPECT_EQ(fw, 160);
    EXPECT_EQ(fh, 120);
    EXPECT_TRUE(file == expected) << "PNG differs from glReadPixels";
    // The file's first row is the window's top: the sphere sits just above the centre.
    auto px = [&](int x, int y) {
        return Rgb{file[(y * 160 + x) * 4], file[(y * 160 + x) * 4 + 1], file[(y * 160 + x) * 4 + 2]};
    };
    EXPECT_GT(px(93, 48).r, px(93, 48).b + 60) << Show(px(93, 48));
    EXPECT_TRUE(Near(px(93, 74), 51, 102, 153, 3)) << Show(px(93, 74));

    EXPECT_FALSE(run.Screenshot((dir / "no/such/folder/x.png").string(), &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Counts pixels near a colour in a window-pixel box (y from the top); `inside` false counts
// those outside the box instead.
int CountNear(const std::vector<uint8_t>& px, int w, int h, int x0, int y0, int x1, int y1, Rgb want,
              bool inside, int tol = 40) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((x >= x0 && x < x1 && y >= y0 && y < y1) != inside)
                continue;
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            n += std::abs(px[i] - want.r) <= tol && std::abs(px[i + 1] - want.g) <= tol &&
                 std::abs(px[i + 2] - want.b) <= tol;
        }
    return n;
}

GameObject* UiRect(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    RectTransform& rt = RectTransform::Of(*go);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

// What a player sees of the UI over a camera: the Chinese level label in its colour and only
// inside its rect, an image at fill 0.5 covering its left half, and nothing of a group at
// alpha 0. The 1080x1920 canvas is a quarter size in this window.
TEST_F(WindowTest, UiTextFillAndFadedGroupAsDrawn) {
    ASSERT_NO_FATAL_FAILURE(Open(270, 480, true));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -6}, {0, 0, 0})->backgroundColor = Color(0, 0, 0.25f, 1);
    GameObject* root = GameObject::Create("Canvas", scene);
    RectTransform::Of(*root);
    root->AddComponent<Canvas>();
    Text* label = UiRect(root, "Level", {0, 600}, {640, 200})->AddComponent<Text>();
    label->text = "关卡 12";
    label->fontSize = 120;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(1, 1, 0, 1);
    Image* bar = UiRect(root, "Bar", {0, 0}, {800, 300})->AddComponent<Image>();
    bar->color = Color::red();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    GameObject* hidden = UiRect(root, "Hidden", {0, -600}, {600, 300});
    hidden->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    UiRect(hidden, "Child", {0, 0}, {400, 200})->AddComponent<Image>()->color = Color::green();

    ASSERT_NE(At(0, 0).r, -1);
    // Canvas (x, y) is window (x / 4, (1920 - y) / 4).
    const Rgb yellow{255, 255, 0};
    const int inText = CountNear(pixels, width, height, 55, 70, 215, 120, yellow, true);
    EXPECT_GT(inText, 300) << "text pixels inside the label's rect";
    EXPECT_EQ(CountNear(pixels, width, height, 55, 70, 215, 120, yellow, false), 0)
        << "text colour outside it";
    EXPECT_TRUE(Near(At(85, 240), 255, 0, 0)) << "left half of the bar " << Show(At(85, 240));
    EXPECT_TRUE(Near(At(130, 240), 255, 0, 0)) << "just left of the middle " << Show(At(130, 240));
    EXPECT_TRUE(Near(At(140, 240), 0, 0, 64)) << "right half stays empty " << Show(At(140, 240));
    EXPECT_TRUE(Near(At(185, 240), 0, 0, 64)) << Show(At(185, 240));
    EXPECT_EQ(CountNear(pixels, width, height, 0, 0, 0, 0, {0, 255, 0}, false), 0) << "the faded group shows";
    EXPECT_TRUE(Near(At(135, 390), 0, 0, 64)) << Show(At(135, 390));
}

// A burst of particles shows in its colour where it is, and a TextMesh label in the world
// shows in its colour: both drawn over the camera's background.
TEST_F(WindowTest, ParticlesAndWorldTextAsDrawn) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -10}, {0, 0, 0});
    GameObject* fx = GameObject::Create("Burst", scene);
    fx->transform().SetPosition({-2, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 2;
    ps->startColor = Color(1, 0, 1, 1);
    ps->bursts = {ParticleBurst{0, 20, 1, 0.01f}};
    ps->Play();
    ps->Simulate(0.02f);
    ASSERT_EQ(ps->particleCount(), 20);
    GameObject* label = GameObject::Create("Coins", scene);
    label->transform().SetPosition({2.5f, 0, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "+5";
    text->fontSize = 60;
    text->characterSize = 0.3f; // 1.8 m per em
    text->color = Color(0, 1, 0, 1);

    // 10 m away at 60 degrees, one metre is about 17 pixels: the burst centre is at x 65.
    EXPECT_TRUE(Near(At(65, 100), 255, 0, 255, 30)) << "burst centre " << Show(At(65, 100));
    EXPECT_TRUE(Near(At(65, 40), 0, 0, 0, 2)) << "above the burst " << Show(At(65, 40));
    const int green = CountNear(pixels, width, height, 110, 70, 190, 130, {0, 255, 0}, true);
    EXPECT_GT(green, 80) << "label pixels";
    EXPECT_EQ(CountNear(pixels, width, height, 110, 70, 190, 130, {0, 255, 0}, false), 0);
}

// A monster's health bar in the world: a red fill at 0.5 over a grey background shows red on
// its left half only, and a box in front of it hides it where it stands.
TEST_F(WindowTest, WorldCanvasHealthBarAndWhatHidesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -5}, {0, 0, 0});
    GameObject* bar = GameObject::Create("HealthBar", scene);
    bar->transform().SetLocalScale({0.02f, 0.02f, 0.02f}); // 4 m by 0.8 m: 138 by 28 pixels here
    RectTransform::Of(*bar).sizeDelta = {200, 40};
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto stretched = [&](const char* name, Color color) {
        RectTransform& rt = RectTransform::Of(*UiRect(bar, name, {0, 0}, {0, 0}));
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        Image* image = rt.gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    };
    stretched("Background", Color(0.5f, 0.5f, 0.5f, 1));
    Image* fill = stretched("Fill", Color::red());
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);

    EXPECT_TRUE(Near(At(40, 100), 255, 0, 0)) << "left end " << Show(At(40, 100));
    EXPECT_TRUE(Near(At(96, 100), 255, 0, 0)) << "just left of the middle " << Show(At(96, 100));
    EXPECT_TRUE(Near(At(104, 100), 128, 128, 128)) << "right half is the background " << Show(At(104, 100));
    EXPECT_TRUE(Near(At(160, 100), 128, 128, 128)) << Show(At(160, 100));
    EXPECT_TRUE(Near(At(100, 80), 0, 0, 0)) << "above the bar " << Show(At(100, 80));
    EXPECT_TRUE(Near(At(20, 100), 0, 0, 0)) << "beyond its left end " << Show(At(20, 100));

    // 1 m wide, 3 m from the camera: about 58 pixels around the middle.
    AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::blue(), "Unlit/Color"), {0, 0, -2});
    Redraw();
    EXPECT_TRUE(Near(At(90, 100), 0, 0, 255)) << "red part behind the box " << Show(At(90, 100));
    EXPECT_TRUE(Near(At(110, 100), 0, 0, 255)) << "grey part behind the box " << Show(At(110, 100));
    EXPECT_TRUE(Near(At(40, 100), 255, 0, 0)) << "left of the box " << Show(At(40, 100));
    EXPECT_TRUE(Near(At(160, 100), 128, 128, 128)) << "right of the box " << Show(At(160, 100));
}

class FocusProbe : public Behaviour {
public:
    std::string log;
    void OnApplicationPause(bool p) override { log += p ? "Pause(true) " : "Pause(false) "; }
    void OnApplicationFocus(bool f) override { log += f ? "Focus(true) " : "Focus(false) "; }
};

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Losing focus or being minimised pauses once; coming back resumes once, as on a phone.
TEST_F(WindowTest, FocusAndMinimiseReachBehaviours) {
    ASSERT_NO_FATAL_FAILURE(Open(100, 100));
    if (IsSkipped())
        return;
    GameObject* go = GameObject::Create("Probe", scene);
    auto* probe = go->AddComponent<FocusProbe>();
    engine.Tick(Engine::kHeadlessDelta);
    probe->log.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    run.PumpEvents(engine);
    EXPECT_EQ(probe->log, "Focus(false) Pause(true) ");
    probe->log.clear();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run.PumpEvents(engine);
    EXPECT_EQ(probe->log, "Pause(false) Focus(true) ");
}

// Mouse presses become the primary pointer in canvas pixels; presses on a bar are ignored,
// a drag that leaves the canvas is clamped and still ends. Escape and a gamepad's back button
// are back.
TEST_F(WindowTest, MouseBecomesCanvasPointerAndEscapeIsBack) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 400, true));
    if (IsSkipped())
        return; // canvas 225 wide at x 87
    std::vector<PointerEvent> seen;
    run.SetPointerCallback([&](const PointerEvent& e) { seen.push_back(e); });
    int backs = 0;
    run.SetBackCallback([&] { ++backs; });
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 200); // on the left bar
    PushMouse(SDL_MOUSEBUTTONUP, 10, 200);
    PushMouse(SDL_MOUSEMOTION, 150, 150); // hover: not reported
    PushMouse(SDL_MOUSEBUTTONDOWN, 200, 200);
    PushMouse(SDL_MOUSEMOTION, 390, 0);
    PushMouse(SDL_MOUSEBUTTONUP, 390, 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    key.key.repeat = 1; // held down: still one press
    SDL_PushEvent(&key);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    SDL_PushEvent(&pad);
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A; // not back
    SDL_PushEvent(&pad);
    EXPECT_TRUE(run.PumpEvents(engine));

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_NEAR(seen[0].position.x, (200 - 87.5f) * 1920.0f / 400.0f, 6.0f);
    EXPECT_NEAR(seen[0].position.y, 960.0f, 6.0f);
    EXPECT_TRUE(seen[0].pressed);
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[1].position.x, 1080.0f);
    EXPECT_EQ(seen[1].position.y, 1920.0f);
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    EXPECT_FALSE(seen[2].pressed);
    EXPECT_EQ(backs, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(run.PumpEvents(engine));
    EXPECT_TRUE(run.quitRequested());
    EXPECT_EQ(run.Rumble(0.2f), 0) << "no controller: nothing happens";
}

// The pad's d-pad and the keyboard move the UI focus and the marker shows it on a light and a
// dark background; Space presses the focused button once. The 1080x1920 canvas is half size.
TEST_F(WindowTest, FocusMarkerFollowsPadAndKeys) {
    ASSERT_NO_FATAL_FAILURE(Open(540, 960, true));
    if (IsSkipped())
        return;
    AddCamera({0, 0, -6}, {0, 0, 0});
    EventSystem events(engine);
    run.SetNavigationCallback([&](NavigationKey key) { events.focus().Press(key); });
    GameObject* root = GameObject::Create("Canvas", scene);
    RectTransform::Of(*root);
    root->AddComponent<Canvas>();
    UiRect(root, "Light", {0, 480}, {1080, 960})->AddComponent<Image>()->color = Color(0.9f, 0.9f, 0.9f, 1);
    UiRect(root, "Dark", {0, -480}, {1080, 960})->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 1);
    int clicks = 0;
    auto button = [&](const char* name, Vector2 position) {
        GameObject* go = UiRect(root, name, position, {400, 160});
        auto* image = go->AddComponent<Image>();
        image->color = Color(0.2f, 0.5f, 1.0f, 1);
        auto* b = go->AddComponent<Button>();
        b->targetGraphic = image;
        b->onClick.AddListener([&clicks, name] {
            if (std::string(name) == "Top")
                ++clicks;
        });
        return b;
    };
    Button* top = button("Top", {0, 400});
    Button* bottom = button("Bottom", {0, -400});
    // Marker pixels around a button: canvas rect (x0, y0) to (x1, y1), in the window a box
    // 12 pixels wider each way.
    const Rgb yellow{255, 214, 10};
    auto markerAround = [&](Vector2 position) {
        Redraw();
        At(0, 0);
        const int x0 = static_cast<int>((540 + position.x - 200) / 2),
                  x1 = static_cast<int>((540 + position.x + 200) / 2);
        const int y0 = static_cast<int>((960 - position.y - 80) / 2),
                  y1 = static_cast<int>((960 - position.y + 80) / 2);
        return CountNear(pixels, width, height, x0 - 12, y0 - 12, x1 + 12, y1 + 12, yellow, true, 30);
    };
    auto send = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        run.PumpEvents(engine);
        engine.Tick(Engine::kHeadlessDelta);
    };
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    send(pad); // the first press lands on the lower button
    EXPECT_EQ(events.focus().selected(), bottom);
    EXPECT_GT(markerAround({0, -400}), 2000) << "marker on the dark half";
    EXPECT_EQ(markerAround({0, 400}), 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    send(key);
    EXPECT_EQ(events.focus().selected(), top);
    EXPECT_GT(markerAround({0, 400}), 2000) << "marker on the light half";
    EXPECT_EQ(markerAround({0, -400}), 0);
    EXPECT_EQ(top->currentState(), SelectionState::Highlighted);

    const auto dir = std::filesystem::temp_directory_path() / ("plush-focus-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(run.Screenshot((dir / "focus.png").string(), &error)) << error;
    std::filesystem::remove_all(dir);

    key.key.keysym.sym = SDLK_SPACE;
    send(key);
    key.key.repeat = 1; // held: still one press
    send(key);
    EXPECT_EQ(clicks, 1);
    // A click elsewhere hides the marker.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
    run.SetPointerCallback([&](const PointerEvent& e) { events.Pointer(e.phase, e.position); });
    run.PumpEvents(engine);
    engine.Tick(Engine::kHeadlessDelta);
    EXPECT_EQ(markerAround({0, 400}), 0);
}

// Bytes the process holds on the heap now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The window passes pointer events on and keeps none: a long drag leaves its memory flat.
TEST_F(WindowTest, LongDragKeepsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(200, 200));
    if (IsSkipped())
        return;
    std::size_t delivered = 0;
    run.SetPointerCallback([&](const PointerEvent&) { ++delivered; });
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    auto dragBatch = [&] {
        for (int i = 0; i < 1000; ++i)
            PushMouse(SDL_MOUSEMOTION, 50 + i % 100, 100);
        run.PumpEvents(engine);
    };
    dragBatch(); // SDL's event queue grows to the batch once and then reuses it
    const std::size_t before = HeapInUse();
    constexpr int kBatches = 40;
    for (int b = 1; b < kBatches; ++b)
        dragBatch();
    const std::size_t after = HeapInUse();
    PushMouse(SDL_MOUSEBUTTONUP, 100, 100);
    run.PumpEvents(engine);
    EXPECT_EQ(delivered, 2u + 1000u * kBatches);
    // Keeping each event (16 bytes) would hold more than 600 KB here.
    EXPECT_LT(after, before + 64 * 1024) << "heap grew from " << before << " to " << after << " bytes";
}

// Without a display the window refuses with the hint instead of rendering offscreen.
TEST(WindowCreate, NoDisplayNamesTheProblemAndTheHeadlessHint) {
    const char* saved = std::getenv("DISPLAY");
    const std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string keepWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    WindowRun run;
    const std::string error = run.Create();
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(run.isOpen());

    setenv("DISPLAY", ":4321", 1); // no server there
    const std::string error2 = run.Create();
    EXPECT_NE(error2.find("--headless"), std::string::npos) << error2;
    EXPECT_FALSE(run.isOpen());
    if (!keep.empty())
        setenv("DISPLAY", keep.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (!keepWayland.empty())
        setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
}

} // namespace
} // namespace engine::test
