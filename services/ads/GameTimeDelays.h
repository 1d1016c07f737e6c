#pragma once

#include <functional>
#include <vector>

namespace VantorTeam::Sdk::Services::Ads {

// Calls run after a delay of game time: they wait while the game is paused (a scaled delta of 0).
class GameTimeDelays {
public:
    void After(float seconds, std::function<void()> call) { pending_.push_back({seconds, std::move(call)}); }

    // Calls queued by a call that runs here wait for the next Advance.
    void Advance(float gameDelta) {
        if (!(gameDelta > 0))
            return;
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            it->remaining -= gameDelta;
            if (it->remaining <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : due)
            d.call();
    }
    void Clear() { pending_.clear(); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        float remaining;
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
};

} // namespace VantorTeam::Sdk::Services::Ads
