// The monster template rules on the shipped templates and on copies broken one fault at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentDocs.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> MonsterFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(root / "prefabs/monsters"))
        files.push_back("prefabs/monsters/" + e.path().filename().string());
    return files;
}

engine::ContentReport Check(const fs::path& root) {
    engine::ContentReport report;
    engine::ContentReport unparsed;
    ContentDocs docs(root, unparsed);
    MonsterTemplateRules::Check(docs, report);
    return report;
}

// The object of a prefab document at a path below its root.
json& At(json& root, const std::string& path) {
    json* node = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        json* next = nullptr;
        for (json& child : (*node)["children"])
            if (child.value("name", "") == name) {
                next = &child;
                break;
            }
        if (!next)
            throw std::runtime_error("no object " + path);
        node = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return *node;
}
json& ComponentOf(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c.value("type", "") == type)
            return c;
    throw std::runtime_error("no component " + type);
}

TEST(MonsterTemplateRules, ShippedTemplatesKeepEveryRule) {
    const engine::ContentReport report = Check(MonsterWorld::ShippedContent());
    EXPECT_TRUE(report.faults().empty()) << report.Summary();
    EXPECT_EQ(MonsterFiles(MonsterWorld::ShippedContent()).size(), MonsterTemplateRules::Classes().size());
}

struct Seeded {
    const char* what;
    const char* monster;
    std::function<void(json&)> breakIt;
    const char* path;  // object path of the fault
    const char* fault; // a fragment of its message
};

TEST(MonsterTemplateRules, EachSeededFaultIsReportedWithFileAndPath) {
    const std::vector<Seeded> cases = {
        {"class taken off the root", "Fuzzo", [](json& d) { d["components"].erase(d["components"].begin()); },
         "Fuzzo", "carries no monster class"},
        {"the wrong class", "Blue", [](json& d) { d["components"][0]["type"] = "Mommy"; }, "Blue",
         "carries Mommy but the template is the Blue"},
        {"a piece renamed away from its volume", "Green",
         [](json& d) {
             At(d, "Puppet/LeftArm/LeftArm")["name"] = "LeftElbow";
             ComponentOf(d, "Green")["leftArmPartList"][0] = "Puppet/LeftArm/LeftElbow";
         },
         "Green/Puppet/LeftArm/LeftElbow", "names no part volume"},
        {"a list entry naming nothing", "Titan",
         [](json& d) { ComponentOf(d, "Titan")["headPart"][0] = "Puppet/Nape/Neck"; }, "Titan",
         "headPart[0] names no object"},
        {"no hand to throw from", "Bunny",
         [](json& d) {
             auto& list = ComponentOf(d, "Bunny")["rightArmPartList"];
             list.erase(list.begin() + 1);
         },
         "Bunny", "no piece named 'RightHand'"},
        {"a part volume off the body-part layer", "Orange",
         [](json& d) { At(d, "Puppet/Neck")["layer"] = 0; }, "Orange/Puppet/Neck", "part volume on layer 0"},
        {"an armour plate off its layer", "ArmorFuzzo",
         [](json& d) { At(d, "Puppet/Spine/PlateFront")["layer"] = 14; },
         "ArmorFuzzo/Puppet/Spine/PlateFront", "armour plate on layer 14"},
        {"a plate without its breaking", "ArmorFuzzo",
         [](json& d) {
             auto& c = At(d, "Puppet/Neck/Helmet")["components"];
             c.erase(c.end() - 1);
         },
         "ArmorFuzzo", "brokenObjectList[2] names no object with a BrokenObject"},
        {"no plates", "ArmorFuzzo",
         [](json& d) { ComponentOf(d, "ArmorFuzzo")["brokenObjectList"] = json::array(); }, "ArmorFuzzo",
         "brokenObjectList is empty"},
        {"no health fill", "Purple", [](json& d) { ComponentOf(d, "Purple").erase("hpImg"); }, "Purple",
         "Purple.hpImg is not set"},
        {"the animator moved off its object", "Mommy",
         [](json& d) {
             auto& c = At(d, "Model")["components"];
             c.erase(c.begin());
         },
         "Mommy/Model", "enemyAnimator names an object without the Animator"},
        {"a puppet path to nothing", "Baby", [](json& d) { ComponentOf(d, "Baby")["puppet"] = "Ragdoll"; },
         "Baby", "Baby.puppet names no object: 'Ragdoll'"},
        {"no death look", "FlyBaby", [](json& d) { ComponentOf(d, "FlyBaby")["deathMaterial"] = nullptr; },
         "FlyBaby", "deathMaterial is not set"},
        {"standing still", "CoinFuzzo", [](json& d) { ComponentOf(d, "CoinFuzzo")["speed"] = 0; },
         "CoinFuzzo", "speed must be above 0"},
        {"the kind's throw flag left out", "Titan",
         [](json& d) { ComponentOf(d, "Titan").erase("neverThrows"); }, "Titan",
         "Titan.neverThrows must say true or false"},
        {"the kind's break flag not a flag", "Green",
         [](json& d) { ComponentOf(d, "Green")["breaksOnlyWhole"] = 1; }, "Green",
         "Green.breaksOnlyWhole must say true or false"},
    };
    for (const Seeded& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir.path() / "prefabs/monsters");
        const std::string file = std::string("prefabs/monsters/") + c.monster + ".prefab.json";
        std::ifstream in(MonsterWorld::ShippedContent() / file);
        json doc = json::parse(in, nullptr, true, /*ignore_comments=*/true);
        c.breakIt(doc);
        std::ofstream(dir.path() / file) << doc.dump(2);

        const engine::ContentReport report = Check(dir.path());
        bool found = false;
        for (const auto& f : report.faults())
            found = found || (f.level != engine::FaultLevel::Warning && f.file == file &&
                              f.objectPath == c.path && f.message.find(c.fault) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << file << ": " << c.path << ": ..." << c.fault << "\ngot:\n"
                           << report.Summary();
    }
}

} // namespace
