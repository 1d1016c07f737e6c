/*
 * Turns the promotion list's JSON text into structs and gives the names of the enum values used in
 * store links. ParseAppPromotion reads the list's own members first, then passes each element of
 * "App" to ReadConfig, which returns either a usable entry or a reason. One bad entry does not
 * spoil the rest: its reason goes to the caller's list and the loop carries on.
 */
#include "game/promo/AppPromotion.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/DesktopEntries.h"

namespace {

using nlohmann::json;

// A missing key or a value that is not a string leaves `out` as it was.
void Text(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string())
        out = it->get<std::string>();
}

// True when the key is absent (default kept) or an integer within [lo, hi].
template <class T> bool Integer(const json& obj, const char* key, T& out, std::int64_t lo, std::int64_t hi) {
    auto it = obj.find(key);
    if (it == obj.end())
        return true;
    if (!it->is_number_integer())
        return false;
    // The parser stores whole numbers without a minus sign as unsigned, so they are compared with
    // hi as unsigned; 3000000000 for a 32-bit field is refused here instead of wrapping. lo needs
    // no test in this branch, because no caller passes one above 0. A value such as 1.0 is a float
    // and has already been refused.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            return false;
        out = static_cast<T>(u);
        return true;
    }
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi)
        return false;
    out = static_cast<T>(v);
    return true;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// The members a game's listing and the whole list share.
template <class Listing> void ReadListing(const json& e, Listing& out) {
    Text(e, "PackageName", out.PackageName);
    Text(e, "Name", out.Name);
    Text(e, "Description", out.Description);
    Text(e, "Icon", out.Icon);
    Text(e, "Bonus", out.Bonus);
    Text(e, "Url", out.Url);
    // The result is ignored on purpose of the flow: a bad Platform keeps its default and does not
    // reject the entry.
    Integer(e, "Platform", out.Platform, kInt64Min, kInt64Max);
}

// Null with `why` set when the entry cannot be used.
std::optional<PromotionConfig> ReadConfig(const json& e, std::string& why) {
    if (!e.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    PromotionConfig c;
    ReadListing(e, c);
    Text(e, "Creative", c.Creative);
    std::int32_t type = 0;
    if (!engine::IsPackageName(c.PackageName))
        why = "package name '" + c.PackageName.substr(0, 64) + "' is not of the form com.maker.game";
    else if (!Integer(e, "Version", c.Version, 0, kInt32Max))
        why = "Version is not a whole number from 0";
    else if (!Integer(e, "Id", c.Id, kInt32Min, kInt32Max))
        why = "Id is not a 32-bit whole number";
    else if (!Integer(e, "Type", type, 0, 2))
        why = "Type is not 0, 1 or 2";
    // An empty `why` is the sign of success, so the caller has to pass in an empty string.
    if (!why.empty())
        return std::nullopt;
    // The 0 to 2 range check above ensures that this cast gives one of the named types.
    c.Type = static_cast<CreativeType>(type);
    return c;
}

} // namespace

std::string_view CreativeTypeName(CreativeType type) {
    switch (type) {
    case CreativeType::Image:
        return "Image";
    case CreativeType::Gif:
        return "Gif";
    case CreativeType::Video:
        return "Video";
    }
    // Reached only by a value outside the enum, which gets the name of the default type.
    return "Image";
}

std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type) {
    switch (type) {
    case TypeMoreGamePanel::SceneMainHome:
        return "SceneMainHome";
    case TypeMoreGamePanel::SceneChoose:
        return "SceneChoose";
    case TypeMoreGamePanel::Pause_SceneLevel:
        return "Pause_SceneLevel";
    case TypeMoreGamePanel::EndGame_SceneLevel:
        return "EndGame_SceneLevel";
    case TypeMoreGamePanel::Reborn_SceneLevel:
        return "Reborn_SceneLevel";
    }
    return "SceneMainHome";
}

std::optional<AppPromotion> ParseAppPromotion(std::string_view text, std::vector<std::string>& skipped) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    AppPromotion p;
    ReadListing(doc, p);
    auto app = doc.find("App");
    if (app == doc.end() || !app->is_array())
        return p;
    p.App.emplace();
    for (std::size_t i = 0; i < app->size(); ++i) {
        // Fresh for each element, so one entry's reason cannot reject the next.
        std::string why;
        if (auto c = ReadConfig((*app)[i], why))
            p.App->push_back(std::move(*c));
        else
            skipped.push_back("App[" + std::to_string(i) + "]: " + why);
    }
    return p;
}
