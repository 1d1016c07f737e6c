#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/window/PngFile.h"
#include "tests/app/CombatScript.h"
#include "tests/app/GameProcess.h"
#include "tests/app/WindowFrame.h"
#include "tests/support/TempDir.h"
#include "tools/promo_server/PromoServer.h"

namespace {

using nlohmann::json;

// A part of a frame, given in fractions of it.
Frame Crop(const Frame& f, double x0, double y0, double x1, double y1) {
    Frame part;
    const int left = static_cast<int>(x0 * f.width), top = static_cast<int>(y0 * f.height);
    part.width = static_cast<int>(x1 * f.width) - left;
    part.height = static_cast<int>(y1 * f.height) - top;
    for (int y = top; y < top + part.height; ++y) {
        const auto row = f.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * f.width + left) * 4;
        part.rgba.insert(part.rgba.end(), row, row + static_cast<std::ptrdiff_t>(part.width) * 4);
    }
    return part;
}

// The game as a player sees it in a window: the lobby's label and play button over the
// level, and the lobby gone once play is pressed.
TEST_F(WindowApp, LobbyShowsItsButtonAndLabelAndPlayHidesThem) {

    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":150})");
    json first = json::parse(game.Ask(R"({"cmd":"state"})"));
    ASSERT_EQ(first["state"], "LOBBY");
    EXPECT_EQ(first["screens"].back(), "LoadingStart") << first.dump();

    // The start-up cover hides the lobby while its bar fills from the left.
    Frame splash = Shot(game, "splash.png");
    EXPECT_LT(splash.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51), 0.05) << "the play button is covered";
    EXPECT_GT(splash.Share(0.18, 0.55, 0.40, 0.57, 255, 158, 51), 0.5) << "the bar's filled part";
    EXPECT_LT(splash.Share(0.74, 0.55, 0.82, 0.57, 255, 158, 51), 0.05) << "the bar's empty end";
    game.Ask(R"({"cmd":"step","frames":200})");
    json after = json::parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_EQ(std::count(after["screens"].begin(), after["screens"].end(), "LoadingStart"), 0)
        << after.dump();

    // The default window is portrait and shows the whole reference canvas: the play button
    // sits low in the middle, the level label near the top.
    Frame lobby = Shot(game, "lobby.png");
    ASSERT_GT(lobby.width, 0);
    const double buttonOrange = lobby.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51);
    EXPECT_GT(buttonOrange, 0.5) << "the play button's colour fills most of its area";
    EXPECT_GT(lobby.Share(0.35, 0.13, 0.65, 0.20, 255, 255, 255), 0.02) << "the level label's glyphs";
    EXPECT_EQ(lobby.Share(0.0, 0.0, 0.25, 0.6, 255, 140, 51), 0.0) << "no orange away from the button";

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":2})");
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["state"], "IN_GAME");
    Frame play = Shot(game, "play.png");
    EXPECT_LT(play.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51), 0.05) << "the lobby is gone";

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"screenshot","file":"../outside.png"})"))["ok"], false)
        << "screenshots stay inside the data folder";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// Key presses as a player's keyboard makes them, through the X server's test extension
// (loaded at run time: only its library, not its headers, comes with the X libraries).
class FakeKeyboard {
public:
    FakeKeyboard() {
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (xtst_) {
            key_ = reinterpret_cast<KeyFn>(dlsym(xtst_, "XTestFakeKeyEvent"));
            motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
        }
        display_ = XOpenDisplay(nullptr);
    }
    ~FakeKeyboard() {
        if (display_)
            XCloseDisplay(display_);
        if (xtst_)
            dlclose(xtst_);
    }
    bool usable() const { return display_ && key_ && motion_; }
    // With no window manager the focus follows the pointer: put it over the middle of the screen,
    // where the window opens.
    void Tap(KeySym sym) {
        motion_(display_, 0, 640, 512, 0);
        const unsigned code = XKeysymToKeycode(display_, sym);
        key_(display_, code, True, 0);
        key_(display_, code, False, 0);
        XSync(display_, False);
    }

private:
    using KeyFn = int (*)(Display*, unsigned, int, unsigned long);
    using MotionFn = int (*)(Display*, int, int, int, unsigned long);
    void* xtst_ = nullptr;
    KeyFn key_ = nullptr;
    MotionFn motion_ = nullptr;
    Display* display_ = nullptr;
};

