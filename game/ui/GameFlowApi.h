#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

class HouseSystem;
class PlayerDataManager;
class PlayerController;
class Profile;
class UiController;
struct DataLevel;

// What the screens ask of the game manager. Screens build below the game flow, so the game
// manager publishes itself here; a destroyed game manager reads as none.
class GameFlowApi {
public:
    static GameFlowApi* Current() { return owner_ ? flow_ : nullptr; }
    // The player's data through the running game manager, or none.
    static ::PlayerDataManager* CurrentData() {
        GameFlowApi* flow = Current();
        return flow ? flow->PlayerDataManager() : nullptr;
    }

    virtual bool IsLevelManagerLoaded() const = 0;
    virtual void StartCurrentLevel() = 0;
    // The in-game replay: the running level starts over from its lobby.
    virtual void ReplayLevel() = 0;
    virtual ::PlayerDataManager* PlayerDataManager() const = 0;
    virtual ::HouseSystem* House() const = 0;
    virtual ::Profile& Profile() = 0;
    virtual ::UiController* UiController() const = 0;
    virtual ::PlayerController* PlayerController() const = 0;
    virtual ::DataLevel& DataLevel() = 0;
    virtual void LoadLevel() = 0;
    virtual void Revive() = 0;
    virtual void SetReplay(bool replay) = 0;
    virtual void ShowInterAdsEndGame(const std::string& placement) = 0;
    virtual void ResumeInterInGame() = 0;
    // The slow-motion controller's object goes inactive, which puts the time scale back to 1.
    virtual void HideSlowMotion() = 0;
    // The lobby state is running (between levels).
    virtual bool InLobby() const = 0;
    // Time stands still (the settings screen) and runs again at normal speed (and the joystick
    // comes back in play).
    virtual void Pause() = 0;
    virtual void Resume() = 0;

protected:
    GameFlowApi() = default;
    ~GameFlowApi() = default;
    GameFlowApi(const GameFlowApi&) = delete;
    GameFlowApi& operator=(const GameFlowApi&) = delete;

    static void Publish(engine::Object* owner, GameFlowApi* flow) {
        owner_ = owner;
        flow_ = flow;
    }
    static void Withdraw(const GameFlowApi* flow) {
        if (flow_ == flow) {
            owner_.reset();
            flow_ = nullptr;
        }
    }

private:
    inline static engine::Ref<engine::Object> owner_;
    inline static GameFlowApi* flow_ = nullptr;
};
