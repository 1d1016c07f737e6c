/*
 * Keeps one service for each supported type in a shared instance. RegisterService fills a slot and
 * UnregisterService empties it; null and the types without a slot are ignored.
 */
#include "services/manager/SdkManager.h"

namespace VantorTeam::Sdk::Services::Manager {

using Interfaces::IService;
using Interfaces::ServiceType;

namespace {
// A filled slot is left as it is, so a second service does not replace the first. A service of the
// wrong class makes the cast give null, and the slot stays free.
template <class Slot> void Fill(Slot*& slot, IService* service) {
    if (!slot)
        slot = dynamic_cast<Slot*>(service);
}
template <class Slot> void Empty(Slot*& slot, IService* service) {
    // Both sides are compared as IService pointers, so a service that never got the slot cannot
    // clear another's.
    if (slot && static_cast<IService*>(slot) == service)
        slot = nullptr;
}
} // namespace

SdkManager& SdkManager::Instance() {
    static SdkManager instance;
    return instance;
}

void SdkManager::RegisterService(ServiceType type, IService* service) {
    if (!service)
        return;
    switch (type) {
    case ServiceType::ADVERTISEMENT:
        Fill(AdsManager, service);
        break;
    case ServiceType::BUBBLE_ADVERTISEMENT:
        Fill(BubbleAdManager, service);
        break;
    case ServiceType::MORE_GAME:
        Fill(MoreGamesManager, service);
        break;
    default:
        break;
    }
}

void SdkManager::UnregisterService(ServiceType type, IService* service) {
    if (!service)
        return;
    switch (type) {
    case ServiceType::ADVERTISEMENT:
        Empty(AdsManager, service);
        break;
    case ServiceType::BUBBLE_ADVERTISEMENT:
        Empty(BubbleAdManager, service);
        break;
    case ServiceType::MORE_GAME:
        Empty(MoreGamesManager, service);
        break;
    default:
        break;
    }
}

} // namespace VantorTeam::Sdk::Services::Manager
