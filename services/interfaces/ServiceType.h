#pragma once

namespace VantorTeam::Sdk::Services::Interfaces {

enum class ServiceType {
    SDK_MANAGER = 0,
    ADVERTISEMENT = 1,
    BUBBLE_ADVERTISEMENT = 2,
    MORE_GAME = 3,
    AUTHENTICATION = 4,
    LEADERBOARD = 5,
    PAYMENT = 6,
    REMOTE_DATA = 7,
    PLAYER_DATA = 8,
    TRACKING = 9,
    LOCATION = 10,
};

// Anything that can sit in the service registry.
class IService {
public:
    virtual ~IService() = default;
};

} // namespace VantorTeam::Sdk::Services::Interfaces
