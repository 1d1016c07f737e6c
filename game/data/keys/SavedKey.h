#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "game/data/TypeEquipment.h"

// Declarations of the values the game keeps between runs. Each key's name, type and default is
// written once, in the header of its area; the data manager's reads and writes take these
// constants. Names and defaults are part of every saved file: never change one.
namespace keys {

// Flags are stored as ints; each key keeps the reading it has always had.
enum class FlagRead {
    IsOne,     // only 1 counts as set
    AboveZero, // any positive value
    NotZero,   // anything but 0
};

// How the stored key is spelled from the declared name.
enum class KeyShape {
    Single,       // the name alone
    PerKind,      // name + shop kind ("DataEquipSkinWEAPON")
    PerKindAndId, // name + shop kind + item id ("DataTypeSkinBULLET7")
    PerId,        // name + id ("ItemRoom3")
    PerText,      // name + a text the owner gives (an ad format, a package id)
};

// A stored number outside [min, max] reads as the nearest end, so a damaged or edited save
// cannot push the game's arithmetic out of range.
template <KeyShape S = KeyShape::Single> struct IntKey {
    static constexpr KeyShape shape = S;
    std::string_view name;
    int def;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};

template <KeyShape S = KeyShape::Single> struct FloatKey {
    static constexpr KeyShape shape = S;
    std::string_view name;
    float def;
};

// A null default means the reader supplies its own fallback (the current time, a remote default).
template <KeyShape S = KeyShape::Single> struct TextKey {
    static constexpr KeyShape shape = S;
    std::string_view name;
    const char* def;
};

template <KeyShape S = KeyShape::Single> struct FlagKey {
    static constexpr KeyShape shape = S;
    std::string_view name;
    int def; // as stored
    FlagRead read;
};

constexpr bool ReadFlag(FlagRead read, int stored) {
    switch (read) {
    case FlagRead::IsOne:
        return stored == 1;
    case FlagRead::AboveZero:
        return stored > 0;
    case FlagRead::NotZero:
        return stored != 0;
    }
    return false;
}

constexpr int StoreFlag(bool value) {
    return value ? 1 : 0;
}

// The stored key of a family member: Spelling<shape>::Of(name, ...) takes exactly the
// arguments that shape needs.
template <KeyShape S> struct Spelling;
template <> struct Spelling<KeyShape::PerKind> {
    static std::string Of(std::string_view name, TypeEquipment kind) {
        std::string key(name);
        key += TypeEquipmentName(kind);
        return key;
    }
};
template <> struct Spelling<KeyShape::PerKindAndId> {
    static std::string Of(std::string_view name, TypeEquipment kind, int id) {
        return Spelling<KeyShape::PerKind>::Of(name, kind) + std::to_string(id);
    }
};
template <> struct Spelling<KeyShape::PerId> {
    static std::string Of(std::string_view name, int id) { return std::string(name) + std::to_string(id); }
};
template <> struct Spelling<KeyShape::PerText> {
    static std::string Of(std::string_view name, std::string_view text) {
        return std::string(name) + std::string(text);
    }
};

} // namespace keys
