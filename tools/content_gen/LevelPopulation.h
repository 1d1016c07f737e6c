#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LevelRecipe;

// Where a level's people can go: the layout's nodes (world positions) and the scene paths
// placed monsters and hostages refer to.
struct PopulationSite {
    struct Spot {
        double x = 0, y = 0, z = 0;
    };
    std::vector<Spot> enemyNodes;
    std::vector<Spot> hostageNodes;
    // Flat roof tops a hostage can be stranded on, nearest the action first.
    std::vector<Spot> roofs;
    // Scene paths: the targets of each walk set, the hiding places, and what throwers aim at.
    std::vector<std::vector<std::string>> walkSets;
    std::vector<std::string> hidingPlaces;
    std::vector<std::string> throwTargets;
};

// The placed monsters and hostages of a hand-made level, and the lists the level manager
// keeps of them.
struct Population {
    nlohmann::ordered_json monsters = nlohmann::ordered_json::object();
    nlohmann::ordered_json hostages = nlohmann::ordered_json::object();
    nlohmann::ordered_json enemyRefs = nlohmann::ordered_json::array();
    nlohmann::ordered_json hostageRefs = nlohmann::ordered_json::array();
};

class LevelPopulation {
public:
    // Monster classes in the order their templates appear in every level's `EnemyData`; the
    // first never becomes a thrower when a level is generated, so it is the plain Fuzzo.
    static const std::vector<std::string>& MonsterClasses();
    static const std::vector<std::string>& HostageTemplates();
    static std::string MonsterTemplate(const std::string& monsterClass) {
        return "prefabs/monsters/" + monsterClass;
    }
    static std::string HostageTemplate(const std::string& look) { return "prefabs/hostages/" + look; }

    // Kinds that never throw (they have no free hand or fly) and small kinds that break as a
    // whole; the level generation follows the same tables.
    static bool NeverThrows(const std::string& monsterClass);
    static bool IsSmall(const std::string& monsterClass);

    // Places the recipe's monsters (`recipe.monsters`, by class) and hostages on the site; nothing
    // for a level that is generated when it loads (no monsters named).
    static Population Place(const LevelRecipe& recipe, const PopulationSite& site);
};
