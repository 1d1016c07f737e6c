#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Parses text that must hold one JSON object (no comments). Never throws: on failure `out` is left
// as it was and `error` says why. Nesting deeper than a record could need is refused.
bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

// The member `name` of `obj`, or nullptr when `obj` is no object or has no such member.
const nlohmann::json* FindMember(const nlohmann::json& obj, std::string_view name);

// Record reading: each ReadField stores the member into `out` and returns true, or leaves `out`
// untouched (its field initialiser stays) when the member is missing or of another type.
// Integers must be JSON integers in range; floats accept any number that fits.
bool ReadField(const nlohmann::json& obj, std::string_view name, int& out);
bool ReadField(const nlohmann::json& obj, std::string_view name, std::int64_t& out);
bool ReadField(const nlohmann::json& obj, std::string_view name, float& out);
bool ReadField(const nlohmann::json& obj, std::string_view name, double& out);
bool ReadField(const nlohmann::json& obj, std::string_view name, bool& out);
bool ReadField(const nlohmann::json& obj, std::string_view name, std::string& out);

// Enums are read from their integer. Any value of the underlying type is taken; callers that
// need a known member check it themselves.
template <class E>
requires std::is_enum_v<E>
bool ReadField(const nlohmann::json& obj, std::string_view name, E& out) {
    using U = std::underlying_type_t<E>;
    const nlohmann::json* member = FindMember(obj, name);
    if (member == nullptr) {
        return false;
    }
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (!std::in_range<U>(value)) {
            return false;
        }
        out = static_cast<E>(static_cast<U>(value));
        return true;
    }
    if (member->is_number_integer()) {
        const auto value = member->get<std::int64_t>();
        if (!std::in_range<U>(value)) {
            return false;
        }
        out = static_cast<E>(static_cast<U>(value));
        return true;
    }
    return false;
}

} // namespace engine
