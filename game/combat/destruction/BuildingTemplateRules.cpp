/*
 * Walks the parsed prefab and scene JSON and reports an Error for each place that departs from the
 * layout the destruction code relies on. Check picks files by suffix: scenes go to Run::Scene,
 * which recurses through the object tree, while prefabs go to Props, those in the buildings folder
 * passing through Run::Building first. A fault does not end the pass, so one run can list many.
 * Helpers return pointers into the loaded documents, which have to stay unchanged while a check
 * uses them.
 */
#include "game/combat/destruction/BuildingTemplateRules.h"
#include "game/content/ContentNode.h"

#include <map>
#include <string_view>

#include "game/content/ContentDocs.h"

namespace {

using contentnode::Children;
using contentnode::ComponentOf;
using contentnode::LayerOf;
using contentnode::NameOf;

using engine::FaultLevel;
using nlohmann::json;

// The fault texts below spell these numbers out, so a change here needs the same change there; the
// brick layer must also agree with BrickLayers::kBrickLayer.
constexpr int kBlockLayer = 23;
constexpr int kBrickLayer = 19;
constexpr int kPumpkinLayer = 28;
// Only these three types count as colliders: a block or brick carrying just another kind is
// reported as having none.
constexpr const char* kColliders[] = {"BoxCollider", "SphereCollider", "CapsuleCollider"};

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test keeps the subtraction from wrapping on short names. It is strict, so a file
    // called just ".scene.json" does not match.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// NameOf(node) == name, without copying the name.
bool NameIs(const json& node, std::string_view name) {
    auto it = node.find("name");
    // An object without a string name goes by "?", so that is the only name that matches it.
    return it != node.end() && it->is_string() ? it->get_ref<const std::string&>() == name : name == "?";
}

// The objects from the top of a scene or prefab down to one object; its path is spelled out only
// for a fault.
struct Trail {
    // Null at the top. Each link lives in the stack frame of the walk that made it, so a Trail
    // must not be kept after that call returns.
    const Trail* up;
    const json& node;
};

// Scene paths: names joined by '/', an empty prefix adding none.
std::string ScenePath(const Trail& at) {
    const std::string name = NameOf(at.node);
    if (!at.up)
        return name;
    const std::string prefix = ScenePath(*at.up);
    return prefix.empty() ? name : prefix + "/" + name;
}

// Prefab paths: the root's name, then each name below it after a '/'.
std::string PrefabPath(const Trail& at) {
    // Unlike ScenePath, an empty root name keeps its slash: "" above "A" gives "/A" here and "A"
    // there.
    return at.up ? PrefabPath(*at.up) + "/" + NameOf(at.node) : NameOf(at.node);
}

// Finds the node's colliders, in component order, as pointers into its JSON. A missing or
// malformed component list gives an empty result, which callers report as no collider.
std::vector<const json*> Colliders(const json& node) {
    std::vector<const json*> out;
    auto list = node.find("components");
    if (list != node.end() && list->is_array())
        for (const json& c : *list)
            for (const char* type : kColliders)
                if (auto t = c.find("type");
                    t != c.end() && t->is_string() && t->get_ref<const std::string&>() == type)
                    out.push_back(&c);
    return out;
}

// A missing field and one that is not a boolean both give the fallback, so the caller's fallback
// decides whether leaving the field out is a fault.
bool BoolField(const json& component, const char* field, bool fallback) {
    auto it = component.find(field);
    return it != component.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A reference path relative to a prefab root ("." is the root itself).
const json* Resolve(const json& root, const std::string& path) {
    if (path == ".")
        return &root;
    // Walks down one name at a time. For "Broken/Brick_1" the first part is "Broken" (slash at 6),
    // start moves to 7, and the second part "Brick_1" has no slash after it, so that child is
    // returned.
    const json* at = &root;
    std::size_t start = 0;
    // Start may equal the length: "A/" looks for a child of A with an empty name and normally
    // gives null, instead of quietly returning A.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        const json* children = Children(*at);
        const json* next = nullptr;
        if (children)
            for (const json& c : *children)
                if (c.is_object() && NameIs(c, part)) {
                    // The first child of that name wins and there is no backtracking, so a later
                    // sibling with the same name cannot be reached by a path.
                    next = &c;
                    break;
                }
        if (!next)
            return nullptr;
        at = next;
        if (slash == std::string::npos)
            return at;
        start = slash + 1;
    }
    return nullptr;
}

// Holds the documents and the report by reference, so both must outlive it. It keeps nothing else
// between files, so the order of the files affects only the order of the faults.
class Run {
public:
    Run(const ContentDocs& docs, engine::ContentReport& report) : docs_(docs), report_(report) {}

