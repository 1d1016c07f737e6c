// The last shot as a player sees it, in a real window on its own Xvfb: the main camera (with
// the game scene's culling mask) leaves the last-shot layer alone, and the bullet's camera rig,
// once the bullet carries the last shot, draws over it with the level and that layer in view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/window/PngFile.h"
#include "engine/window/WindowRun.h"
#include "game/combat/bullets/NormalBullet.h"
#include "tests/engine/render/XvfbServer.h"
#include "tests/game/combat/CombatWorld.h"

// llvmpipe keeps a few allocations until exit that no suppression can name; the leak pass of
// this code runs in the headless camera tests.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Share of the frame's pixels close to a colour.
    double Share(int r, int g, int b) const {
        if (rgba.empty())
            return 0;
        size_t hits = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (std::abs(rgba[i] - r) < 30 && std::abs(rgba[i + 1] - g) < 30 &&
                std::abs(rgba[i + 2] - b) < 30)
                ++hits;
        return static_cast<double>(hits) / static_cast<double>(rgba.size() / 4);
    }
};

// The main camera's culling mask as the game scene sets it (all layers when it sets none).
int SceneMainCameraMask() {
    std::ifstream in(ShippedContent() / "scenes" / "Game.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array()))
        if (object.value("name", "") == "MainCamera")
            for (const nlohmann::json& c : object.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Camera")
                    return c.value("cullingMask", -1);
    ADD_FAILURE() << "the game scene has no main camera";
    return -1;
}

class BulletCameraWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        xvfb = new engine::test::XvfbServer;
        startError = xvfb->Start();
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }

    void Open(int w, int h) {
        if (startError == "absent")
            GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): window tests skipped";
        ASSERT_TRUE(startError.empty()) << startError;
        engine::WindowOptions o;
        o.width = w;
        o.height = h;
        o.resizable = false;
        o.vsync = false;
        const std::string error = run.Create(o);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(run.videoDriver(), "x11") << "the test must use the window system, not an offscreen driver";
        run.Attach(world.engine);
        run.PumpEvents(world.engine);
    }

    // Draws a frame, keeps it as a PNG beside the test binary for a look, and reads it back.
    Frame Draw(const std::string& file) {
        Frame f;
        run.renderer().Render();
        f.rgba = run.ReadPixels(f.width, f.height);
        std::string error;
        EXPECT_TRUE(engine::PngFile::Write((std::filesystem::current_path() / file).string(), f.width,
                                           f.height, f.rgba, &error))
            << error;
        return f;
    }

    engine::GameObject* Cube(const char* name, const engine::Color& color, const engine::Vector3& at,
                             int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        go->transform().SetLocalScale({2, 2, 2});
        go->SetLayer(layer);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateBox(engine::Vector3::one());
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetColor("_Color", color);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

    static engine::test::XvfbServer* xvfb;
    static std::string startError;
    CombatWorld world;
    engine::WindowRun run;
};
engine::test::XvfbServer* BulletCameraWindow::xvfb = nullptr;
std::string BulletCameraWindow::startError;

TEST_F(BulletCameraWindow, RigDrawsTheLastShotLayerOverTheMainCameraWhichLeavesItOut) {
    ASSERT_NO_FATAL_FAILURE(Open(240, 240));
    if (IsSkipped())
        return;
    engine::Camera& main = *world.mainCamera;
    main.cullingMask = SceneMainCameraMask();
    main.clearFlags = engine::CameraClearFlags::SolidColor;
    main.backgroundColor = engine::Color(1, 0, 0, 1);
    main.transform().SetPositionAndRotation({0, 1, -20}, engine::Quaternion::identity());

    // The level (layer 0) and a stand-in on the last-shot layer, ahead of both cameras.
    Cube("Level", engine::Color(1, 1, 1, 1), {4, 0.9f, 15}, 0);
    Cube("OnLastShotLayer", engine::Color(0, 1, 0, 1), {0, 0.9f, 15}, 25);

    engine::GameObject* go = world.Spawn("prefabs/bullets/NormalBullet", {0, 0, 0});
    ASSERT_TRUE(go);
    go->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    NormalBullet* bullet = go->GetComponent<NormalBullet>();
    world.Tick();

    const Frame before = Draw("bullet_camera_main_only.png");
    EXPECT_GT(before.Share(255, 0, 0), 0.5) << "the main camera's picture";
    EXPECT_GT(before.Share(255, 255, 255), 0.001) << "the level is drawn";
    EXPECT_EQ(before.Share(0, 255, 0), 0.0) << "the main camera draws nothing on the last-shot layer";

    bullet->BeginLastShot();
    const Frame during = Draw("bullet_camera_last_shot.png");
    EXPECT_LT(during.Share(255, 0, 0), 0.001) << "the rig's camera covers the main camera's picture";
    EXPECT_GT(during.Share(0, 255, 0), 0.002) << "the last-shot layer is drawn by the rig";
    EXPECT_GT(during.Share(255, 255, 255), 0.001) << "and the level with it";
}

} // namespace
