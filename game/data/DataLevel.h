#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/LevelType.h"

// The player's progression record, stored as JSON under "DataLevel". Field order is the
// JSON member order.
// Level numbers far beyond any play: a record past it is damaged, and clamping to it keeps
// every sum of level numbers inside 32 bits.
inline constexpr int32_t kLevelNumberLimit = 1'000'000;

class DataLevel {
public:
    int32_t level = 1;
    // Qualified: the accessor below reuses the enumeration's name.
    ::LevelType levelType = ::LevelType::NormalLevel;
    int32_t levelCountToBonus = -1;
    int32_t bonusStepInterstitialIndex = -1;
    int32_t bonusLevelIndex = 0;
    int32_t displayLevel = 1;
    bool isKeyCollected = false;

    int32_t Level() const { return level; }
    void SetLevel(int32_t value) { level = value; }
    ::LevelType LevelType() const { return levelType; }
    void SetLevelType(::LevelType value) { levelType = value; }
    int32_t LevelCountToBonus() const { return levelCountToBonus; }
    void SetLevelCountToBonus(int32_t value) { levelCountToBonus = value; }
    int32_t BonusStepInterstitialIndex() const { return bonusStepInterstitialIndex; }
    void SetBonusStepInterstitialIndex(int32_t value) { bonusStepInterstitialIndex = value; }
    int32_t BonusLevelIndex() const { return bonusLevelIndex; }
    void SetBonusLevelIndex(int32_t value) { bonusLevelIndex = value; }
    int32_t DisplayLevel() const { return displayLevel; }
    void SetDisplayLevel(int32_t value) { displayLevel = value; }
    bool IsKeyCollected() const { return isKeyCollected; }
    void SetIsKeyCollected(bool value) { isKeyCollected = value; }

    // Compact, members in field order, the level type as its number.
    std::string ToJson() const;
    // Null for text that is not a JSON object, or that nests deeper than any record could.
    // Members that are missing, of the wrong type, out of the 32-bit range or (for the level
    // type) not a known value keep their defaults; unknown members are ignored.
    static std::optional<DataLevel> FromJson(std::string_view text) noexcept;

    std::string ToString() const;

    // Brings every number into the range play can reach (a damaged or edited save may hold
    // anything 32 bits allow); the level type is already checked by FromJson.
    void ClampToRange();

    bool operator==(const DataLevel&) const = default;
};
