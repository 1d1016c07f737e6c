/*
 * Plays levels frame by frame and keeps score from the outside, by comparing the game's state
 * before and after each tick. BeforeTick first lets Tally read what the last tick did, then checks
 * the time limits, then lets the screen handler act, and the combat hand only when no screen
 * covers play. A level lives in current_ from its first in-game frame until Close moves it to
 * played_ and restarts waitingSince_, from which both time limits count. Finish sums up played_.
 */
#include "app/bot/AutoplayBot.h"

#include <cstdio>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/flow/states/GameState.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/UiMainLobby.h"
#include "services/ads/local/LocalAdNetwork.h"

namespace {

// After the last level the bot leaves its screens behind for at most this long.
constexpr double kFinishSeconds = 60.0;
// A monster's health in the tally when it has left the level.
constexpr float kGone = -1.0f;

// REVIVE counts as play because the level is still open there: shots are tallied and a result can
// be withdrawn.
bool InPlay(int state) {
    return state == static_cast<int>(GameState::IN_GAME) || state == static_cast<int>(GameState::REVIVE);
}

// Dead or missing monsters keep their slot as kGone, because TookHealth matches two tallies by
// index.
std::vector<float> HealthOf(const LevelManager* level) {
    std::vector<float> out;
    if (level)
        for (const auto& e : level->EnenmyInLevelList)
            out.push_back(e && !e->IsDieState ? e->HeathPoint : kGone);
    return out;
}

// Some monster lost health since `before` (or left the level).
bool TookHealth(const std::vector<float>& before, const std::vector<float>& now) {
    // Monsters already gone in the baseline are skipped, so an old death is not taken for a new
    // hit.
    for (std::size_t i = 0; i < before.size() && i < now.size(); ++i)
        if (before[i] > 0 && (now[i] == kGone || now[i] < before[i]))
            return true;
    return false;
}

} // namespace

// The runtime must already have its event system, which is dereferenced here.
AutoplayBot::AutoplayBot(GameRuntime& runtime, int levels, std::ostream& out)
    : runtime_(runtime), levels_(levels), out_(out), combat_(*runtime.events()), screens_(runtime) {
    // The bot plays online with adverts filled, as most players meet the game; the local network
    // draws from the run's seed, so its adverts replay too.
    if (auto* network = runtime.adNetwork())
        network->tuning().fillRate = 1.0;
}

double AutoplayBot::Now() const {
    return runtime_.engine()->clock().realtimeSinceStartup();
}

bool AutoplayBot::BeforeTick() {
    GameManager* gm = GameManager::Instance();
    const double now = Now();
    // Without a manager there is nothing to cut or reload, so the run waits up to 300 s and then
    // ends.
    if (!gm)
        return now - waitingSince_ < kCutSeconds;
    // Comes before the limits, so a level that ended in the last tick is closed with its result
    // instead of being cut.
    Tally(*gm);
    const int state = gm->GameStateController().CurrentStateId();
    if (finishingSince_ >= 0) {
        UiController* ui = gm->UiController();
        const bool lobby = state == static_cast<int>(GameState::LOBBY) && !gm->IsLevelLoading() && ui &&
                           ui->UiMainLobby && ui->UiMainLobby->gameObject().activeInHierarchy();
        if (lobby || now - finishingSince_ > kFinishSeconds)
            return false;
    } else if (now - waitingSince_ > (current_ ? kCutSeconds : kStuckSeconds)) {
        // The wait runs from the last level's end: if that was at 100 s, the bot counts as stuck
        // after 190 s with no level begun, while a level in play is cut after 400 s.
        Cut(*gm);
        return true;
    }

    const bool covered = screens_.Frame(*gm);
    switch (screens_.pressed()) {
    // Tally records a loss only on reaching the lobby, so a retry has to close the level here.
    case BotScreens::Press::Retry:
        Close("Lose");
        break;
    case BotScreens::Press::Revive:
        if (current_)
            current_->revived = true;
        break;
    default:
        break;
    }
    PlayerController* player = gm->PlayerController();
    LevelManager* level = gm->CurrentLevelManager();
    const bool decided = level && level->Result != LevelResult::NotDecided;
    // In all other cases Stand lets go of a finger still held, unless the lift would fire at
    // something other than a monster.
    if (!covered && InPlay(state) && player && level && !decided && finishingSince_ < 0)
        combat_.Frame(*player, *level);
    else
        combat_.Stand(player);
    return true;
}

