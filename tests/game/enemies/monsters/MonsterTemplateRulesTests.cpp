// The monster template rules on the shipped templates and on copies broken one fault at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentDocs.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"
#include "tests/support/SeededFaults.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The order is whatever the directory gives, so callers should rely only on which files are there
// and how many.
std::vector<std::string> MonsterFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(root / "prefabs/monsters"))
        files.push_back("prefabs/monsters/" + e.path().filename().string());
    return files;
}

engine::ContentReport Check(const fs::path& root) {
    return RunRuleSet<MonsterTemplateRules>(root);
}

// The object of a prefab document at a path below its root.
json& At(json& root, const std::string& path) {
    // A pointer and not a reference, because it has to move on to a child at each step. An empty
    // path skips the loop and gives the root itself.
    json* node = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        // Cuts out one name at a time: "Puppet/LeftArm/LeftArm" is taken as Puppet, then the
        // volume LeftArm, then the piece of the same name inside it. After the last name start is
        // set to the path's length, which ends the loop.
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        json* next = nullptr;
        // The first child with the name wins. For an object without children, the lookup adds an
        // empty entry that loops zero times, and the search ends in the exception below.
        for (json& child : (*node)["children"])
            if (child.value("name", "") == name) {
                next = &child;
                break;
            }
        // Throws so that a case whose path no longer fits the template stops with an error and
        // does not go on with an unbroken copy.
        if (!next)
            throw std::runtime_error("no object " + path);
        node = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return *node;
}
// Gives the first component of that type as a reference into the document, so edits made through
// it change the template.
json& ComponentOf(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c.value("type", "") == type)
            return c;
    throw std::runtime_error("no component " + type);
}

TEST(MonsterTemplateRules, ShippedTemplatesKeepEveryRule) {
    const engine::ContentReport report = Check(MonsterWorld::ShippedContent());
    EXPECT_TRUE(report.faults().empty()) << report.Summary();
    // Compares only the numbers: a template added without its class, or a class without its
    // template, shows up here.
    EXPECT_EQ(MonsterFiles(MonsterWorld::ShippedContent()).size(), MonsterTemplateRules::Classes().size());
}

// A case that breaks one monster's template; `fault` is "path: message" inside it.
SeededFault Monster(const std::string& what, const std::string& kind, std::function<void(json&)> edit,
                    const std::string& fault) {
    // The path serves both as the file to break and as the start of the expected report, so a case
    // states only what follows it.
    const std::string file = "prefabs/monsters/" + kind + ".prefab.json";
    return SeededFault(what, file, std::move(edit), file + ": " + fault);
}

