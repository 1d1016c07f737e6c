#pragma once

#include <string_view>

class PlayerDataManager;

// The wallet. Balances live in the preference store; the top bar hears of changes through
// the data manager's actionUITop.
class Profile {
public:
    explicit Profile(PlayerDataManager* data) : data_(data) {}

    int GetGold() const;
    // Any amount, signed; always notifies with Coin.
    void AddGold(int goldBonus, std::string_view _analytic);
    int GetKey() const;
    // Notifies only for exactly one key.
    void AddKey(int amount, std::string_view _analytic);

private:
    PlayerDataManager* data_;
};
