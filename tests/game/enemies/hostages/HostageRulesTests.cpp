/*
 * Runs HostageTemplateRules over the shipped hostage and pet templates and over copies with a
 * fault put in. A row of kSeeded pairs a change with the text it must bring out; the parameterised
 * test makes a fresh copy for the row, applies the change, runs Check on the copy's root and looks
 * for that text in the report. The unbroken templates are checked too, since a seeded fault proves
 * little if they already report something. The last test goes through RunContentRules instead, to
 * show that the general content check includes this rule set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentDocs.h"
#include "game/enemies/hostages/HostageTemplateRules.h"
#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs this rule set by itself, so a report that should be empty is not filled by other content
// rules.
engine::ContentReport Check(const fs::path& root) {
    return RunRuleSet<HostageTemplateRules>(root);
}

// The shipped templates with the controllers and materials they name, for a test to break.
ContentCopy TemplateCopy() {
    // A seeded row that changes a file outside these four folders needs its folder added here.
    return ContentCopy({"prefabs/hostages", "prefabs/pets", "materials/hostages", "anim"});
}

// The result refers into the document, so an assignment through it changes the file being edited.
// On a node without "children" the lookup gives a null, which loops zero times and ends at the
// throw; a renamed bone therefore stops the test by name.
json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c.value("name", "") == name)
            return c;
    throw std::runtime_error("no child " + name);
}
// Matches on the type as it stands now. Once a row has overwritten "type", the same call no longer
// finds that component, so a row must take what it needs from it before the rename.
json& Component(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c.value("type", "") == type)
            return c;
    throw std::runtime_error("no component " + type);
}

const char* kBoy = "prefabs/hostages/HostageBoy.prefab.json";

TEST(HostageTemplateRules, ShippedTemplatesHaveNoFault) {
    engine::ContentReport report = Check(ShippedContent());
    EXPECT_TRUE(report.empty()) << report.Summary();
}

// A row holds the fault's name, the change that makes it, and the expected text with file, object
// path and message. Rewording a message in the rules means rewording it here.
const std::vector<SeededFault> kSeeded = {
    {"the volume off the hostage layer",
     [](ContentCopy& c) { c.Edit(kBoy, [](json& d) { d["layer"] = 0; }); },
     "HostageBoy.prefab.json: HostageBoy: the hostage's volume is on layer 0"},
    {"a solid volume",
     [](ContentCopy& c) {
         c.Edit(kBoy, [](json& d) { Component(d, "CapsuleCollider")["isTrigger"] = false; });
     },
     "HostageBoy.prefab.json: HostageBoy: the hostage's volume is not a trigger"},
    {"no volume at all",
     [](ContentCopy& c) {
         // Renaming the type takes the collider away without erasing an array element; other rows
         // below lose a component in the same way.
         c.Edit(kBoy, [](json& d) { Component(d, "CapsuleCollider")["type"] = "Rigidbody"; });
     },
     "HostageBoy.prefab.json: HostageBoy: has no collision volume, which BaseHostage.hostageCol needs"},
    {"an animator reference to nothing",
     [](ContentCopy& c) {
         c.Edit(kBoy, [](json& d) { Component(d, "BaseHostage")["hostageAnimator"] = "Rig"; });
     },
     "HostageBoy.prefab.json: HostageBoy/BaseHostage.hostageAnimator: names 'Rig', which is not an "
     "object"},
    {"a controller without the hide trigger",
     [](ContentCopy& c) {
         // Parameters are addressed by position: index 1 has to be the Hide trigger here, and
         // index 2 has to be idleIndex in the next row. Reordering them in a controller file would
         // seed a different fault.
         c.Edit("anim/hostages/Hostage.controller.json", [](json& d) { d["parameters"].erase(1); });
     },
     "HostageBoy.prefab.json: HostageBoy/Model: the controller 'anim/hostages/Hostage' has no Trigger "
     "parameter \"Hide\""},
    {"idleIndex of the wrong type",
     [](ContentCopy& c) {
         c.Edit("anim/hostages/HostageOnBuilding.controller.json",
                [](json& d) { d["parameters"][2]["type"] = "Float"; });
     },
     "HostageOnBuilding.prefab.json: HostageOnBuilding/Model: the controller "
     "'anim/hostages/HostageOnBuilding' has no Int parameter \"idleIndex\""},
    {"a ragdoll body that is simulated from the start",
     [](ContentCopy& c) {
         // The steps follow the path in the expected text, Model/Hips/Spine; the document d is the
         // root HostageBoy itself.
         c.Edit(kBoy, [](json& d) {
             json& spine = Child(Child(Child(d, "Model"), "Hips"), "Spine");
             Component(spine, "Rigidbody")["isKinematic"] = false;
         });
     },
     "HostageBoy.prefab.json: HostageBoy/Model/Hips/Spine: its rigid body is not kinematic"},
    {"a missing death material", [](ContentCopy& c) { c.Remove("materials/hostages/Dead.mat.json"); },
     "HostageGirl.prefab.json: HostageGirl/BaseHostage.deathMaterial: material 'materials/hostages/Dead' "
     "does not exist"},
    {"an emoji bubble without a texture",
     [](ContentCopy& c) {
         // The death material exists, so this row gets past the check for a missing material and
         // reaches the one for the texture.
         c.Edit(kBoy, [](json& d) {
             Component(Child(d, "EmojiFx"), "ParticleSystemRenderer")["material"] = "materials/hostages/Dead";
         });
     },
     "HostageBoy.prefab.json: HostageBoy/EmojiFx: the emoji bubble's material 'materials/hostages/Dead' "
     "shows no texture"},
    {"an emoji bubble without a renderer",
     [](ContentCopy& c) {
         c.Edit(kBoy,
                [](json& d) { Component(Child(d, "EmojiFx"), "ParticleSystemRenderer")["type"] = "Emoji"; });
     },
     "HostageBoy.prefab.json: HostageBoy/EmojiFx: the emoji bubble has no particle renderer"},
    {"a hostage component below the root",
     [](ContentCopy& c) {
         c.Edit(kBoy, [](json& d) {
             // Copied by value because the next line overwrites the type in place; a reference
             // would carry "Emoji" down to Model.
             json hostage = Component(d, "BaseHostage");
             Component(d, "BaseHostage")["type"] = "Emoji";
             Child(d, "Model")["components"].push_back(hostage);
         });
     },
     "HostageBoy.prefab.json: HostageBoy: a hostage template carries BaseHostage on its root"},
    {"no hostage on a building",
     [](ContentCopy& c) {
         // No other template has this flag set, so clearing it leaves none, and the fault is
         // reported against the folder and not a file.
         c.Edit("prefabs/hostages/HostageOnBuilding.prefab.json",
                [](json& d) { Component(d, "BaseHostage")["isOnBuildingState"] = false; });
     },
     "prefabs/hostages: no hostage template stands on a building"},
    {"a pet playing the hostage controller",
     [](ContentCopy& c) {
         c.Edit("prefabs/pets/Puppy.prefab.json", [](json& d) {
             Component(Child(d, "Model"), "Animator")["controller"] = "anim/hostages/Hostage";
         });
     },
     "Puppy.prefab.json: Puppy/Model: the controller 'anim/hostages/Hostage' has no Bool parameter "
     "\"Run\""},
    {"a pet without its agent",
     [](ContentCopy& c) {
         c.Edit("prefabs/pets/Kitty.prefab.json",
                [](json& d) { Component(d, "NavMeshAgent")["type"] = "Emoji"; });
     },
     "Kitty.prefab.json: Kitty: has no agent, which PetController.navMeshAgent needs"},
};

class HostageTemplateRulesSeeded : public testing::TestWithParam<SeededFault> {};

// The copy belongs to one case, so faults of different rows never add up.
TEST_P(HostageTemplateRulesSeeded, IsReportedWithFileAndPath) {
    ContentCopy copy = TemplateCopy();
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(Check(copy.root()), GetParam().fault));
}
INSTANTIATE_TEST_SUITE_P(Seeded, HostageTemplateRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

// Other rules run here too, over a copy of just four folders, so the test asks only that this
// fault is mentioned and not that it stands alone.
TEST(HostageTemplateRules, TheContentCheckRunsThem) {
    ContentCopy copy = TemplateCopy();
    copy.Edit(kBoy, [](json& d) { d["layer"] = 3; });
    const engine::ContentReport report = RunContentRules(copy.root());
    EXPECT_TRUE(report.Mentions("HostageBoy.prefab.json: HostageBoy: the hostage's volume is on layer 3"))
        << report.Summary();
}

} // namespace