std::vector<std::string> Screens(GameProcess& game) {
    json state = json::parse(game.Ask(R"({"cmd":"state"})"), nullptr, false);
    return state.value("screens", std::vector<std::string>{});
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
bool Has(const json& names, const char* name) {
    return names.is_array() && std::find(names.begin(), names.end(), name) != names.end();
}

// Escape on the keyboard closes the popup over the lobby and leaves the lobby.
TEST_F(WindowApp, EscapeClosesThePopupOverTheLobby) {
    FakeKeyboard keyboard;
    if (!keyboard.usable())
        GTEST_SKIP() << "no X test extension library: key presses cannot be made";

    TempDir dir;
    // A gift last opened long ago: the offline reward pops up over the lobby at start.
    engine::Prefs::Open(dir.path() / "prefs.db")->SetString("TimeLoginOpenGift", "2000-01-01T00:00:00");
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":20})");
    auto screens = Screens(game);
    ASSERT_TRUE(Has(screens, "OfflineRewardPopup")) << game.stderrText();
    ASSERT_TRUE(Has(screens, "UiMainLobby"));

    keyboard.Tap(XK_Escape);
    // Wait for the X server to pass the key on, not for a speed.
    for (int i = 0; i < 100 && Has(screens, "OfflineRewardPopup"); ++i) {
        game.Ask(R"({"cmd":"step","frames":1})");
        screens = Screens(game);
    }
    EXPECT_FALSE(Has(screens, "OfflineRewardPopup")) << game.stderrText();
    EXPECT_TRUE(Has(screens, "UiMainLobby"));

    keyboard.Tap(XK_Escape); // nothing over the lobby: it stays
    game.Ask(R"({"cmd":"step","frames":10})");
    EXPECT_TRUE(Has(Screens(game), "UiMainLobby"));
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["state"], "LOBBY");
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The lobby's coin offers as a player sees them: the offline coins on coming back and the idle
// gift once its wait is over, each a light panel with its amount and the green video button.
TEST_F(WindowApp, TheLobbysCoinOffersShowTheirPanelsAndPay) {
    TempDir dir;
    engine::Prefs::Open(dir.path() / "prefs.db")->SetString("TimeLoginOpenGift", "2000-01-01T00:00:00");
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"ads","fill":0})");
    game.Ask(R"({"cmd":"step","seconds":5.5})"); // past the start-up cover
    ASSERT_TRUE(Has(Screens(game), "OfflineRewardPopup"));
    auto looksLikeAnOffer = [](const Frame& f, const char* what) {
        EXPECT_GT(f.Share(0.14, 0.35, 0.20, 0.45, 255, 245, 230), 0.9) << what << ": the panel";
        EXPECT_GT(f.Share(0.30, 0.50, 0.70, 0.56, 51, 178, 76), 0.6) << what << ": the video button";
        EXPECT_GT(f.Share(0.45, 0.38, 0.75, 0.45, 217, 140, 25), 0.03) << what << ": the amount's digits";
    };
    looksLikeAnOffer(Shot(game, "offline.png"), "offline");
    const int coins = json::parse(game.Ask(R"({"cmd":"state"})"))["coins"];
    ASSERT_EQ(json::parse(
                  game.Ask(R"({"cmd":"click","path":"Game/UI/OfflineRewardPopup/Panel/BtnReceive"})"))["ok"],
              true);
    game.Ask(R"({"cmd":"step","frames":30})");
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["coins"], coins + 50);

    game.Ask(R"({"cmd":"clock","advance":301})");
    game.Ask(R"({"cmd":"step","frames":2})");
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnGift"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":5})");
    ASSERT_TRUE(Has(Screens(game), "IdleRewardPopup"));
    looksLikeAnOffer(Shot(game, "gift.png"), "gift");
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// A keyboard alone starts a level: the first arrow key puts the focus marker on the lobby's
// play button, Enter presses it.
TEST_F(WindowApp, TheKeyboardFocusesThePlayButtonAndEnterPressesIt) {
    FakeKeyboard keyboard;
    if (!keyboard.usable())
        GTEST_SKIP() << "no X test extension library: key presses cannot be made";

    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":350})");
    ASSERT_FALSE(Has(Screens(game), "LoadingStart"));
    // The marker's bright band runs just above the play button's top edge.
    auto band = [](const Frame& f) { return f.Share(0.30, 0.7265, 0.70, 0.7315, 255, 214, 10); };
    EXPECT_LT(band(Shot(game, "unfocused.png")), 0.05);

    keyboard.Tap(XK_Down);
    Frame focused;
    for (int i = 0; i < 50 && band(focused) < 0.5; ++i) {
        game.Ask(R"({"cmd":"step","frames":2})");
        focused = Shot(game, "focused.png");
    }
    EXPECT_GT(band(focused), 0.5) << "the marker over the play button";
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["state"], "LOBBY") << "only focused, not pressed";

    keyboard.Tap(XK_Return);
    std::string state;
    for (int i = 0; i < 100 && state != "IN_GAME"; ++i) {
        game.Ask(R"({"cmd":"step","frames":1})");
        state = json::parse(game.Ask(R"({"cmd":"state"})")).value("state", "");
    }
    EXPECT_EQ(state, "IN_GAME");
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// What a player sees of a shot: the scope's dark bars while aiming, then for the last kill the
// bullet camera's view in slow motion, then the main camera rising over the burst.
TEST_F(WindowApp, ScopedViewAndTheLastShotsBulletCamera) {
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    CombatScript play(game);
    ASSERT_TRUE(play.StartLevel()) << play.State().dump() << game.stderrText();
    const int monsters = play.State()["enemies"];
    ASSERT_GE(monsters, 2);
    Frame aiming = Shot(game, "aiming.png");
    EXPECT_LT(aiming.Share(0, 0, 1, 0.1, 5, 5, 5), 0.2) << "no scope bars before the finger is down";

    // Every monster but the last one shot down the ordinary way.
    for (int target = 0; target + 1 < monsters; ++target)
        for (int shot = 0; shot < 8 && play.Alive(target); ++shot)
            ASSERT_TRUE(play.Shoot("enemy:" + std::to_string(target), "Neck").fired);
    ASSERT_EQ(play.State()["enemies"], 1);

    const std::string last = "enemy:" + std::to_string(monsters - 1);
    game.Ask(json{{"cmd", "aim"}, {"target", last}, {"part", "Neck"}}.dump());
    game.Ask(R"({"cmd":"pointer","phase":"down","x":540,"y":960})");
    game.Ask(R"({"cmd":"step","frames":40})");
    Frame scoped = Shot(game, "scoped.png");
    EXPECT_GT(scoped.Share(0, 0, 1, 0.1, 5, 5, 5), 0.9) << "the scope's bar covers the top";
    EXPECT_GT(scoped.Share(0, 0.9, 1, 1, 5, 5, 5), 0.9) << "and the bottom";

    // Lethal shots until the slow motion starts (a body shot may only wound).
    bool slow = false;
    for (int shot = 0; shot < 8 && !slow; ++shot)
        slow = play.Shoot(last, "Neck").slowMotion;
    ASSERT_TRUE(slow);
    game.Ask(R"({"cmd":"step","frames":20})");
    Frame bulletCam = Shot(game, "bulletcam.png");
    EXPECT_LT(bulletCam.Share(0, 0, 1, 0.1, 5, 5, 5), 0.2) << "the scope is down for the flight";
    EXPECT_GT(bulletCam.MeanDifference(aiming), 12.0) << "the bullet camera shows another view";

    json s;
    for (int i = 0; i < 600; ++i) {
        game.Ask(R"({"cmd":"step","frames":1})");
        s = json::parse(game.Ask(R"({"cmd":"state"})"));
        if (s["timeScale"] == 1.0)
            break;
    }
    ASSERT_EQ(s["timeScale"], 1.0) << "normal speed returns when the bullet arrives";
    game.Ask(R"({"cmd":"step","frames":3})");
    Frame burst = Shot(game, "burst.png");
    game.Ask(R"({"cmd":"step","frames":60})");
    Frame risen = Shot(game, "risen.png");
    EXPECT_GT(risen.MeanDifference(burst), 4.0) << "the main camera rises and turns over the burst";

    // The win screen: its title, the reward track's bar filled part way, the video button with
    // the multiplied coins and the collect button.
    for (int i = 0; i < 600 && !Has(play.State()["screens"], "UiWin"); ++i)
        game.Ask(R"({"cmd":"step","frames":1})");
    ASSERT_TRUE(Has(play.State()["screens"], "UiWin")) << play.State().dump();
    game.Ask(R"({"cmd":"step","seconds":1.2})");
    Frame win = Shot(game, "win.png");
    EXPECT_GT(win.Share(0.35, 0.10, 0.65, 0.18, 255, 217, 76), 0.05) << "the title's glyphs";
    EXPECT_GT(win.Share(0.20, 0.345, 0.45, 0.36, 255, 158, 51), 0.8) << "the track's filled part";
    EXPECT_LT(win.Share(0.70, 0.345, 0.80, 0.36, 255, 158, 51), 0.05) << "the track's empty end";
    EXPECT_GT(win.Share(0.22, 0.58, 0.78, 0.66, 51, 178, 76), 0.5) << "the video button";
    EXPECT_GT(win.Share(0.28, 0.74, 0.34, 0.80, 89, 97, 128), 0.8) << "the collect button";
    EXPECT_GT(win.Share(0.36, 0.755, 0.70, 0.785, 255, 255, 255), 0.05) << "its label";
    const int coins = play.State()["coins"];
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiWin/BtnCollect"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":2})");
    EXPECT_EQ(play.State()["coins"], coins + 500);

    // The next level, lost by shooting its hostages: the lose screen with its revive offer.
    ASSERT_TRUE(play.StartLevel()) << play.State().dump();
    for (int h = 0; h < 4 && !Has(play.State()["screens"], "UiLose"); ++h) {
        for (int shot = 0; shot < 6 && play.State()["state"] == "IN_GAME"; ++shot)
            play.Shoot("hostage:" + std::to_string(h), "");
        game.Ask(R"({"cmd":"step","seconds":1})");
    }
    ASSERT_TRUE(Has(play.State()["screens"], "UiLose")) << play.State().dump();
    game.Ask(R"({"cmd":"step","seconds":2})");
    Frame lose = Shot(game, "lose.png");
    EXPECT_GT(lose.Share(0.38, 0.12, 0.62, 0.20, 255, 89, 76), 0.05) << "the title's glyphs";
    EXPECT_GT(lose.Share(0.32, 0.36, 0.40, 0.40, 51, 178, 76), 0.5) << "the revive button";
    EXPECT_GT(lose.Share(0.55, 0.34, 0.66, 0.36, 13, 76, 26), 0.3) << "its timer, a fifth gone";
    EXPECT_GT(lose.Share(0.28, 0.66, 0.34, 0.72, 89, 97, 128), 0.8) << "the retry button";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace

