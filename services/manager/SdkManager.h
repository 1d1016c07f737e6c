#pragma once

#include "services/interfaces/IAdsManager.h"

namespace VantorTeam::Sdk::Services::Manager {

// Registry of the platform services by type. A filled slot is kept until that same service
// unregisters; only the advertisement slot is filled in this game.
class SdkManager {
public:
    static SdkManager& Instance();

    void RegisterService(Interfaces::ServiceType type, Interfaces::IService* service);
    void UnregisterService(Interfaces::ServiceType type, Interfaces::IService* service);

    Interfaces::IAdsManager* AdsManager = nullptr;
    Interfaces::IMoreGamesManager* MoreGamesManager = nullptr;
    Interfaces::IBubbleAdManager* BubbleAdManager = nullptr;
};

} // namespace VantorTeam::Sdk::Services::Manager