    void Fault(const std::string& file, const std::string& path, const std::string& message) {
        report_.Add(FaultLevel::Error, file, path, message);
    }

    // Ids come without the suffix: "prefabs/props/crate" is looked up as
    // "prefabs/props/crate.prefab.json". An empty id is refused before it could turn into a bare
    // suffix.
    bool PrefabExists(const std::string& id) const { return !id.empty() && docs_.Has(id + ".prefab.json"); }

    void Building(const std::string& file, const json& root) {
        const std::string rootPath = NameOf(root);
        const json* children = Children(root);
        // Block and Broken take these two children as objects, so the check stops here if either
        // is missing or of another kind. Children after the second are not looked at.
        if (!children || children->size() < 2 || !(*children)[0].is_object() || !(*children)[1].is_object()) {
            Fault(file, rootPath,
                  "a building has two children: the intact block (child 0) and the broken version (child 1)");
            return;
        }
        Block(file, rootPath, (*children)[0]);
        Broken(file, rootPath, root, (*children)[1]);
    }

    // Needs the prefab root as well as the node, because the component's references are paths from
    // the root and not from the pumpkin.
    void Pumpkin(const std::string& file, const json& root, const json& node, const json& component,
                 const std::string& path) {
        if (LayerOf(node) != kPumpkinLayer)
            Fault(file, path,
                  "is on layer " + std::to_string(LayerOf(node)) + "; the guns burst pumpkins on layer 28");
        // One fault covers every way to fail: the field is absent or not a string, the path leads
        // nowhere, or the object found lacks the component.
        auto target = [&](const char* field, const char* type) -> const json* {
            auto it = component.find(field);
            const json* t =
                it != component.end() && it->is_string() ? Resolve(root, it->get<std::string>()) : nullptr;
            if (!t || !ComponentOf(*t, type)) {
                Fault(file, path, std::string("Pumpkin.") + field + " must name an object with a " + type);
                return nullptr;
            }
            return t;
        };
        target("pumpkinRigid", "Rigidbody");
        target("pumpkinCol", "BoxCollider");
        auto pieces = component.find("pumpkinPieces");
        if (pieces == component.end() || !pieces->is_array() || pieces->empty()) {
            Fault(file, path, "Pumpkin.pumpkinPieces: a pumpkin bursts into fragments and has none");
            return;
        }
        for (std::size_t i = 0; i < pieces->size(); ++i) {
            const std::string field = "Pumpkin.pumpkinPieces[" + std::to_string(i) + "]";
            const json& p = (*pieces)[i];
            const json* piece = p.is_string() ? Resolve(root, p.get<std::string>()) : nullptr;
            // Null at any step carries through to here, so a bad entry gets one fault. A Rigidbody
            // that leaves out isKinematic reads as false and is reported as well.
            const json* body = piece ? ComponentOf(*piece, "Rigidbody") : nullptr;
            if (!body)
                Fault(file, path, field + " must name an object with a Rigidbody");
            else if (!BoolField(*body, "isKinematic", false))
                Fault(file, path, field + ": a fragment is kinematic until the pumpkin bursts");
        }
    }

