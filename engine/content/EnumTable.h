#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumEntry {
    std::string name;
    std::int64_t value;
};

// Names of an enumeration's members, so content can say "Bonus" instead of 0.
class EnumTable {
public:
    EnumTable() = default;
    EnumTable(std::initializer_list<EnumEntry> entries) : entries_(entries) {}
    explicit EnumTable(std::vector<EnumEntry> entries) : entries_(std::move(entries)) {}

    bool empty() const { return entries_.empty(); }
    const std::vector<EnumEntry>& entries() const { return entries_; }

    const std::string* NameOf(std::int64_t value) const {
        for (auto& e : entries_)
            if (e.value == value)
                return &e.name;
        return nullptr;
    }
    bool ValueOf(std::string_view name, std::int64_t& value) const {
        for (auto& e : entries_)
            if (e.name == name) {
                value = e.value;
                return true;
            }
        return false;
    }
    // "Bonus, Tutorial, NormalLevel"
    std::string ListNames() const {
        std::string out;
        for (auto& e : entries_)
            out += (out.empty() ? "" : ", ") + e.name;
        return out;
    }

private:
    std::vector<EnumEntry> entries_;
};

// The other way to name an enumeration: specialise EnumNames for it, e.g.
//   template <> struct engine::EnumNames<LevelType> {
//       static constexpr engine::EnumName<LevelType> entries[] = {{"Bonus", LevelType::Bonus}, ...};
//   };
// Every field, vector and map key of that enumeration then reads and writes names.
template <class E> struct EnumName {
    const char* name;
    E value;
};
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The table of a named enumeration (empty for one without names: numbers only).
template <class E> const EnumTable& EnumTableOf() {
    static_assert(std::is_enum_v<E>);
    // Built once from constant data and never changed.
    static const EnumTable table = [] {
        std::vector<EnumEntry> entries;
        if constexpr (NamedEnum<E>) {
            for (const auto& e : EnumNames<E>::entries)
                entries.push_back(
                    {e.name, static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(e.value))});
        }
        return EnumTable(std::move(entries));
    }();
    return table;
}

} // namespace engine