namespace {

// The average colour of a rectangle given in fractions of the frame.
std::array<int, 3> Mean(const Frame& f, double x0, double y0, double x1, double y1) {
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = static_cast<int>(y0 * f.height); y < static_cast<int>(y1 * f.height); ++y)
        for (int x = static_cast<int>(x0 * f.width); x < static_cast<int>(x1 * f.width); ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum[c] += f.rgba[(static_cast<size_t>(y) * f.width + x) * 4 + c];
    if (n == 0)
        return {0, 0, 0};
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

// A full-screen advert as a player sees it: the house advert over a darkened game with its
// countdown, then the close button in the top-right corner once the countdown has run out.
TEST_F(WindowApp, AdvertOverlayShowsItsCountdownThenItsCloseButton) {
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"ads","fill":1,"latency":0,"seconds":2})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":30})");
    json state = json::parse(game.Ask(R"({"cmd":"state"})"));
    ASSERT_TRUE(state["advert"].is_object()) << state.dump();
    ASSERT_EQ(state["advert"]["closable"], false);

    // The close button's square, near the top-right corner of the portrait canvas.
    const double cx0 = 0.85, cy0 = 0.03, cx1 = 0.95, cy1 = 0.08;
    Frame counting = Shot(game, "advert-countdown.png");
    ASSERT_GT(counting.width, 0);
    const auto margin = Mean(counting, 0.0, 0.4, 0.05, 0.6);
    EXPECT_LT(margin[0] + margin[1] + margin[2], 60) << "the game is darkened around the advert";
    const auto panel = Mean(counting, 0.3, 0.45, 0.7, 0.55);
    EXPECT_GT(panel[0], panel[2] + 60) << "the house advert's warm panel fills the middle";
    EXPECT_LT(counting.Share(cx0, cy0, cx1, cy1, 242, 242, 242), 0.2) << "no close button yet";

    game.Ask(R"({"cmd":"step","seconds":2})");
    state = json::parse(game.Ask(R"({"cmd":"state"})"));
    ASSERT_EQ(state["advert"]["closable"], true) << state.dump();
    Frame closable = Shot(game, "advert-close.png");
    EXPECT_GT(closable.Share(cx0, cy0, cx1, cy1, 242, 242, 242), 0.5) << "the close button is up";

    ASSERT_EQ(
        json::parse(game.Ask(json{{"cmd", "click"}, {"path", state["advert"]["closeButton"]}}.dump()))["ok"],
        true);
    game.Ask(R"({"cmd":"step","seconds":5.5})"); // the start-up cover, stopped under the advert, runs out
    Frame lobby = Shot(game, "after-advert.png");
    EXPECT_GT(lobby.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51), 0.5) << "the lobby's play button is back";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The lobby of a player with coins, two keys and the destroy-gun offers: the upgrade buttons,