    void Spawner(const std::string& file, const json& component, const std::string& path) {
        auto list = component.find("generatedObjectArray");
        // A missing list counts as 0 entries: it is reported as too short, and the loop below,
        // which dereferences the iterator, does not run.
        const std::size_t count = list != component.end() && list->is_array() ? list->size() : 0;
        if (count < 2)
            Fault(file, path,
                  "ObjectSpawning.generatedObjectArray: the draw never takes the last entry, so a spawner "
                  "needs at least two; it has " +
                      std::to_string(count));
        // The last entry is checked too, although the draw never takes it.
        for (std::size_t i = 0; i < count; ++i) {
            const json& e = (*list)[i];
            if (!e.is_string() || !PrefabExists(e.get<std::string>()))
                Fault(file, path,
                      "ObjectSpawning.generatedObjectArray[" + std::to_string(i) + "]: " + e.dump() +
                          " is not a template");
        }
    }

    // Placed buildings at the top of the scene; level managers' building lists.
    void Scene(const std::string& file, const json& nodes, const Trail* up) {
        for (const json& node : nodes) {
            if (!node.is_object())
                continue;
            // Stays alive until the recursion below it has returned, which is what lets the
            // children's trails point at it.
            const Trail here{up, node};
            // Up is null only for top-level objects, so a building placed there passes. Searching
            // with rfind from position 0 is a starts-with test.
            if (auto p = node.find("prefab");
                up && p != node.end() && p->is_string() &&
                p->get_ref<const std::string&>().rfind(BuildingTemplateRules::kBuildingFolder, 0) == 0)
                Fault(file, ScenePath(here),
                      "a breakable building must be a top-level object of its scene: its bricks hide child 0 "
                      "of the topmost object above them");
            if (const json* manager = ComponentOf(node, "LevelManager"))
                BuildingData(file, *manager, ScenePath(here));
            if (const json* spawner = ComponentOf(node, "ObjectSpawning"))
                Spawner(file, *spawner, ScenePath(here));
            if (const json* children = Children(node))
                Scene(file, *children, &here);
        }
    }

private:
    void Block(const std::string& file, const std::string& rootPath, const json& block) {
        const std::string path = rootPath + "/" + NameOf(block);
        if (LayerOf(block) != kBlockLayer)
            Fault(file, path,
                  "the intact block is on layer " + std::to_string(LayerOf(block)) +
                      "; the guns and bullets find intact blocks on layer 23");
        const auto colliders = Colliders(block);
        if (colliders.empty())
            Fault(file, path, "the intact block has no collider: shots and bullets would pass through it");
        bool trigger = false;
        // One trigger among several colliders is enough, so a solid box and a trigger volume can
        // sit on the same block.
        for (const json* c : colliders)
            trigger = trigger || BoolField(*c, "isTrigger", false);
        // A block without colliders has already been reported above; the middle test keeps it from
        // getting a second fault for the same cause.
        if (ComponentOf(block, "Apartment") && !colliders.empty() && !trigger)
            Fault(file, path,
                  "an Apartment reacts to monsters entering its trigger volume; no collider is a trigger");
        const json* nav = ComponentOf(block, "NavMeshSource");
        // Walkable falls back to true, so a NavMeshSource that does not say false is reported just
        // like a missing one.
        if (!nav || BoolField(*nav, "walkable", true))
            Fault(file, path,
                  "the intact block needs a NavMeshSource that is not walkable, so paths go round it");
    }

