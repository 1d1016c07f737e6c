/*
 * Turns the progression record into JSON and back, formats it as readable text, and limits its
 * numbers to playable ranges. Reading starts from a default record and overwrites the members it
 * can use, so a partly damaged save keeps the rest. FromJson checks only the level type's range;
 * the other numbers stay as stored until ClampToRange is called.
 */
#include "game/data/DataLevel.h"

#include <algorithm>

#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"

namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string DataLevel::ToJson() const {
    engine::JsonWriter w;
    w.BeginObject()
        .Field("level", level)
        .Field("levelType", levelType)
        .Field("levelCountToBonus", levelCountToBonus)
        .Field("bonusStepInterstitialIndex", bonusStepInterstitialIndex)
        .Field("bonusLevelIndex", bonusLevelIndex)
        .Field("displayLevel", displayLevel)
        .Field("isKeyCollected", isKeyCollected)
        .EndObject();
    return w.str();
}

std::optional<DataLevel> DataLevel::FromJson(std::string_view text) noexcept {
    try {
        nlohmann::json object;
        if (!engine::ParseObject(text, object)) {
            return std::nullopt;
        }
        DataLevel record;
        engine::ReadField(object, "level", record.level);
        // A stored type the game cannot load would stop level selection; fall back instead.
        ::LevelType type = record.levelType;
        // The value is read into a copy and stored only if it lies between Bonus and NormalLevel,
        // so an unknown number leaves the record's default in place.
        if (engine::ReadField(object, "levelType", type) && type >= ::LevelType::Bonus &&
            type <= ::LevelType::NormalLevel) {
            record.levelType = type;
        }
        engine::ReadField(object, "levelCountToBonus", record.levelCountToBonus);
        engine::ReadField(object, "bonusStepInterstitialIndex", record.bonusStepInterstitialIndex);
        engine::ReadField(object, "bonusLevelIndex", record.bonusLevelIndex);
        engine::ReadField(object, "displayLevel", record.displayLevel);
        engine::ReadField(object, "isKeyCollected", record.isKeyCollected);
        return record;
    } catch (...) {
        // Only allocation failure can get here; treat it as unreadable text.
        return std::nullopt;
    }
}

std::string DataLevel::ToString() const {
    return "level: " + std::to_string(level) + ", levelType: " + ::ToString(levelType) +
           ", levelCountToBonus: " + std::to_string(levelCountToBonus) +
           ", bonusStepInterstitialIndex: " + std::to_string(bonusStepInterstitialIndex) +
           ", bonusLevelIndex: " + std::to_string(bonusLevelIndex) +
           ", displayLevel: " + std::to_string(displayLevel) +
           ", isKeyCollected: " + BoolText(isKeyCollected);
}

// Out-of-range values move to the nearest bound: level 0 becomes 1, and 5,000,000 becomes
// 1,000,000. Two fields have -1 as their lower bound because that is their default, and a floor of
// 0 would alter a fresh record.
void DataLevel::ClampToRange() {
    level = std::clamp(level, 1, kLevelNumberLimit);
    levelCountToBonus = std::clamp(levelCountToBonus, -1, kLevelNumberLimit);
    bonusStepInterstitialIndex = std::clamp(bonusStepInterstitialIndex, -1, kLevelNumberLimit);
    bonusLevelIndex = std::clamp(bonusLevelIndex, 0, kLevelNumberLimit);
    // Counts up once per level: the limit leaves a lifetime of play below INT_MAX.
    displayLevel = std::clamp(displayLevel, 1, 1'000'000'000);
}
