/*
 * Checks how the service registry fills and empties its slots. A slot accepts only an object of
 * the fitting type, keeps its first holder against later ones, and is freed when that same object
 * is unregistered under the same service type.
 */
#include <gtest/gtest.h>

#include "services/ads/AdManager.h"
#include "services/manager/SdkManager.h"

namespace {

using VantorTeam::Sdk::Services::Ads::AdManager;
using VantorTeam::Sdk::Services::Interfaces::IService;
using VantorTeam::Sdk::Services::Interfaces::ServiceType;
using VantorTeam::Sdk::Services::Manager::SdkManager;

struct NotAnAdService : IService {};

TEST(SdkManager, AFilledSlotIsKeptUntilItsOwnServiceLeaves) {
    SdkManager registry;
    AdManager first, second;
    NotAnAdService other;

    registry.RegisterService(ServiceType::ADVERTISEMENT, nullptr);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &other);
    EXPECT_EQ(registry.AdsManager, nullptr) << "an object that is no ad manager is not taken";

    registry.RegisterService(ServiceType::ADVERTISEMENT, &first);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &second);
    EXPECT_EQ(registry.AdsManager, &first);

    registry.UnregisterService(ServiceType::ADVERTISEMENT, &second);
    // The pointer is the holder, but the service type names another slot, so the ad slot must stay
    // filled.
    registry.UnregisterService(ServiceType::PAYMENT, &first);
    EXPECT_EQ(registry.AdsManager, &first);
    registry.UnregisterService(ServiceType::ADVERTISEMENT, &first);
    EXPECT_EQ(registry.AdsManager, nullptr);

    registry.RegisterService(ServiceType::MORE_GAME, &first);
    EXPECT_EQ(registry.MoreGamesManager, nullptr);
}

TEST(SdkManager, TheGamesAdManagerIsTheAdvertisementService) {
    AdManager& game = AdManager::Instance();
    // A second ad manager built after the game's own must not displace it from the shared
    // registry.
    AdManager later;
    EXPECT_EQ(SdkManager::Instance().AdsManager, &game);
}

} // namespace
