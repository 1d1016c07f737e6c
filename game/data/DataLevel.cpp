/*
 * Converts a level record to JSON and back, and to a readable line of text. Reading is lenient:
 * each field is taken on its own, and one that is missing or unusable keeps its default, while
 * text that is not a JSON object gives no record. The key strings in ToJson and FromJson must
 * match, or a field silently falls back to its default.
 */
#include "game/data/DataLevel.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

std::string BoolJson(bool value) {
    return value ? "true" : "false";
}
// Capitalised form for ToString only; JSON accepts just the lowercase words.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

void ReadInt(const nlohmann::json& object, const char* key, int32_t& field) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and a
    // huge one would wrap when read as int64_t. 3000000000 exceeds 2147483647, so the field stays
    // unchanged; so it does for a fraction such as 2.5.
    if (it->is_number_unsigned()) {
        auto value = it->get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            field = static_cast<int32_t>(value);
        }
    } else if (it->is_number_integer()) {
        auto value = it->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            field = static_cast<int32_t>(value);
        }
    }
}

void ReadBool(const nlohmann::json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) {
        field = it->get<bool>();
    }
}

} // namespace

std::string DataLevel::ToJson() const {
    // Only numbers and booleans are written, so nothing needs escaping.
    return "{\"level\":" + std::to_string(level) +
           ",\"levelType\":" + std::to_string(static_cast<int32_t>(levelType)) +
           ",\"levelCountToBonus\":" + std::to_string(levelCountToBonus) +
           ",\"bonusStepInterstitialIndex\":" + std::to_string(bonusStepInterstitialIndex) +
           ",\"bonusLevelIndex\":" + std::to_string(bonusLevelIndex) +
           ",\"displayLevel\":" + std::to_string(displayLevel) +
           ",\"isKeyCollected\":" + BoolJson(isKeyCollected) + "}";
}

std::optional<DataLevel> DataLevel::FromJson(std::string_view text) noexcept {
    try {
        const auto object =
            nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        // With exceptions off, a syntax error yields a discarded value, which is not an object and
        // so ends here too.
        if (!object.is_object()) {
            return std::nullopt;
        }
        DataLevel record;
        ReadInt(object, "level", record.level);
        // A stored type the game cannot load would stop level selection; fall back instead.
        int32_t type = static_cast<int32_t>(record.levelType);
        ReadInt(object, "levelType", type);
        // The range test relies on Bonus being the lowest and NormalLevel the highest value of the
        // enumeration. A type added outside them would be dropped on reading.
        if (type >= static_cast<int32_t>(::LevelType::Bonus) &&
            type <= static_cast<int32_t>(::LevelType::NormalLevel)) {
            record.levelType = static_cast<::LevelType>(type);
        }
        ReadInt(object, "levelCountToBonus", record.levelCountToBonus);
        ReadInt(object, "bonusStepInterstitialIndex", record.bonusStepInterstitialIndex);
        ReadInt(object, "bonusLevelIndex", record.bonusLevelIndex);
        ReadInt(object, "displayLevel", record.displayLevel);
        ReadBool(object, "isKeyCollected", record.isKeyCollected);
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
