/*
 * Reads the prefab JSON and reports templates that lack what the thrown, coin and armour
 * components rely on. Check goes through the file list, picks rules by folder and hands the checks
 * one Run, which carries the database, the documents and the report. CheckThrown and CheckPlate
 * start from the root of templates in their own folders, while CheckCoinParts visits the nodes of
 * each readable prefab. The checks go on after a fault where they can, so one pass may list
 * several for the same file.
 */
#include "game/enemies/parts/ThrownTemplateRules.h"
#include "game/content/ContentNode.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "game/content/ContentDocs.h"

namespace {

using contentnode::Children;
using contentnode::ComponentOf;
using contentnode::NameOf;

using engine::FaultLevel;
using nlohmann::json;

constexpr std::string_view kPrefabSuffix = ".prefab.json";
constexpr int kPieceLayer = 11;

bool StartsWith(const std::string& s, std::string_view prefix) {
    // A string shorter than the prefix compares unequal, so no length test is needed.
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around on a shorter string. It
    // is strict, so a name made of the suffix alone does not match.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The node an object path names below `root` ("." is the root itself), or null.
const json* Find(const json& root, const std::string& path) {
    if (path == ".")
        return &root;
    const json* node = &root;
    std::size_t start = 0;
    // The test is <= because start may equal the length when the last segment is empty. "Body/Arm"
    // gives segments 0 to 4 and 5 to 8, then start becomes 9 and the loop ends. An empty path
    // looks for a child with an empty name.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const json* next = nullptr;
        if (const json* children = Children(*node))
            for (const json& child : *children)
                if (child.is_object() && NameOf(child) == name) {
                    // The first sibling with the name wins; a later one is not tried, even if the
                    // rest of the path exists only below it.
                    next = &child;
                    break;
                }
        if (!next)
            return nullptr;
        node = next;
        start = end + 1;
    }
    return node;
}

// Calls `visit(node, path)` for the node and every descendant.
// The objects from a template's root down to one object; its path is spelled out only when needed.
struct Trail {
    // Points into the calling Walk's stack frame and is null at the root, so a Trail must not be
    // kept after the visit returns.
    const Trail* up;
    const json& node;
};

// Recurses up to the root and adds names on the way back, giving "Coin/Body/Label" for a node two
// levels down.
std::string PathOf(const Trail& at) {
    return at.up ? PathOf(*at.up) + "/" + NameOf(at.node) : NameOf(at.node);
}

// Depth first, with a node visited before its children. The children link to `here`, which
// outlives their calls, so no path string is built during the walk.
template <class F> void Walk(const json& node, F&& visit, const Trail* up = nullptr) {
    if (!node.is_object())
        return;
    const Trail here{up, node};
    visit(node, here);
    if (const json* children = Children(node))
        for (const json& child : *children)
            Walk(child, visit, &here);
}

// A missing field and one of another type both give an empty string, which callers treat as not
// set.
std::string Text(const json& component, const char* field) {
    auto it = component.find(field);
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

class Run {
public:
    Run(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report)
        : db_(db), docs_(docs), report_(report) {}

    // Everything reported through here is an error; there are no milder levels in these rules.
    void Fault(const std::string& file, const std::string& path, const std::string& message) {
        report_.Add(FaultLevel::Error, file, path, message);
    }

    // The template's document when the id names an existing prefab; a fault otherwise.
    const json* Template(const std::string& id, const std::string& file, const std::string& path,
                         const char* field) {
        if (id.empty()) {
            Fault(file, path, std::string(field) + " names no template");
            return nullptr;
        }
        std::string error;
        if (!db_.Exists<engine::Prefab>(id, &error)) {
            Fault(file, path, std::string(field) + ": template '" + id + "' does not exist");
            return nullptr;
        }
        // A broken template is the loader's fault to report.
        const json* doc = docs_.Get(id + std::string(kPrefabSuffix));
        // Null can also mean that no fault was added here, so callers take it as nothing further
        // to check and not as a reference they should report.
        return doc && doc->is_object() ? doc : nullptr;
    }

private:
    engine::AssetDatabase& db_;
    ContentDocs& docs_;
    engine::ContentReport& report_;
};

void CheckThrown(Run& run, const json& root, const std::string& file) {
    const std::string rootPath = NameOf(root);
    const json* thrown = ComponentOf(root, "ThrownObject");
    const json* blocks = ComponentOf(root, "LetterBlocks");
    // LetterBlocks inherits the fields of ThrownObject in Describe, so its own component holds
    // thrownExploreFx and radius. If both are present, those two are read from ThrownObject.
    if (!thrown)
        thrown = blocks;
    if (!thrown) {
        run.Fault(file, rootPath, "a thrown template needs a ThrownObject (or LetterBlocks) on its root");
        return;
    }
    if (const json* burst =
            run.Template(Text(*thrown, "thrownExploreFx"), file, rootPath, "thrownExploreFx")) {
        // The particle system may sit on any object of the burst. Walk cannot stop early, so the
        // flag stays set once one is found.
        bool emits = false;
        Walk(*burst, [&](const json& n, const Trail&) { emits = emits || ComponentOf(n, "ParticleSystem"); });
        if (!emits)
            run.Fault(file, rootPath,
                      "thrownExploreFx: '" + Text(*thrown, "thrownExploreFx") + "' has no particle system");
    }
    const auto radius = thrown->find("radius");
    // get<double> is reached only for a number. A missing radius is a fault too, since the
    // component's default of 0 gives no reach.
    if (radius == thrown->end() || !radius->is_number() || !(radius->get<double>() > 0))
        run.Fault(file, rootPath, "radius (the reach on hostages and buildings) must be above 0");
    if (!ComponentOf(root, "Rigidbody"))
        run.Fault(file, rootPath,
                  "the thrown object has no rigid body on its root; the throw cannot move it");

    // Volumes of the root's body: its own and those of children without a body of their own.
    bool solid = false, trigger = false;
    // A std::function because the lambda has to call itself. isRoot keeps the root's own rigid
    // body from ending the search at once.
    std::function<void(const json&, bool)> volumes = [&](const json& n, bool isRoot) {
        // A child with its own body claims its volumes and all those below it, so a trigger under
        // such a child does not count for the root.
        if (!isRoot && ComponentOf(n, "Rigidbody"))
            return;
        // One object may carry several kinds of collider, and each is counted. Without an
        // isTrigger field a collider is taken as solid.
        for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider"})
            if (const json* c = ComponentOf(n, type))
                (c->value("isTrigger", false) ? trigger : solid) = true;
        if (const json* children = Children(n))
            for (const json& child : *children)
                if (child.is_object())
                    volumes(child, false);
    };
    volumes(root, true);
    // A collider sets one of the two flags, so a template needs at least two. The solid one serves
    // OnCollisionEnter and the trigger OnTriggerEnter.
    if (!solid)
        run.Fault(file, rootPath, "no solid collision volume: the thrown object would never land");
    if (!trigger)
        run.Fault(file, rootPath, "no trigger volume: the thrown object would never meet a brick");

    if (blocks) {
        const auto list = blocks->find("blockList");
        if (list == blocks->end() || !list->is_array() || list->empty()) {
            run.Fault(file, rootPath, "LetterBlocks has no faces (blockList)");
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& entry = (*list)[i];
                // Paths start below the template's root. The fault carries the index from 0, so
                // blockList[2] is the third entry.
                if (!entry.is_string() || !Find(root, entry.get<std::string>()))
                    run.Fault(file, rootPath + ": blockList[" + std::to_string(i) + "]",
                              "names no object of the template");
            }
        }
    }
}

void CheckCoinParts(Run& run, const json& root, const std::string& file) {
    // These components may sit on any object, so the whole tree is searched, but the paths in
    // their fields are resolved from the root and not from the object that holds them.
    Walk(root, [&](const json& node, const Trail& at) {
        const json* coin = ComponentOf(node, "EnemyCoin");
        const json* label = ComponentOf(node, "CoinTextUI");
        const json* maker = ComponentOf(node, "CoinRagdoll");
        // Leaving early keeps plain objects from paying for a path string.
        if (!coin && !label && !maker)
            return;
        const std::string path = PathOf(at);
        if (coin) {
            const json* text =
                run.Template(Text(*coin, "coinTextUITemplate"), file, path, "coinTextUITemplate");
            // Has to be on the root because EnemyCoin calls GetComponent on the spawned object
            // itself. A null text is passed over, as Template has dealt with it.
            if (text && !ComponentOf(*text, "CoinTextUI"))
                run.Fault(file, path,
                          "coinTextUITemplate: '" + Text(*coin, "coinTextUITemplate") +
                              "' has no CoinTextUI on its root");
            const std::string body = Text(*coin, "CoinRb");
            // An empty field is kept away from Find, which would search for a child without a
            // name. Unset, dangling and bodiless targets share one message.
            const json* target = body.empty() ? nullptr : Find(root, body);
            if (!target || !ComponentOf(*target, "Rigidbody"))
                run.Fault(file, path, "CoinRb names no rigid body of the template");
        }
        // Without its text CoinTextUI returns before starting a tween, and so before the step that
        // would despawn it.
        if (label) {
            const std::string txt = Text(*label, "coinTxt");
            const json* target = txt.empty() ? nullptr : Find(root, txt);
            if (!target || !ComponentOf(*target, "TextMesh"))
                run.Fault(file, path, "coinTxt names no TextMesh of the template");
        }
        if (maker) {
            const json* made = run.Template(Text(*maker, "coinTemplate"), file, path, "coinTemplate");
            if (made && !ComponentOf(*made, "EnemyCoin"))
                run.Fault(file, path,
                          "coinTemplate: '" + Text(*maker, "coinTemplate") +
                              "' has no EnemyCoin on its root");
        }
    });
}

void CheckPlate(Run& run, const json& root, const std::string& file) {
    const std::string rootPath = NameOf(root);
    const json* armor = ComponentOf(root, "Armor");
    if (!armor) {
        run.Fault(file, rootPath, "a broken plate needs an Armor on its root");
        return;
    }
    const auto list = armor->find("brokenPieceList");
    if (list == armor->end() || !list->is_array() || list->empty()) {
        run.Fault(file, rootPath, "Armor lists no fragments (brokenPieceList)");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = rootPath + ": brokenPieceList[" + std::to_string(i) + "]";
        const json& entry = (*list)[i];
        // An entry that is not a string is reported like a path that leads nowhere. Past the null
        // test below, entry is therefore known to be a string.
        const json* piece = entry.is_string() ? Find(root, entry.get<std::string>()) : nullptr;
        if (!piece) {
            run.Fault(file, at, "names no object of the template");
            // The remaining tests need the object, so go on with the next entry.
            continue;
        }
        if (!ComponentOf(*piece, "Rigidbody"))
            run.Fault(file, at,
                      "fragment '" + entry.get<std::string>() + "' has no rigid body to burst away");
        // A fragment without a layer field counts as layer 0 and is reported as well.
        if (piece->value("layer", 0) != kPieceLayer)
            run.Fault(file, at,
                      "fragment '" + entry.get<std::string>() +
                          "' is not on layer 11 (\"Piece\"); it would stop the gun's ray");
    }
}

} // namespace

void ThrownTemplateRules::Check(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report) {
    Run run(db, docs, report);
    for (const std::string& file : docs.files()) {
        // Both ends are tested because the list may hold other documents too.
        if (!StartsWith(file, "prefabs/") || !EndsWith(file, kPrefabSuffix))
            continue;
        // Unreadable files are the loader's to report.
        const json* root = docs.Get(file);
        if (!root || !root->is_object())
            continue;
        if (StartsWith(file, "prefabs/thrown/"))
            CheckThrown(run, *root, file);
        if (StartsWith(file, "prefabs/armor/"))
            CheckPlate(run, *root, file);
        // Not tied to a folder: coins, their texts and the components that make them are checked
        // wherever they appear.
        CheckCoinParts(run, *root, file);
    }
}
