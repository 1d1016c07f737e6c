// The pets' template rules on the shipped templates and on broken copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/enemies/pets/PetTemplateRules.h"
#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

using nlohmann::json;

namespace {

// The counterpart of the fault cases below: the rules must also stay silent on content that is in
// order.
TEST(PetTemplateRulesTest, TheShippedPetsPass) {
    const engine::ContentReport report = RunRuleSet<PetTemplateRules>(ShippedContent());
    EXPECT_TRUE(report.empty()) << report.Summary();
}

// Each entry holds a case name, the edit that breaks a copy of the content, and the report
// expected for it. The split string literals join into one message.
const SeededFault kPetFaults[] = {
    {"no leg blend on the pets' controller",
     [](ContentCopy& c) { c.Edit("anim/pets/Pet.controller.json", [](json& d) { d["layers"].erase(1); }); },
     "prefabs/pets/Kitty.prefab.json: Model.Animator.controller: controller 'anim/pets/Pet' has no state "
     "carrying "
     "WeightAdjustor"},
    {"no idle roll",
     [](ContentCopy& c) {
         // Only layer 0 loses its behaviours. Layer 1, which the first case removes for its
         // WeightAdjustor, stays whole, so the two cases test separate rules.
         c.Edit("anim/pets/Pet.controller.json", [](json& d) {
             for (json& state : d["layers"][0]["states"])
                 state.erase("behaviours");
         });
     },
     "prefabs/pets/Puppy.prefab.json: Model.Animator.controller: controller 'anim/pets/Pet' has no state "
     "carrying "
     "AutoRandomValue"},
    {"the animator path pointing nowhere",
     [](ContentCopy& c) {
         c.Edit("prefabs/pets/Puppy.prefab.json", [](json& d) { d["components"][0]["animator"] = "Tail"; });
     },
     "prefabs/pets/Puppy.prefab.json: PetController.animator: names no object with an Animator"},
};

// The empty class gives the parameterised cases a suite name of their own.
class PetTemplateRulesSeeded : public testing::TestWithParam<SeededFault> {};

TEST_P(PetTemplateRulesSeeded, IsReportedWithFileAndPath) {
    // Every case gets its own copy of the files the rules need, so one case's edit cannot reach
    // the next.
    ContentCopy copy({"prefabs/pets/Kitty.prefab.json", "prefabs/pets/Puppy.prefab.json", "anim/pets"});
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(RunRuleSet<PetTemplateRules>(copy.root()), GetParam().fault));
}
INSTANTIATE_TEST_SUITE_P(Seeded, PetTemplateRulesSeeded, testing::ValuesIn(kPetFaults), SeededFaultName());

} // namespace