    // Works in three steps that depend on their order: collect the brick names with a count of 0,
    // raise the count for each list entry that names a brick, then report the counts that are not
    // 1.
    void Broken(const std::string& file, const std::string& rootPath, const json& root, const json& broken) {
        const std::string path = rootPath + "/" + NameOf(broken);
        // Active falls back to true, so the flag has to be written out as false.
        if (BoolField(broken, "active", true))
            Fault(file, path, "the broken version is hidden until the building is hit (\"active\": false)");
        const json* component = ComponentOf(broken, "BrokenBuilding");
        if (!component) {
            Fault(file, path, "child 1 of a building carries its BrokenBuilding");
            return;
        }
        // Bricks: the direct children that carry a Brick, by name.
        std::map<std::string, int> sections; // brick name -> lists it is in
        const json* children = Children(broken);
        if (children)
            for (const json& b : *children) {
                if (!b.is_object())
                    continue;
                const std::string name = NameOf(b);
                const std::string bpath = path + "/" + name;
                if (!ComponentOf(b, "Brick")) {
                    if (LayerOf(b) == kBrickLayer)
                        Fault(file, bpath, "is on the brick layer without a Brick");
                    // A child that is not a brick may still hold some further down; the search
                    // goes on below it so that they are reported as misplaced.
                    if (const json* deeper = Children(b))
                        NestedBricks(file, bpath, *deeper);
                    continue;
                }
                // The name keeps its single entry when emplace fails, and the second brick still
                // goes through the checks below.
                if (!sections.emplace(name, 0).second)
                    Fault(file, bpath,
                          "another brick of this building has the same name; hits find bricks by name");
                Brick(file, bpath, b);
                if (const json* deeper = Children(b))
                    NestedBricks(file, bpath, *deeper);
            }
        // Without a single brick every list entry would fail too, so this one fault stands for all
        // of them.
        if (sections.empty()) {
            Fault(file, path, "the broken version has no bricks");
            return;
        }
        const std::string prefix = NameOf(broken) + "/";
        for (int list = 1; list <= 5; ++list) {
            const std::string field = "brickList" + std::to_string(list);
            auto entries = component->find(field);
            if (entries == component->end() || !entries->is_array() || entries->empty()) {
                Fault(file, path, "BrokenBuilding." + field + " is empty: every section holds bricks");
                continue;
            }
            for (std::size_t i = 0; i < entries->size(); ++i) {
                const json& e = (*entries)[i];
                const std::string ref = e.is_string() ? e.get<std::string>() : std::string();
                // With a broken version named "Broken", the entry "Broken/Brick_3" is cut to
                // "Brick_3" and looked up. An entry that is not a string becomes empty, fails the
                // prefix test and is reported as written.
                auto it =
                    ref.rfind(prefix, 0) == 0 ? sections.find(ref.substr(prefix.size())) : sections.end();
                // A known brick name is not enough. If the intact block has the same name as the
                // broken version, the path runs into the block, which comes first, and Resolve
                // finds no such brick there.
                if (it == sections.end() || !Resolve(root, ref))
                    Fault(file, path,
                          "BrokenBuilding." + field + "[" + std::to_string(i) + "]: " + e.dump() +
                              " is not a brick of this building");
                else
                    ++it->second;
            }
        }
        // A brick listed in brickList1 and brickList3 ends at 2 and is reported; one that no entry
        // names is still at 0.
        for (const auto& [name, count] : sections)
            if (count != 1)
                Fault(file, path + "/" + name,
                      count == 0 ? std::string("the brick is in no section, so no hit ever breaks it")
                                 : "the brick is in " + std::to_string(count) +
                                       " sections; a brick breaks with one");
        const std::string first = children && !children->empty() ? NameOf((*children)[0]) : std::string();
        // Child 0 may be something other than a brick, in which case its name is not in the map. A
        // brick that no list holds fails here as well, besides its own fault above.
        auto named = sections.find(first);
        if (named == sections.end() || named->second == 0)
            Fault(file, path,
                  "child 0 of the broken version (\"" + first +
                      "\") must be a brick in a section: a shot on the intact block breaks the section that "
                      "holds a brick of that name");
    }

