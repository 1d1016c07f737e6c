/*
 * Holds the one process-wide manager, constructed on the first call to Instance.
 */
#include "services/ads/AdManager.h"

namespace VantorTeam::Sdk::Services::Ads {

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

} // namespace VantorTeam::Sdk::Services::Ads
