/*
 * Keeps the wallet's balances by reading, adding and writing back through the data manager.
 * Without a manager, balances read as 0 and additions are dropped.
 */
#include "game/data/Profile.h"

#include "game/data/PlayerDataManager.h"

namespace {
// Plain 32-bit wrap-around, as the wallet's arithmetic is unbounded by design.
int WrapAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the sum is done unsigned: 2147483647 plus 1 becomes
    // -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
} // namespace

int Profile::GetGold() const {
    return data_ ? data_->GetGold() : 0;
}

void Profile::AddGold(int goldBonus, std::string_view) {
    if (!data_)
        return;
    // Saved before the event so that listeners read the new balance.
    data_->SetGold(WrapAdd(data_->GetGold(), goldBonus));
    if (!data_->actionUITop.empty())
        data_->actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() const {
    return data_ ? data_->GetKey() : 0;
}

void Profile::AddKey(int amount, std::string_view) {
    if (!data_)
        return;
    data_->SetKey(WrapAdd(data_->GetKey(), amount));
    // Adding 3 keys, or taking one away with -1, changes the balance silently.
    if (amount == 1 && !data_->actionUITop.empty())
        data_->actionUITop.Invoke(TypeItem::Key);
}
