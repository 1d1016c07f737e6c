// The in-game pieces of the screen on the shipped game: the scope overlay, the tutorial hand and
// the replay button.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/combat/player/Scope.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/ReplayButton.h"
#include "game/ui/screens/TutorialHand.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

// Takes a copy of the alphas as they stand at the call, so each check made after more frames needs
// a fresh call.
std::vector<float> Alphas(const Scope& scope) {
    std::vector<float> a;
    for (const auto& img : scope.scopeImgList)
        a.push_back(img->color.a);
    return a;
}

TEST(ScopeTest, ShowingFadesThePicturesInAndThenArmsTheTrigger) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    UIScope& screen = *g.gm().UiController()->UIScope;
    Scope& scope = *screen.gameObject().GetComponent<Scope>();
    // The count is asserted first because the alpha loops below would pass on an empty list
    // without checking anything.
    ASSERT_EQ(scope.scopeImgList.size(), 3u);
    UiTop& top = *g.gm().UiController()->UiTop;
    // Both are switched on beforehand, so finding them off later shows that the scope hid them.
    top.ShowInfoUI(true);
    top.ShowDestroyButton(true);

    // Activating the picture's object is what starts the fade. Six frames in, the alphas are still
    // between the ends, and after thirteen they have arrived.
    pc.scopeOverlay->gameObject().SetActive(true);
    g.Run(6);
    for (float a : Alphas(scope)) {
        EXPECT_GT(a, 0.1f);
        EXPECT_LT(a, 0.9f);
    }
    EXPECT_FALSE(pc.CanShoot) << "armed only once the fade is done";
    g.Run(7);
    for (float a : Alphas(scope))
        EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(pc.CanShoot);
    EXPECT_FALSE(top.IsInfoShown());
    EXPECT_FALSE(top.IsDestroyButtonShown());

    // Hidden through the screen mid-fade: the fade completes at once, then the pictures clear.
    pc.CanShoot = false;
    // CanShoot was just cleared and the info is shown again, so the checks below can't pass on
    // what the first, finished fade left behind.
    top.ShowInfoUI(true);
    screen.Show(false, true);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    pc.scopeOverlay->gameObject().SetActive(true);
    g.Run(3);
    screen.Show(false, true);
    EXPECT_FALSE(screen.gameObject().activeSelf()) << "the screen follows the picture the player showed";
    EXPECT_TRUE(pc.CanShoot) << "the cut-short fade still ran its end";
    EXPECT_FALSE(top.IsInfoShown());
    for (float a : Alphas(scope))
        EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST(TutorialHandTest, TheHandDimsTheScreenSlidesWagsThereAndBackAndLeavesNoTrace) {
    AimGame g;
    engine::GameObject& object = *g.gm().UiController()->ObjTutHand;
    TutorialHand& hand = *object.GetComponent<TutorialHand>();
    engine::Image& icon = *hand.tutIcon;
    engine::Image& overlay = *hand.overlayImg;
    object.SetActive(true);
    // The waits add up: overlay dark at 0.55 s, hand visible at 1.05, slid across at 1.5, tilted
    // at 1.75, upright at 2.05, fading at 2.2 and gone by 2.6. Changing one wait shifts every
    // later check up to the reshow.
    g.Seconds(0.55);
    EXPECT_NEAR(overlay.color.a, TutorialHand::kOverlayAlpha, 1e-3f);
    EXPECT_LT(icon.color.a, 0.3f) << "the hand comes after the overlay";
    g.Seconds(0.5);
    EXPECT_NEAR(icon.color.a, 1.0f, 1e-3f);
    g.Seconds(0.45);
    EXPECT_NEAR(icon.transform().localPosition().x, TutorialHand::kSlideX, 1e-2f);
    // Each step of the chain starts on the frame after the last one ended: a few frames late.
    g.Seconds(0.25);
    // DeltaAngle gives the shortest signed turn from zero, so an angle read as 350 compares as -10
    // and the sign of the wag doesn't matter to the reading.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, icon.transform().localEulerAngles().z), TutorialHand::kWagAngle,
                3.0f);
    g.Seconds(0.3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, icon.transform().localEulerAngles().z), 0.0f, 3.0f)
        << "and back";
    g.Seconds(0.15);
    EXPECT_TRUE(icon.gameObject().activeSelf()) << "fading out";
    EXPECT_GT(icon.color.a, 0.1f);
    EXPECT_LT(overlay.color.a, TutorialHand::kOverlayAlpha - 0.1f);
    g.Seconds(0.4);
    EXPECT_FALSE(icon.gameObject().activeSelf());
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    // Slide and alpha must be back at their starting values, or the next showing would begin from
    // the far end.
    EXPECT_FLOAT_EQ(icon.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(icon.color.a, 0.0f);

    // Shown again, it plays again.
    object.SetActive(false);
    object.SetActive(true);
    g.Seconds(0.55);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_NEAR(overlay.color.a, TutorialHand::kOverlayAlpha, 1e-3f);
}

TEST(ReplayButtonTest, APressStopsTheLevelAndReloadsItAsAReplay) {
    AimGame g;
    g.StartPlay();
    // The countdown must be running here, or its absence after the press would prove nothing.
    ASSERT_TRUE(g.gm().isCountingDown());
    const int level = g.gm().DataLevel().level;
    engine::Transform* button = g.gm().UiController()->UiTop->transform().Find("ReplayBtn");
    ASSERT_NE(button, nullptr);
    button->gameObject().GetComponent<ReplayButton>()->ClickReplay();
    EXPECT_TRUE(g.gm().IsReplay);
    EXPECT_FALSE(g.gm().IsStartGame);
    EXPECT_FALSE(g.gm().isCountingDown());
    EXPECT_EQ(g.state(), static_cast<int>(GameState::IN_GAME)) << "play stays until the level is back";
    // Polls for up to 120 frames instead of relying on an exact reload time. If the lobby state
    // isn't reached, the loop just ends and the check after it fails.
    for (int i = 0; i < 120 && g.state() != static_cast<int>(GameState::LOBBY); ++i)
        g.Run(1);
    EXPECT_EQ(g.state(), static_cast<int>(GameState::LOBBY));
    EXPECT_EQ(g.gm().DataLevel().level, level);
}

} // namespace
