/*
 * Places a hand-made level's monsters and hostages on the nodes of a site and collects the scene
 * paths that point back to them. Place walks the recipe's monster classes by index: role, break
 * mode and walk set follow from the index, as do a hostage's look and hiding place, with one
 * offset drawn from the level seed turning some of the patterns. NeverThrows and IsSmall narrow
 * what a class may do there. A node added to a group has its path appended to the matching
 * reference list in the same order.
 */
#include "tools/content_gen/LevelPopulation.h"

#include <algorithm>
#include <cmath>

#include "tools/content_gen/LevelBuilder.h"
#include "tools/content_gen/SeededRandom.h"

namespace {

using Json = nlohmann::ordered_json;

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

Json Vec(double x, double y, double z) {
    return Json::array({Round2(x), Round2(y), Round2(z)});
}

// What a placed monster does when play starts; patrols attack with either clip set.
enum class Role { PatrolKill, Wander, PatrolBreak, Thrower };

} // namespace

const std::vector<std::string>& LevelPopulation::MonsterClasses() {
    static const std::vector<std::string> classes = {
        "Fuzzo",  "Baby",  "Green",   "FlyFuzzo",   "Mommy", "Orange",   "CoinFuzzo",
        "Purple", "Bunny", "FlyBaby", "ArmorFuzzo", "Blue",  "FlyBunny", "Titan"};
    return classes;
}

const std::vector<std::string>& LevelPopulation::HostageTemplates() {
    static const std::vector<std::string> looks = {"HostageBoy", "HostageGirl"};
    return looks;
}

bool LevelPopulation::NeverThrows(const std::string& c) {
    return OneOf(c,
                 {"Baby", "FlyFuzzo", "FlyBaby", "FlyBunny", "Titan", "Mommy", "Green", "Purple", "Orange"});
}

bool LevelPopulation::IsSmall(const std::string& c) {
    return OneOf(c, {"Baby", "FlyBaby", "Green", "Purple", "Orange"});
}

Population LevelPopulation::Place(const LevelRecipe& recipe, const PopulationSite& site) {
    Population out;
    out.monsters = {{"name", "Monsters"}, {"children", Json::array()}};
    out.hostages = {{"name", "Hostages"}, {"children", Json::array()}};
    // A level without hand-placed monsters is generated when it loads, hostages included.
    if (recipe.monsters.empty())
        return out;
    SeededRandom rng(recipe.seed ^ 0x5eedull);
    const bool beach = recipe.topic == "Beach";
    // The first levels teach aiming: nobody throws yet.
    const bool throwersAllowed = !beach && recipe.monsters.size() >= 3;

    // Monsters beyond the number of nodes are dropped.
    const std::size_t monsters = std::min(recipe.monsters.size(), site.enemyNodes.size());
    const int offset = rng.Int(0, 4);
    for (std::size_t i = 0; i < monsters; ++i) {
        const std::string& kind = recipe.monsters[i];
        const auto& at = site.enemyNodes[i];
        // The cast relies on the enumerators being 0 to 3 in their declared order. With offset 3
        // the first four monsters draw Thrower, PatrolKill, Wander and PatrolBreak.
        Role role = static_cast<Role>((i + static_cast<std::size_t>(offset)) % 4);
        // A throwing slot that cannot be used turns into a wanderer on the spot, so the roles of
        // the other monsters do not shift.
        if (role == Role::Thrower && (!throwersAllowed || NeverThrows(kind) || site.throwTargets.empty()))
            role = Role::Wander;

        Json component = {{"type", kind}};
        switch (role) {
        case Role::PatrolKill:
        case Role::PatrolBreak:
            component["isPatrolState"] = true;
            component["attackType"] = role == Role::PatrolKill ? "KillAttack" : "BreakAttack";
            break;
        case Role::Wander:
            component["isPatrolState"] = true;
            component["isNoAttack"] = true;
            break;
        case Role::Thrower:
            component["isIdleState"] = true;
            component["throwTargetList"] = site.throwTargets;
            break;
        }
        // Small kinds break as a whole; the others lose limbs, burst, or both.
        const int breakMode =
            IsSmall(kind) ? 0 : static_cast<int>((i + static_cast<std::size_t>(offset)) % 3);
        // Mode 0 sets the body flag alone, 1 the part flag alone and 2 both, so at least one is
        // on.
        component["isDestroyBody"] = breakMode != 1;
        component["isDetroyPart"] = breakMode != 0;
        // Sets are shared by wrapping: with three, monsters 0 and 3 walk the same targets. The
        // empty check also guards the remainder.
        if (role != Role::Thrower && !site.walkSets.empty())
            component["targetList"] = site.walkSets[i % site.walkSets.size()];
        // The index keeps names apart when a class appears twice, so the reference path finds one
        // node.
        const std::string name = kind + std::to_string(i);
        Json node = {{"prefab", MonsterTemplate(kind)},
                     {"name", name},
                     {"position", Vec(at.x, at.y, at.z)},
                     {"rotation", Vec(0, 180, 0)},
                     {"components", Json::array({component})}};
        out.monsters["children"].push_back(node);
        out.enemyRefs.push_back("Monsters/" + name);
    }

    // The clamp comes before the cast: -1 turned straight into size_t would be huge and fill all
    // the nodes.
    const std::size_t hostages =
        std::min(static_cast<std::size_t>(std::max(recipe.hostages, 0)), site.hostageNodes.size());
    for (std::size_t j = 0; j < hostages; ++j) {
        // Tested against the count after the cut, so the last hostage really placed gets the roof;
        // its ground node stays empty.
        const bool onRoof = recipe.hostageOnRoof && j + 1 == hostages && !site.roofs.empty();
        const auto& at = onRoof ? site.roofs.front() : site.hostageNodes[j];
        const std::string look =
            onRoof ? "HostageOnBuilding" : HostageTemplates()[j % HostageTemplates().size()];
        // About three in five run for cover when the shooting starts.
        const bool hide = !onRoof && (j + static_cast<std::size_t>(offset)) % 5 < 3;
        // Exactly one of the two states is true. With offset 0, hostages 0 to 2 hide and 3 and 4
        // stand idle.
        Json component = {{"type", "BaseHostage"}, {"isIdleState", !hide}, {"isHideState", hide}};
        if (hide && !site.hidingPlaces.empty())
            component["hideout"] = site.hidingPlaces[j % site.hidingPlaces.size()];
        const std::string name = look + std::to_string(j);
        Json node = {{"prefab", HostageTemplate(look)},
                     {"name", name},
                     {"position", Vec(at.x, at.y, at.z)},
                     {"rotation", Vec(0, 180, 0)},
                     {"components", Json::array({component})}};
        out.hostages["children"].push_back(node);
        out.hostageRefs.push_back("Hostages/" + name);
    }
    return out;
}