// the key slots and the offers show, and a paid upgrade takes its price.
TEST_F(WindowApp, LobbyUpgradesKeysAndDestroyGunOffers) {
    TempDir dir;
    {
        auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
        prefs->SetInt("GOLD", 1234);
        prefs->SetInt("KEY", 2);
        prefs->SetInt("DESTROY_BUTTON_SHOW", 1);
    }
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":400})");
    Frame lobby = Shot(game, "lobby-upgrades.png");
    ASSERT_GT(lobby.width, 0);
    EXPECT_GT(lobby.Share(0.14, 0.58, 0.18, 0.67, 217, 76, 64), 0.8) << "the damage upgrade";
    EXPECT_GT(lobby.Share(0.82, 0.58, 0.86, 0.67, 242, 166, 38), 0.8) << "the income upgrade";
    EXPECT_GT(lobby.Share(0.357, 0.212, 0.44, 0.257, 208, 150, 47), 0.03) << "an owned key";
    EXPECT_LT(lobby.Share(0.561, 0.212, 0.643, 0.257, 208, 150, 47), 0.005) << "the third slot is empty";
    EXPECT_GT(lobby.Share(0.05, 0.32, 0.07, 0.35, 140, 115, 89), 0.8) << "the cannon offer";
    EXPECT_GT(lobby.Share(0.14, 0.025, 0.32, 0.07, 255, 255, 255), 0.05) << "the coin balance's glyphs";

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnDamageUp"})"))["ok"],
              true);
    json prefs =
        json::parse(game.Ask(R"({"cmd":"prefs","keys":["GOLD","DAMAGE_UP_LEVEL","DAMAGE_UP_COIN"]})"));
    EXPECT_EQ(prefs["prefs"]["GOLD"], 1184) << prefs.dump();
    EXPECT_EQ(prefs["prefs"]["DAMAGE_UP_LEVEL"], 1);
    EXPECT_EQ(prefs["prefs"]["DAMAGE_UP_COIN"], 100);
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The bot plays in a window as it does headless, the window drawing on in real time, and the
// run ends once its level is played.
TEST_F(WindowApp, TheBotPlaysALevelVisiblyAndTheRunEnds) {
    TempDir dir;
    GameProcess game({"--autoplay", "--levels", "1", "--data-dir", dir.path().string(), "--seed", "2"});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
    EXPECT_NE(game.stderrText().find("first frame presented"), std::string::npos) << game.stderrText();
    EXPECT_EQ(game.stdoutText().rfind("level 1: ", 0), 0u) << game.stdoutText();
    EXPECT_NE(game.stdoutText().find("summary: 1 levels"), std::string::npos) << game.stdoutText();
}