    // The layer, body and collider checks are independent, so a brick wrong in all three gets
    // three faults.
    void Brick(const std::string& file, const std::string& path, const json& brick) {
        if (LayerOf(brick) != kBrickLayer)
            Fault(file, path,
                  "the brick is on layer " + std::to_string(LayerOf(brick)) +
                      "; shots find bricks on layer 19");
        const json* body = ComponentOf(brick, "Rigidbody");
        if (!body)
            Fault(file, path, "the brick has no Rigidbody to fly with");
        else if (!BoolField(*body, "isKinematic", false))
            Fault(file, path, "the brick's Rigidbody must be kinematic until its section breaks");
        if (Colliders(brick).empty())
            Fault(file, path, "the brick has no collider: shots, bullets and monsters would pass through it");
    }

    // The game finds the building through a brick's parent: bricks sit right under the broken version.
    void NestedBricks(const std::string& file, const std::string& prefix, const json& nodes) {
        // Goes through the whole subtree, below a misplaced brick too, so each one is reported
        // with its own path.
        for (const json& n : nodes) {
            if (!n.is_object())
                continue;
            const std::string path = prefix + "/" + NameOf(n);
            if (ComponentOf(n, "Brick"))
                Fault(file, path,
                      "a brick must be a direct child of the broken version (hits reach the "
                      "BrokenBuilding through the brick's parent)");
            if (const json* deeper = Children(n))
                NestedBricks(file, path, *deeper);
        }
    }

    void BuildingData(const std::string& file, const json& manager, const std::string& path) {
        auto list = manager.find("BuildingData");
        // A manager without a list has nothing to check and is not a fault.
        if (list == manager.end() || !list->is_array())
            return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            // An entry that is not a string becomes empty, fails the prefix test below and is
            // shown as it was written.
            const std::string id = e.is_string() ? e.get<std::string>() : std::string();
            // Whether the template exists is the loader's to report.
            if (id.rfind(BuildingTemplateRules::kBuildingFolder, 0) != 0)
                Fault(file, path,
                      "BuildingData[" + std::to_string(i) + "]: " + e.dump() +
                          " is not a building template (" + BuildingTemplateRules::kBuildingFolder + "...)");
        }
    }

    const ContentDocs& docs_;
    engine::ContentReport& report_;
};

// Every Pumpkin and ObjectSpawning in a prefab tree.
void Props(Run& run, const std::string& file, const json& root, const json& node, const Trail* up) {
    // Node moves down with the recursion while root stays the same, because Pumpkin resolves its
    // references from the root.
    const Trail here{up, node};
    if (const json* pumpkin = ComponentOf(node, "Pumpkin"))
        run.Pumpkin(file, root, node, *pumpkin, PrefabPath(here));
    if (const json* spawner = ComponentOf(node, "ObjectSpawning"))
        run.Spawner(file, *spawner, PrefabPath(here));
    if (const json* children = Children(node))
        for (const json& c : *children)
            if (c.is_object())
                Props(run, file, root, c, &here);
}

} // namespace

void BuildingTemplateRules::Check(ContentDocs& docs, engine::ContentReport& report) {
    Run run(docs, report);
    for (const std::string& file : docs.files()) {
        const bool scene = EndsWith(file, ".scene.json");
        if (!scene && !EndsWith(file, ".prefab.json"))
            continue;
        // Files that do not parse are the loader's to report.
        const json* doc = docs.Get(file);
        // A document that parsed to something other than an object has no fields to look up, so it
        // is skipped as well.
        if (!doc || !doc->is_object())
            continue;
        if (scene) {
            if (auto objects = doc->find("objects"); objects != doc->end() && objects->is_array())
                run.Scene(file, *objects, nullptr);
            continue;
        }
        if (file.rfind(kBuildingFolder, 0) == 0)
            run.Building(file, *doc);
        // Building prefabs come through here too, so a pumpkin or spawner inside a building is
        // checked like one anywhere else.
        Props(run, file, *doc, *doc, nullptr);
    }
}
