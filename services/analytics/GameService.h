#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

enum class VerifyServices { Verifying = 0, Done = 1, Error = 2 };

// Brings the analytics and remote configuration services up when the game scene starts: waits
// for the dependency check, then starts remote configuration, switches collection on and sets
// the user properties. Until then every Analytics operation does nothing. One per game scene:
// the first to wake is Instance(), a later one stays idle.
class GameService : public engine::Behaviour {
public:
    static GameService* Instance();

    VerifyServices servicesReady() const { return ready_->load(); }
    bool ServicesInitialized = false;
    bool IsLoadRemoteConfigSucces = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The initialisation proper; public so a test can bring the services up at a chosen moment.
    void InitializeServices();

private:
    engine::Routine InitServices();

    // Written once by the dependency check's worker thread; read by the main loop each frame.
    std::shared_ptr<std::atomic<VerifyServices>> ready_ =
        std::make_shared<std::atomic<VerifyServices>>(VerifyServices::Verifying);
};
