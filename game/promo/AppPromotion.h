#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CreativeType : std::int32_t { Image = 0, Gif = 1, Video = 2 };

// Where a promotion panel is shown; sent with the store link as a tracking value.
enum class TypeMoreGamePanel : std::int32_t {
    SceneMainHome = 0,
    SceneChoose = 1,
    Pause_SceneLevel = 2,
    EndGame_SceneLevel = 3,
    Reborn_SceneLevel = 4,
};

std::string_view CreativeTypeName(CreativeType type);
std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type);

// One advertised game of the promotion list.
struct PromotionConfig {
    std::int32_t Version = 0;
    std::int32_t Id = 0;
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;
    std::string Creative;
    CreativeType Type = CreativeType::Image;

    const std::string& OpenURL() const { return Url; }
};

// The promotion list as the endpoint sends it.
struct AppPromotion {
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;
    // Absent in the document and present but empty read the same: nothing to show.
    std::optional<std::vector<PromotionConfig>> App;
};

// Reads the document key by key (absent keys keep their defaults, a key of the wrong type too).
// An advertised game whose package is not a package name, or whose Version, Id or Type is not
// a number of its range, is left out and named in `skipped`: these values become file names.
// Null when the text is not a JSON object.
std::optional<AppPromotion> ParseAppPromotion(std::string_view json, std::vector<std::string>& skipped);
