#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Compact JSON for plain records, members in the order they are written:
//   JsonWriter w; w.BeginObject().Field("level", 1).Field("won", true).EndObject();
//   w.str() == R"({"level":1,"won":true})"
// Enums are written as their integer, floats widened to double in their shortest round-trip
// form with ".0" kept on integral values, NaN and infinities as null (JSON has no such numbers).
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Value(bool value);
    JsonWriter& Value(float value) { return Value(static_cast<double>(value)); }
    JsonWriter& Value(double value);
    JsonWriter& Value(std::string_view value);
    // A null pointer is written as "".
    JsonWriter& Value(const char* value) { return Value(std::string_view(value ? value : "")); }
    JsonWriter& Null();

    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonWriter& Value(T value) {
        if constexpr (std::is_signed_v<T>) {
            return Integer(static_cast<long long>(value));
        } else {
            return Unsigned(static_cast<unsigned long long>(value));
        }
    }

    template <class E>
    requires std::is_enum_v<E> JsonWriter& Value(E value) {
        return Value(static_cast<std::underlying_type_t<E>>(value));
    }

    template <class T> JsonWriter& Field(std::string_view name, const T& value) {
        Key(name);
        return Value(value);
    }

    // True when exactly one complete value was written and every call was in place.
    bool Ok() const { return !misused_ && stack_.empty() && started_; }

    const std::string& str() const { return out_; }
    void Clear();

    // The number and string forms on their own, for callers that build JSON text by hand.
    static void AppendNumber(std::string& out, double value);
    static void AppendString(std::string& out, std::string_view value);

private:
    struct Frame {
        bool object = false;
        bool empty = true;
        bool afterKey = false;
    };

    void BeforeValue();
    JsonWriter& Integer(long long value);
    JsonWriter& Unsigned(unsigned long long value);
    JsonWriter& Close(bool object, char bracket);

    std::string out_;
    std::vector<Frame> stack_;
    bool started_ = false;
    bool misused_ = false;
};

} // namespace engine
