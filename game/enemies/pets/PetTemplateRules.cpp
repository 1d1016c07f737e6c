/*
 * Checks prefab files that hold a PetController and reports what their animation setup lacks.
 * Check follows a chain: the pet names an object by path, that object's Animator names a
 * controller, and the controller's file is searched for the two needed behaviours. A broken link
 * is reported and ends the work on that file, as the later links cannot be read without it.
 */
#include "game/enemies/pets/PetTemplateRules.h"

#include <set>
#include <string>

#include "game/content/ContentDocs.h"
#include "game/content/ContentNode.h"

using namespace contentnode;

namespace {

constexpr std::string_view kPrefabSuffix = ".prefab.json";

// A missing or non-text value becomes an empty string, so callers need no separate null and type
// tests.
std::string Text(const json* j) {
    return j && j->is_string() ? j->get<std::string>() : std::string();
}

// The object at a path relative to `root` ("." is the root itself).
const json* At(const json& root, const std::string& path) {
    if (path == ".")
        return &root;
    const json* node = &root;
    std::size_t start = 0;
    // Walks one name per turn: "Body/Model" finds the child Body, then Model below it. A name that
    // is not found makes node null and ends the walk.
    while (node && start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string name =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // There is no early exit, so among children of the same name the last is taken.
        const json* next = nullptr;
        if (const json* children = Children(*node))
            for (const json& child : *children)
                if (NameOf(child, "") == name)
                    next = &child;
        node = next;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return node;
}

// The behaviour type names on every state and sub-state machine of a controller.
void CollectBehaviours(const json& owner, std::set<std::string>& out) {
    // An entry may be a plain type name or an object with a type member.
    if (const json* list = Member(owner, "behaviours"); list && list->is_array())
        for (const json& b : *list)
            out.insert(b.is_string() ? b.get<std::string>() : Text(Member(b, "type")));
    // Recursion reaches states inside nested machines and layers; the set folds repeats into one.
    for (const char* key : {"states", "stateMachines", "layers"})
        if (const json* inner = Member(owner, key); inner && inner->is_array())
            for (const json& child : *inner)
                CollectBehaviours(child, out);
}

} // namespace

void PetTemplateRules::Check(ContentDocs& docs, engine::ContentReport& report) {
    for (const std::string& file : docs.files()) {
        // The length test comes first: without it the subtraction would wrap round for names
        // shorter than the suffix.
        if (file.size() < kPrefabSuffix.size() ||
            file.compare(file.size() - kPrefabSuffix.size(), kPrefabSuffix.size(), kPrefabSuffix) != 0)
            continue;
        const json* root = docs.Get(file);
        const json* pet = root ? ComponentOf(*root, "PetController") : nullptr;
        if (!pet)
            continue;
        auto fault = [&](const std::string& path, const std::string& message) {
            report.Add(engine::FaultLevel::Error, file, path, message);
        };
        const std::string animatorPath = Text(Member(*pet, "animator"));
        const json* holder = animatorPath.empty() ? nullptr : At(*root, animatorPath);
        const json* animator = holder ? ComponentOf(*holder, "Animator") : nullptr;
        if (!animator) {
            fault("PetController.animator", "names no object with an Animator");
            continue;
        }
        const std::string controllerId = Text(Member(*animator, "controller"));
        const json* controller = docs.Get(controllerId + ".controller.json");
        if (!controller) {
            fault(animatorPath + ".Animator.controller", "'" + controllerId + "' is not a controller file");
            continue;
        }
        std::set<std::string> behaviours;
        CollectBehaviours(*controller, behaviours);
        // Each missing behaviour gets its own fault, so a controller with neither yields two.
        for (const char* needed : {"AutoRandomValue", "WeightAdjustor"})
            if (!behaviours.count(needed))
                fault(animatorPath + ".Animator.controller",
                      "controller '" + controllerId + "' has no state carrying " + needed);
    }
}
