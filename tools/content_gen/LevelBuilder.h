#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one level scene is: its name, theme and the level manager's editor values.
struct LevelRecipe {
    std::string name;  // scene file stem: "Level07"
    std::string topic; // SkyboxTopic name: CrowdCity, Beach or Bonus
    bool bonus = false;
    bool warning = false; // the level introduces the monster kind `icon`
    std::string icon = "Fuzzo";
    int enemies = 0;
    // Hand-placed monsters by class, in placement order (`enemies` of them); empty for levels
    // that are generated when they load.
    std::vector<std::string> monsters;
    // Whether one of the placed hostages is stranded on a roof.
    bool hostageOnRoof = false;
    int hostages = 0;
    int deathLimit = 0;
    int damage = 30;
    int buildingsMin = 17; // static brick buildings the scene gets (normal levels)
    uint64_t seed = 1;
};

// Builds a level scene from primitives: ground, brick buildings, props, the spawn layout of
// its theme, the inactive Halloween dressing and the LevelManager that refers to them. The
// same recipe always gives the same bytes.
class LevelBuilder {
public:
    // Largest draws of the level generation: the layout holds at least this many nodes.
    static constexpr int kEnemyNodes = 8;     // a generated level draws up to 6 monsters (bonus: 5)
    static constexpr int kHostageNodes = 8;   // up to 7 hostages
    static constexpr int kBuildingNodes = 24; // up to 24 buildings
    static constexpr int kEnemyTargetSets = 8;
    static constexpr int kHidingPlaces = 4;

    static std::string Build(const LevelRecipe& recipe);
};