// The room as a player sees it: the 3D room over the backdrop above six cards and a back
// button, and after buying an upgrade with coins the room and that card look different.
TEST_F(WindowApp, TheRoomBeforeAndAfterAnUpgrade) {
    TempDir dir;
    engine::Prefs::Open(dir.path() / "prefs.db")->SetInt("GOLD", 1000);
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","seconds":5.5})"); // past the start-up cover
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnRoom"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":70})"); // the camera's flight
    ASSERT_TRUE(Has(Screens(game), "UiRoom"));
    const Frame before = Shot(game, "room-before.png");
    ASSERT_GT(before.width, 0);
    EXPECT_GT(before.Share(0.03, 0.02, 0.18, 0.06, 242, 115, 140), 0.6) << "the back button";
    EXPECT_GT(before.Share(0.25, 0.02, 0.75, 0.06, 255, 255, 255), 0.02) << "the title's glyphs";
    EXPECT_GT(before.Share(0.0, 0.09, 0.04, 0.2, 92, 77, 117), 0.8) << "the backdrop hides the level";
    EXPECT_LT(before.Share(0.25, 0.35, 0.75, 0.5, 92, 77, 117), 0.1) << "the room fills the middle";
    for (int card = 0; card < 6; ++card) {
        const double x = 0.06 + 0.31 * (card % 3), y = 0.61 + 0.195 * (card / 3);
        const double light = before.Share(x, y, x + 0.2, y + 0.04, 255, 244, 214) +
                             before.Share(x, y, x + 0.2, y + 0.04, 237, 228, 255);
        EXPECT_GT(light, 0.5) << "card " << card << ": its light face below the room";
    }

    int bought = -1;
    for (int id = 0; id < 6 && bought < 0; ++id) {
        const json found = json::parse(game.Ask(R"({"cmd":"find","path":"Game/UI/UiRoom/Cards/Card)" +
                                                std::to_string(id) + R"(/Coin"})"));
        if (found["objects"].size() == 1 && found["objects"][0]["active"] == true)
            bought = id;
    }
    ASSERT_GE(bought, 0) << "with 1000 coins this seed offers coins on some card";
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiRoom/Cards/Card)" +
                                   std::to_string(bought) + "\"}"))["ok"],
              true);
    game.Ask(R"({"cmd":"step","frames":5})");
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["coins"], 500);
    const Frame after = Shot(game, "room-after.png");
    auto changed = [&](double x0, double y0, double x1, double y1) {
        const Frame a = Crop(before, x0, y0, x1, y1), b = Crop(after, x0, y0, x1, y1);
        return a.MeanDifference(b);
    };
    // Small items (the lamp's shade) change little of the whole room, but an unchanged frame is 0.
    EXPECT_GT(changed(0.0, 0.08, 1.0, 0.59), 0.1) << "the item's new look in the room";
    EXPECT_LT(changed(0.0, 0.0, 1.0, 0.07), 0.5) << "the top row stays as it was";
    const double x = 0.05 + 0.31 * (bought % 3), y = 0.6 + 0.195 * (bought / 3);
    EXPECT_GT(changed(x, y, x + 0.27, y + 0.18), 1.0) << "the card shows the following level";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The promotion panel from the lobby against the reference endpoint: three slots with the PNG,