void AutoplayBot::Tally(GameManager& gm) {
    const double now = Now();
    const int state = gm.GameStateController().CurrentStateId();
    LevelManager* level = gm.CurrentLevelManager();
    // Once the last level is in, a further one that starts while its screens are being left is not
    // counted.
    if (!current_ && state == static_cast<int>(GameState::IN_GAME) && level && finishingSince_ < 0) {
        current_ = LevelPlay{};
        current_->level = gm.DataLevel().displayLevel;
        startedAt_ = now;
        decidedAt_ = -1;
        shotPending_ = false;
    }
    PlayerController* player = gm.PlayerController();
    const bool scoped = player && player->CanShoot;
    const std::vector<float> health = HealthOf(level);
    if (current_) {
        // The scope was up and is gone with the gun reloading: that frame fired.
        if (wasScoped_ && !scoped && InPlay(state) && player && !player->IsInteractive) {
            ++current_->shots;
            shotPending_ = true;
            // health_ still holds the previous call's values, so damage dealt in the very tick
            // that fired counts: 100 before and 60 now is a hit.
            shotBaseline_ = health_;
        }
        // A shot scores one hit at most, however many monsters it hurts, and stays pending over
        // later frames in case the damage comes late.
        if (shotPending_ && TookHealth(shotBaseline_, health)) {
            ++current_->hits;
            shotPending_ = false;
        }
        const bool decided = level && level->Result != LevelResult::NotDecided;
        // Only the first decided frame is kept, so time spent on the result screens stays out of
        // the level's seconds.
        if (decided && decidedAt_ < 0)
            decidedAt_ = now;
        if (!decided && InPlay(state))
            decidedAt_ = -1; // revived: the level goes on
        if (state == static_cast<int>(GameState::END_GAME) && level && level->Result == LevelResult::Win)
            Close("Win");
        else if (state == static_cast<int>(GameState::LOBBY))
            Close(decidedAt_ >= 0 && level && level->Result == LevelResult::Win ? "Win" : "Lose");
    }
    // Both are stored last, since the checks above need the previous frame's values.
    wasScoped_ = scoped;
    health_ = health;
}

void AutoplayBot::Close(const std::string& result) {
    if (!current_)
        return;
    const double now = Now();
    LevelPlay play = *current_;
    current_.reset();
    play.result = result;
    // Started at 100 s, decided at 130 s and closed at 138 s gives 30 s; a level never decided
    // runs up to now.
    play.seconds = (decidedAt_ >= 0 ? decidedAt_ : now) - startedAt_;
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s in %.2f s, %d shots, %d hits", play.level,
                  play.result.c_str(), play.seconds, play.shots, play.hits);
    out_ << line << (play.revived ? " (revived)" : "") << (play.note.empty() ? "" : " (" + play.note + ")")
         << '\n';
    out_.flush();
    played_.push_back(play);
    waitingSince_ = now;
    // Cut levels count toward the total too, so a run that keeps getting stuck still ends.
    if (static_cast<int>(played_.size()) >= levels_)
        finishingSince_ = now;
}

void AutoplayBot::Cut(GameManager& gm) {
    // Where it stuck, for the line: the game state and the screens up.
    std::string where = current_ ? "in play" : "before play";
    where += ", state " + std::to_string(gm.GameStateController().CurrentStateId()) + ", screens:";
    if (UiController* ui = gm.UiController())
        for (const std::string& name : ui->ShownScreenNames())
            where += " " + name;
    // A stall before play gets an entry of its own, timed from the start of the wait.
    if (!current_) {
        current_ = LevelPlay{};
        current_->level = gm.DataLevel().displayLevel;
        startedAt_ = waitingSince_;
        decidedAt_ = -1;
    }
    // Must be set before Close, which copies current_ and clears it.
    current_->note = where;
    Close("cut");
    // The way on from a level that never ends: release the finger, undo any pause and load
    // the level the saved progress names, as the game does after a level.
    combat_.Stand(nullptr);
    gm.Resume();
    gm.LoadLevel();
    waitingSince_ = Now();
}

void AutoplayBot::Finish() {
    int won = 0, lost = 0, cut = 0, shots = 0, hits = 0;
    double seconds = 0;
    for (const LevelPlay& p : played_) {
        won += p.result == "Win";
        lost += p.result == "Lose";
        cut += p.result == "cut";
        shots += p.shots;
        hits += p.hits;
        seconds += p.seconds;
    }
    // Cut levels stay in the divisor: 7 wins, 2 losses and 1 cut give 70.0 %.
    const double rate = played_.empty() ? 0.0 : 100.0 * won / static_cast<double>(played_.size());
    char line[200];
    std::snprintf(line, sizeof line,
                  "summary: %zu levels, %d won, %d lost, %d cut, win rate %.1f %%, %d shots, %d hits, %.2f s",
                  played_.size(), won, lost, cut, rate, shots, hits, seconds);
    out_ << line << '\n';
    out_.flush();
}
