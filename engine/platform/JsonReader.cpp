/*
 * Parses JSON text into an object and reads typed members out of it without letting a bad record
 * disturb the caller's values. ParseObject builds a local value and hands it over only once it is
 * known to be an object. The ReadField overloads look the member up through FindMember, check its
 * JSON type and range, and write to the output last. A false result therefore means the output
 * still has its earlier value.
 */
#include "engine/platform/JsonReader.h"

#include <cmath>
#include <exception>

namespace engine {

namespace {

constexpr int kMaxDepth = 256;

// Not derived from std::exception, so the depth limit gets its own handler and message.
struct TooDeep {};

template <class T> bool ReadInteger(const nlohmann::json* member, T& out) {
    if (member == nullptr) {
        return false;
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed.
    // is_number_integer is true for both, so unsigned must be tested first, or values above the
    // int64 maximum would be read through the wrong type. For an int, 3000000000 fails the range
    // test; 3.0 is a floating-point number and matches neither branch.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (!std::in_range<T>(value)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    if (member->is_number_integer()) {
        const auto value = member->get<std::int64_t>();
        if (!std::in_range<T>(value)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    return false;
}

} // namespace

bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) {
            *error = std::move(message);
        }
        return false;
    };
    // Deep nesting would recurse in later dumps and copies; no record comes close to this.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t,
                                                            nlohmann::json&) {
        if (depth > kMaxDepth) {
            // Throwing stops the parse at once, before the deeper levels are built.
            throw TooDeep{};
        }
        return true;
    };
    try {
        // The last two arguments turn on parse exceptions, which the handlers below turn into
        // messages, and refuse comments.
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), limitDepth, true, false);
        if (!parsed.is_object()) {
            return fail(std::string("expected a JSON object, found ") + parsed.type_name());
        }
        out = std::move(parsed);
        return true;
    } catch (const TooDeep&) {
        return fail("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unreadable JSON");
    }
}

const nlohmann::json* FindMember(const nlohmann::json& obj, std::string_view name) {
    if (!obj.is_object()) {
        return nullptr;
    }
    // Using find keeps the object unchanged; a missing name is not inserted.
    const auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

bool ReadField(const nlohmann::json& obj, std::string_view name, int& out) {
    return ReadInteger(FindMember(obj, name), out);
}

bool ReadField(const nlohmann::json& obj, std::string_view name, std::int64_t& out) {
    return ReadInteger(FindMember(obj, name), out);
}

bool ReadField(const nlohmann::json& obj, std::string_view name, double& out) {
    const nlohmann::json* member = FindMember(obj, name);
    // Integers are accepted too, but those beyond 2^53 may be rounded: 9007199254740993 reads as
    // 9007199254740992.
    if (member == nullptr || !member->is_number()) {
        return false;
    }
    out = member->get<double>();
    return true;
}

bool ReadField(const nlohmann::json& obj, std::string_view name, float& out) {
    double value = 0.0;
    if (!ReadField(obj, name, value)) {
        return false;
    }
    // The gap between the largest floats is 2^104, so values less than 2^103 above the maximum
    // round back to it; kMax / 2^25 is just under that. 3.4028235e38 lies slightly above kMax and
    // is accepted, 3.5e38 is refused.
    constexpr double kMax = std::numeric_limits<float>::max();
    // Just above the largest float still rounds to it; anything further does not fit.
    constexpr double kRoundsToMax = kMax + kMax / (1 << 25);
    if (std::fabs(value) > kMax) {
        if (std::fabs(value) >= kRoundsToMax) {
            return false;
        }
        // Clamping keeps the cast below within float's range.
        value = std::copysign(kMax, value);
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadField(const nlohmann::json& obj, std::string_view name, bool& out) {
    const nlohmann::json* member = FindMember(obj, name);
    // Only true and false count; the numbers 0 and 1 are refused.
    if (member == nullptr || !member->is_boolean()) {
        return false;
    }
    out = member->get<bool>();
    return true;
}

bool ReadField(const nlohmann::json& obj, std::string_view name, std::string& out) {
    const nlohmann::json* member = FindMember(obj, name);
    if (member == nullptr || !member->is_string()) {
        return false;
    }
    out = member->get<std::string>();
    return true;
}

} // namespace engine