// the JPEG and the playing clip, each over its own title, then closed by its button and by
// Escape.
TEST_F(WindowApp, MoreGamesPanelShowsPictureAndVideoSlots) {
    std::string error;
    PromoServer::Options options;
    options.port = 0;
    auto server = PromoServer::Create(options, error);
    ASSERT_TRUE(server) << error;
    server->Start();
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "config");
    std::ofstream(dir.path() / "config" / "build-settings.json")
        << json{{"promotion", {{"endpoint", server->BaseUrl()}}}}.dump();
    // No desktop entry of the advertised games is found on this machine.
    setenv("XDG_DATA_HOME", (dir.path() / "apps").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir.path() / "apps").c_str(), 1);
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"ads","online":true})");
    game.Ask(R"({"cmd":"step","frames":400})");
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnMoreGame"})"))["ok"],
              true)
        << game.stderrText();
    auto creativeShown = [&](int slot) {
        json found = json::parse(game.Ask(R"({"cmd":"find","path":"Game/UI/MoreGamePanel/Panel/Slot)" +
                                          std::to_string(slot) + R"(/Ads/Creative"})"));
        return !found["objects"].empty() && found["objects"][0]["active"] == true;
    };
    for (int i = 0; i < 40 && !(creativeShown(0) && creativeShown(1) && creativeShown(2)); ++i)
        game.Ask(R"({"cmd":"step","seconds":0.25})");
    ASSERT_TRUE(creativeShown(0) && creativeShown(1) && creativeShown(2)) << game.stderrText();
    game.Ask(R"({"cmd":"step","frames":5})");

    // Each slot's creative area, in fractions of the frame, and what fills it.
    const double x0 = 0.13, x1 = 0.46;
    auto top = [](int slot) { return (430.0 + 440.0 * slot) / 1920.0; };
    auto bottom = [](int slot) { return (670.0 + 440.0 * slot) / 1920.0; };
    Frame first = Shot(game, "more-games.png");
    std::vector<std::string> kinds;
    int videoSlot = -1;
    for (int slot = 0; slot < 3; ++slot) {
        const double orange = first.Share(x0, top(slot), x1, bottom(slot), 250, 140, 40);
        const double teal = first.Share(x0, top(slot), x1, bottom(slot), 30, 170, 160);
        const double purple = first.Share(x0, top(slot), x1, bottom(slot), 120, 50, 170);
        if (orange > 0.15)
            kinds.push_back("png");
        else if (teal > 0.2)
            kinds.push_back("jpeg");
        else if (purple > 0.4) {
            kinds.push_back("video");
            videoSlot = slot;
        } else
            kinds.push_back("none");
        // The title's glyphs to the right of the creative.
        EXPECT_GT(first.Share(0.66, top(slot) - 0.02, 0.96, top(slot) + 0.04, 255, 230, 115), 0.01) << slot;
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"jpeg", "png", "video"}));
    ASSERT_GE(videoSlot, 0);

    // The clip plays: its area changes from one moment to the next while the pictures stand.
    game.Ask(R"({"cmd":"step","seconds":0.5})");
    Frame later = Shot(game, "more-games-later.png");
    auto change = [&](int slot) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(top(slot) * first.height);
             y < static_cast<int>(bottom(slot) * first.height); ++y)
            for (int x = static_cast<int>(x0 * first.width); x < static_cast<int>(x1 * first.width); ++x, ++n)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (static_cast<size_t>(y) * first.width + x) * 4 + c;
                    sum += std::abs(first.rgba[i] - later.rgba[i]);
                }
        return n ? sum / (3.0 * n) : 0.0;
    };
    ASSERT_EQ(later.rgba.size(), first.rgba.size());
    EXPECT_GT(change(videoSlot), 3.0) << "the clip moves";
    for (int slot = 0; slot < 3; ++slot) {
        if (slot != videoSlot) {
            EXPECT_LT(change(slot), 1.0) << "a picture stands still";
        }
    }

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/MoreGamePanel/Panel/BtnClose"})"))["ok"],
              true);
    game.Ask(R"({"cmd":"step","frames":2})");
    EXPECT_FALSE(Has(Screens(game), "MoreGamePanel"));
    EXPECT_TRUE(Has(Screens(game), "UiMainLobby"));
    FakeKeyboard keyboard;
    if (keyboard.usable()) {
        game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnMoreGame"})");
        game.Ask(R"({"cmd":"step","frames":2})");
        ASSERT_TRUE(Has(Screens(game), "MoreGamePanel"));
        keyboard.Tap(XK_Escape);
        for (int i = 0; i < 100 && Has(Screens(game), "MoreGamePanel"); ++i)
            game.Ask(R"({"cmd":"step","frames":1})");
        EXPECT_FALSE(Has(Screens(game), "MoreGamePanel"));
    }
    EXPECT_EQ(server->listRequests, 1);
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
