// The room's cameras on the shipped game: the flight in and the pan within its bound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/GamepadInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/house/ScrollCamera.h"
#include "game/house/TweenCam.h"
#include "tests/game/house/RoomFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class RoomCameraTest : public RoomTest {
protected:
    TweenCam& flight() { return *room().LobbyCam; }
    engine::Camera& camera() { return *flight().gameObject().GetComponent<engine::Camera>(); }
    ScrollCamera& pan() { return *room().gameObject().GetComponentInChildren<ScrollCamera>(); }
    Vector3 at() { return flight().transform().position(); }
    // How far along the straight line from the start pose to the end pose the camera is.
    float fraction() {
        const Vector3 from = flight().TweenBegin->position(), to = flight().TweenEnd->position();
        const Vector3 d = to - from;
        return Vector3::Dot(at() - from, d) / Vector3::Dot(d, d);
    }
    void Drag(Vector2 from, Vector2 to) {
        engine::PointerEventData e;
        e.position = from;
        pan().OnPointerDown(e);
        e.position = to;
        pan().OnDrag(e);
    }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(RoomCameraTest, TheFlightStartsAQuarterAlongAndLandsOnTheEndPoseAfterNineTenthsOfASecond) {
    ui().OpenRoomPopup();
    ASSERT_TRUE(flight().IsFlying());
    EXPECT_TRUE(camera().orthographic);
    EXPECT_FLOAT_EQ(camera().orthographicSize, flight().orthoSize);
    EXPECT_GE(fraction(), 0.25f - 1e-3f);
    EXPECT_LE(fraction(), 0.25f + 1.0f / 60 / 1.2f + 1e-3f) << "a quarter along, plus at most one frame";

    g.Run(50); // 0.83 s of the 0.9
    EXPECT_TRUE(flight().IsFlying());
    EXPECT_GT(fraction(), 0.9f);
    EXPECT_LT(fraction(), 1.0f);
    EXPECT_GT(camera().fieldOfView, flight().lobbyFOV);

    g.Run(6);
    EXPECT_FALSE(flight().IsFlying());
    ExpectNear(at(), flight().TweenEnd->position());
    EXPECT_NEAR(engine::Quaternion::Angle(flight().transform().rotation(), flight().TweenEnd->rotation()), 0,
                0.05f);
    ASSERT_TRUE(room().OrthoCam->activeSelf());
    ExpectNear(room().OrthoCam->transform().position(), at());

    // Shown again, the camera is back at its start as a perspective camera of 60 degrees.
    flight().gameObject().SetActive(false);
    flight().gameObject().SetActive(true);
    ExpectNear(at(), flight().TweenBegin->position());
    EXPECT_FALSE(camera().orthographic);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 60.0f);
}

struct PanCase {
    Vector2 drag;     // canvas pixels
    Vector2 expected; // local camera position, in units of the half bound (clamped at 1)
};

class PanLimits : public RoomCameraTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanLimits, TheCameraMovesAgainstTheDragAndStaysWithinHalfTheBound) {
    Open();
    g.Run(60);
    ScrollCamera& p = pan();
    ASSERT_EQ(p.cam.get(), &flight().transform());
    const Vector2 half(p.CameraBound.x / 2, p.CameraBound.y / 2);
    // Two drags in a row: the second starts where the first left the pointer.
    const Vector2 start(540, 900);
    Drag(start, start + GetParam().drag * 0.5f);
    engine::PointerEventData e;
    e.position = start + GetParam().drag;
    p.OnDrag(e);
    const Vector3 local = p.cam->localPosition();
    EXPECT_NEAR(local.x, GetParam().expected.x * half.x, 1e-3f);
    EXPECT_NEAR(local.y, GetParam().expected.y * half.y, 1e-3f);
    EXPECT_EQ(local.z, 0.0f);
    EXPECT_EQ(p.prevPos, e.position);
}

// The room's pan: 0.006 units a pixel within a bound of 6 by 4 (3 and 2 either side).
INSTANTIATE_TEST_SUITE_P(Drags, PanLimits,
                         ::testing::Values(PanCase{{100, 0}, {-0.2f, 0}}, PanCase{{0, -100}, {0, 0.3f}},
                                           PanCase{{-5000, 0}, {1, 0}}, PanCase{{5000, 5000}, {-1, -1}},
                                           PanCase{{-300, 9000}, {0.6f, -1}}));

TEST_F(RoomCameraTest, ThePadStickPansAlongTheStickUpToTheBound) {
    Open();
    g.Run(60);
    engine::GamepadInput& pad = *g.runtime->gamepad();
    pad.SetStick({1, 0});
    g.Run(10);
    const float moved = pan().cam->localPosition().x;
    EXPECT_GT(moved, 0) << "the view goes where the stick points";
    g.Run(300);
    EXPECT_NEAR(pan().cam->localPosition().x, pan().CameraBound.x / 2, 1e-4f);
    pad.SetStick({0, -1});
    g.Run(300);
    EXPECT_NEAR(pan().cam->localPosition().y, -pan().CameraBound.y / 2, 1e-4f);
    pad.Release();
}

} // namespace
