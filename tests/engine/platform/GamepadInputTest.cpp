/*
 * Feeds raw stick and trigger readings to a GamepadInput and compares what it hands back. Stick
 * cases stand alone in a table, while the trigger readings run through one pad in order, since
 * each result can depend on the one before. The last test nests two instances to follow what
 * Current() returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/GamepadInput.h"

namespace {

using engine::GamepadInput;
using engine::Vector2;

struct StickCase {
    Vector2 raw;
    Vector2 expected;
};

class GamepadStickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(GamepadStickTest, TheDeadZoneIsCutAndFullTravelStillReachesOne) {
    GamepadInput pad;
    pad.SetStick(GetParam().raw);
    EXPECT_NEAR(pad.aimStick().x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(pad.aimStick().y, GetParam().expected.y, 1e-4f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Sticks, GamepadStickTest,
                         ::testing::Values(StickCase{{0.15f, -0.1f}, {0, 0}}, // worn stick at rest
                                           StickCase{{1, 0}, {1, 0}}, StickCase{{0, -1}, {0, -1}},
                                           StickCase{{0.6f, 0}, {0.5f, 0}}, // (0.6 - 0.2) / 0.8
                                           StickCase{{3, 0}, {1, 0}},       // out of range clamps
                                           StickCase{{kNaN, 1}, {0, 1}}));

TEST(GamepadInputTest, TheTriggerPressesPastHalfAndReleasesBelowAThird) {
    GamepadInput pad;
    // 0.4 is listed twice because the answer depends on history: not held on the way up from rest,
    // still held after 0.6. The NaN follows a held step, so it has to release the trigger.
    const float travel[] = {0.4f, 0.6f, 0.4f, 0.25f, 0.55f, kNaN};
    const bool held[] = {false, true, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        pad.SetTrigger(travel[i]);
        EXPECT_EQ(pad.triggerHeld(), held[i]) << "step " << i;
    }
    pad.SetTrigger(1);
    pad.SetStick({1, 1});
    pad.Release();
    EXPECT_FALSE(pad.triggerHeld());
    EXPECT_EQ(pad.aimStick().x, 0.0f);
}

TEST(GamepadInputTest, TheNewestIsCurrentUntilItGoes) {
    // Holds only while no other GamepadInput is alive in the process.
    EXPECT_EQ(GamepadInput::Current(), nullptr);
    GamepadInput outer;
    {
        GamepadInput inner;
        EXPECT_EQ(GamepadInput::Current(), &inner);
    }
    EXPECT_EQ(GamepadInput::Current(), &outer);
}

} // namespace