// Each case breaks one rule on one kind's template and gives the exact report. Several edits pick
// a component or a list entry by position, so they depend on the order in the shipped template:
// the monster class first on the root, the Animator first and the events' relay last on Model.
// Reordering those would make a case remove something else.
const std::vector<SeededFault> kSeeded = {
    Monster(
        "class taken off the root", "Fuzzo", [](json& d) { d["components"].erase(d["components"].begin()); },
        "Fuzzo: the root carries no monster class"),
    Monster(
        "the wrong class", "Blue", [](json& d) { d["components"][0]["type"] = "Mommy"; },
        "Blue: the root carries Mommy but the template is the Blue"),
    Monster(
        "a piece renamed away from its volume", "Green",
        [](json& d) {
            // The name and the list entry change together. Were only the object renamed, the entry
            // would point to nothing and a different rule would report it.
            At(d, "Puppet/LeftArm/LeftArm")["name"] = "LeftElbow";
            ComponentOf(d, "Green")["leftArmPartList"][0] = "Puppet/LeftArm/LeftElbow";
        },
        "Green/Puppet/LeftArm/LeftElbow: Green.leftArmPartList[0] is named 'LeftElbow', which names no part "
        "volume"),
    Monster(
        "a list entry naming nothing", "Titan",
        [](json& d) { ComponentOf(d, "Titan")["headPart"][0] = "Puppet/Nape/Neck"; },
        "Titan: Titan.headPart[0] names no object"),
    Monster(
        "no hand to throw from", "Bunny",
        [](json& d) {
            // The second entry is the RightHand piece; the first stays, so the list is not empty
            // and only the missing hand is at fault.
            auto& list = ComponentOf(d, "Bunny")["rightArmPartList"];
            list.erase(list.begin() + 1);
        },
        "Bunny: Bunny.rightArmPartList has no piece named 'RightHand'"),
    Monster(
        "a part volume off the body-part layer", "Orange", [](json& d) { At(d, "Puppet/Neck")["layer"] = 0; },
        "Orange/Puppet/Neck: is a ragdoll part volume on layer 0"),
    Monster(
        "an armour plate off its layer", "ArmorFuzzo",
        [](json& d) { At(d, "Puppet/Spine/PlateFront")["layer"] = 14; },
        "ArmorFuzzo/Puppet/Spine/PlateFront: is an armour plate on layer 14"),
    Monster(
        "a plate without its breaking", "ArmorFuzzo",
        [](json& d) {
            // The last component on the helmet is its BrokenObject. The object itself stays, so
            // the entry still finds it but not the component it needs.
            auto& c = At(d, "Puppet/Neck/Helmet")["components"];
            c.erase(c.end() - 1);
        },
        "ArmorFuzzo: ArmorFuzzo.brokenObjectList[2] names no object with a BrokenObject"),
    Monster(
        "no plates", "ArmorFuzzo",
        [](json& d) { ComponentOf(d, "ArmorFuzzo")["brokenObjectList"] = json::array(); },
        "ArmorFuzzo: ArmorFuzzo.brokenObjectList is empty"),
    Monster(
        "no health fill", "Purple", [](json& d) { ComponentOf(d, "Purple").erase("hpImg"); },
        "Purple: Purple.hpImg is not set"),
    Monster(
        "the animator moved off its object", "Mommy",
        [](json& d) {
            // Removes only the Animator and leaves Model in place, so the path in enemyAnimator
            // still leads to an object.
            auto& c = At(d, "Model")["components"];
            c.erase(c.begin());
        },
        "Mommy/Model: Mommy.enemyAnimator names an object without the Animator"),
    Monster(
        "the clip events' relay left off", "Fuzzo",
        [](json& d) {
            auto& c = At(d, "Model")["components"];
            c.erase(c.end() - 1);
        },
        "Fuzzo/Model: the animator's object has no MonsterAnimationEvents"),
    Monster(
        "a puppet path to nothing", "Baby", [](json& d) { ComponentOf(d, "Baby")["puppet"] = "Ragdoll"; },
        "Baby: Baby.puppet names no object: 'Ragdoll'"),
    Monster(
        "no death look", "FlyBaby", [](json& d) { ComponentOf(d, "FlyBaby")["deathMaterial"] = nullptr; },
        "FlyBaby: FlyBaby.deathMaterial is not set"),
    Monster(
        "standing still", "CoinFuzzo", [](json& d) { ComponentOf(d, "CoinFuzzo")["speed"] = 0; },
        "CoinFuzzo: CoinFuzzo.speed must be above 0"),
    Monster(
        "the kind's throw flag left out", "Titan",
        [](json& d) { ComponentOf(d, "Titan").erase("neverThrows"); },
        "Titan: Titan.neverThrows must say true or false"),
    Monster(
        "the kind's break flag not a flag", "Green",
        [](json& d) { ComponentOf(d, "Green")["breaksOnlyWhole"] = 1; },
        "Green: Green.breaksOnlyWhole must say true or false"),
};

// Each case checks a copy holding just the template it breaks.
class MonsterTemplateRulesSeeded : public testing::TestWithParam<SeededFault> {};

TEST_P(MonsterTemplateRulesSeeded, IsReportedWithFileAndPath) {
    // The edit goes to a copy, so the shipped templates stay as they are for the other tests. The
    // copy has to live until Check has read it, as the check works on the files below its root.
    ContentCopy copy({GetParam().file});
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(Check(copy.root()), GetParam().fault));
}
// Makes one test of every entry in kSeeded, so a new rule is covered by adding a case to the
// table.
INSTANTIATE_TEST_SUITE_P(Seeded, MonsterTemplateRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

} // namespace
