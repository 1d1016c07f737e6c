#pragma once

#include <string>

#include "engine/core/Ref.h"

class GameManager;
class GameRuntime;
class LoadingStartManager;
class UICanvas;
namespace engine {
class Button;
}

// The bot's taps outside play: the lobby's play button, the win and lose screens, the in-game
// and end-game reward popups, the lent destroy gun's offer, the lobby's coin offers, message boxes and
// adverts (closed once they let themselves be). Buttons are tapped through the event system at their centre,
// the path the automation "click" takes, so a button under something else is not pressed. A popup the bot has
// no rule for is left with the back key.
class BotScreens {
public:
    enum class Press { None, Play, Collect, VideoCollect, Retry, Revive };

    explicit BotScreens(GameRuntime& runtime) : runtime_(runtime) {}

    // Looks at what is on screen and taps when something asks for it. True while something
    // other than play has the screen (combat holds off then).
    bool Frame(GameManager& gm);
    // What the last Frame pressed, for the level tally.
    Press pressed() const { return pressed_; }

private:
    bool Tap(engine::Button* button);
    bool TapPath(const std::string& path);
    void Back();
    bool Splash();
    void EndScreens(GameManager& gm);
    // A popup offering something for a video or for nothing: the video now and then.
    void VideoOrFree(UICanvas& popup, engine::Button* video, engine::Button* free);

    GameRuntime& runtime_;
    engine::Ref<LoadingStartManager> splash_;
    bool splashLooked_ = false;
    Press pressed_ = Press::None;
    int cooldown_ = 0;
    // The screen the current decision was made for, so each showing is decided once.
    engine::Ref<UICanvas> deciding_;
    bool choseVideo_ = false;
    bool collect_ = false; // the in-game reward's coins are taken
    bool triedVideo_ = false;
    bool revived_ = false; // this level was revived once already
    int shownFrames_ = 0;
    int blockedFrames_ = 0;
};
