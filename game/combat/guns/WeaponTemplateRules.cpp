/*
 * Checks the JSON of the gun prefabs, the rifle's bullet and the template store against the gun
 * tables and the shop, and reports mismatches as errors. Check visits each gun template once,
 * following the rifle's to its bullet, then searches the game scene for store components. The
 * checks share one Run, which holds the database, the documents and the report, and one Catalogue
 * with the shop's counts. An empty file name in the Catalogue means there is no shop, and the
 * count checks are then skipped.
 */
#include "game/combat/guns/WeaponTemplateRules.h"
#include "game/content/ContentNode.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EnumTable.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "game/content/ContentDocs.h"
#include "game/data/DataEnumNames.h"
#include "game/data/SharedDataAssets.h"

namespace {

using contentnode::ComponentOf;
using contentnode::Member;

using nlohmann::json;

// Has the same value as shot::kGunBulletLayer, which NormalGun::Fire puts on the bullet. The two
// must change together, and so must the fault text in CheckNormalBullet, which spells the number
// out.
constexpr int kGunBulletLayer = 26;
const char* const kPrefabSuffix = ".prefab.json";

// A missing field and one that is not a string both become an empty string, so callers need only
// one test.
std::string Text(const json* v) {
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// A node's name; an instance node without one takes its prefab's file name.
std::string NodeName(const json& node) {
    if (const json* n = Member(node, "name"); n && n->is_string())
        return n->get<std::string>();
    // "guns/Rifle" gives "Rifle". In an id without a slash find_last_of returns npos, which wraps
    // to 0 when 1 is added, so the whole id is kept.
    const std::string id = Text(Member(node, "prefab"));
    return id.substr(id.find_last_of('/') + 1);
}

// The node at a root-relative object path ("." is the root).
const json* FindNode(const json& root, const std::string& path) {
    if (path == ".")
        return &root;
    const json* node = &root;
    std::size_t start = 0;
    // Takes one path part per round. For "Body/Muzzle" the first round finds the slash at 4 and
    // looks for "Body", then start becomes 5 and the second round looks for "Muzzle" and ends, as
    // no slash is left. Callers reject an empty path before coming here.
    while (node) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const json* children = Member(*node, "children");
        const json* next = nullptr;
        if (children && children->is_array())
            for (const json& c : *children)
                if (NodeName(c) == part) {
                    // The first child with the name wins; a later sibling of the same name is not
                    // searched, even if the rest of the path exists only there.
                    next = &c;
                    break;
                }
        // Null when no child matched, which ends the loop and becomes the result.
        node = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

// Tries the types in the order given and returns the first one present.
const json* ComponentOfAny(const json& node, std::initializer_list<std::string_view> types) {
    for (std::string_view t : types)
        if (const json* c = ComponentOf(node, t))
            return c;
    return nullptr;
}

// A component on the node or below it.
bool HasInTree(const json& node, std::string_view type) {
    // Searches depth first and stops at the first match, the node itself included.
    if (ComponentOf(node, type))
        return true;
    if (const json* children = Member(node, "children"); children && children->is_array())
        for (const json& c : *children)
            if (HasInTree(c, type))
                return true;
    return false;
}

// What the checks share during one Check call. It holds only references, so the database,
// documents and report must outlive it.
class Run {
public:
    Run(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report)
        : db_(db), docs_(docs), report_(report) {}

    void Fault(const std::string& file, const std::string& path, const std::string& message) {
        report_.Add(engine::FaultLevel::Error, file, path, message);
    }

    // The prefab's root node, or null when it does not exist or parse (the loader reports those).
    const json* Prefab(const std::string& id) {
        std::string error;
        // The id is validated first, so a malformed one never reaches the database.
        if (!engine::AssetDatabase::IsValidId(id, &error) || !db_.Exists<engine::Prefab>(id))
            return nullptr;
        // Callers keep this pointer while they fetch further documents, as CheckGunTemplate does
        // with the gun's root, so a later Get must leave earlier documents in place.
        const json* doc = docs_.Get(id + kPrefabSuffix);
        return doc && doc->is_object() ? doc : nullptr;
    }

    // A template field that must name an existing prefab; its root node when it does.
    const json* RequireTemplate(const json& component, const char* field, const std::string& file,
                                const std::string& path) {
        // An unassigned field and an id that leads nowhere get different messages, and both return
        // null so the caller can skip checks that need the root.
        const std::string id = Text(Member(component, field));
        if (id.empty()) {
            Fault(file, path, std::string(field) + ": no template is assigned");
            return nullptr;
        }
        const json* root = Prefab(id);
        if (!root)
            Fault(file, path, std::string(field) + ": the template '" + id + "' does not exist");
        return root;
    }

    // A list of object paths inside a prefab: `expected` entries, each naming an object there.
    void RequireObjects(const json& root, const json& component, const char* field, std::size_t expected,
                        const std::string& catalogue, const std::string& file, const std::string& path) {
        const json* list = Member(component, field);
        // A missing field or one that is not an array counts as 0 entries and so shows up as a
        // count mismatch, unless the shop sells none.
        const std::size_t count = list && list->is_array() ? list->size() : 0;
        if (count != expected)
            Fault(file, path,
                  std::string(field) + ": " + std::to_string(count) + " skins, but " + catalogue + " sells " +
                      std::to_string(expected));
        // Entries are checked even when the count is wrong. With 5 items for sale and 4 entries,
        // the third of them misspelt, there are two faults: one for the count and one for [2].
        for (std::size_t i = 0; i < count; ++i) {
            const std::string entry = Text(&(*list)[i]);
            if (entry.empty() || !FindNode(root, entry))
                Fault(file, path,
                      std::string(field) + "[" + std::to_string(i) + "]: '" + entry +
                          "' is not an object of the template");
        }
    }

    engine::AssetDatabase& db() { return db_; }

private:
    engine::AssetDatabase& db_;
    ContentDocs& docs_;
    engine::ContentReport& report_;
};

// How many weapons and bullets the shop sells, and the file that says so, which the fault texts
// quote. The file stays empty when no shop was given.
struct Catalogue {
    std::size_t weapons = 0, bullets = 0;
    std::string file;
};

// Checks the rifle's bullet template. A missing NormalBullet or camera rig ends the check, while
// the other faults are added and the check goes on, so one run can list several.
void CheckNormalBullet(Run& run, const std::string& id, const Catalogue& shop) {
    const std::string file = id + kPrefabSuffix;
    const json* root = run.Prefab(id);
    if (!root)
        return;
    const json* bullet = ComponentOf(*root, "NormalBullet");
    if (!bullet) {
        run.Fault(file, ".", "the rifle's bullet needs a NormalBullet component on its root");
        return;
    }
    const json* layer = Member(*root, "layer");
    // The type is tested before get<int>(), which throws on a value that is not a number.
    if (!layer || !layer->is_number_integer() || layer->get<int>() != kGunBulletLayer)
        run.Fault(file, ".", "the rifle's bullet must be on layer 26 (GunBullet)");
    if (!shop.file.empty())
        run.RequireObjects(*root, *bullet, "bulletList", shop.bullets, shop.file, file, ".");
    const std::string camPath = Text(Member(*bullet, "BulletCam"));
    // An empty path is treated like one that leads nowhere, so the rig is required.
    const json* rig = camPath.empty() ? nullptr : FindNode(*root, camPath);
    if (!rig) {
        run.Fault(file, ".", "BulletCam: the bullet camera rig is not an object of the template");
        return;
    }
    if (!ComponentOf(*rig, "BulletCameraController"))
        run.Fault(file, camPath, "the bullet camera rig needs a BulletCameraController");
    if (!HasInTree(*rig, "Camera"))
        run.Fault(file, camPath, "the bullet camera rig needs a Camera");
    if (!ComponentOfAny(*root, {"Rigidbody"}))
        run.Fault(file, ".", "the rifle's bullet is pushed by an impulse and needs a Rigidbody");
}

// Checks one template under the name its gun table gives it. The rifle's branch returns after its
// own checks; what follows is for the destroy guns only.
void CheckGunTemplate(Run& run, GunTypeName type, const std::string& key, const std::string& id,
                      const Catalogue& shop) {
    const std::string file = id + kPrefabSuffix;
    const json* root = run.Prefab(id);
    if (!root)
        return; // reported with the gun table
    const bool normal = type == GunTypeName::Normal;
    const json* gun = ComponentOf(*root, normal ? "NormalGun" : "DestroyGun");
    if (!gun) {
        run.Fault(file, ".",
                  std::string("the ") + key + " gun needs a " + (normal ? "NormalGun" : "DestroyGun") +
                      " component on its root");
        return;
    }
    // Both references are optional: an empty one passes, but one that is set must name an object
    // of this prefab.
    for (const char* ref : {"fireFx", "fireFxTrans"}) {
        const std::string path = Text(Member(*gun, ref));
        if (!path.empty() && !FindNode(*root, path))
            run.Fault(file, ".", std::string(ref) + ": '" + path + "' is not an object of the template");
    }
    // Null after a fault has been added, so the checks on the bullet itself are skipped and the
    // same problem is not reported twice.
    const json* bullet = run.RequireTemplate(*gun, "bullet", file, ".");
    const std::string bulletId = Text(Member(*gun, "bullet"));
    if (normal) {
        for (const char* fx : {"bloodFx", "exploreFx", "x2Template"})
            run.RequireTemplate(*gun, fx, file, ".");
        if (!shop.file.empty())
            run.RequireObjects(*root, *gun, "gunList", shop.weapons, shop.file, file, ".");
        if (bullet)
            CheckNormalBullet(run, bulletId, shop);
        return;
    }
    const std::string declared = Text(Member(*gun, "destroyGunType"));
    // DestroyGun::Start picks the firing strategy from this field, not from the gun table, so a
    // mismatch would make the gun fire as another type. A missing field reads as empty and is
    // reported too.
    if (declared != key)
        run.Fault(file, ".",
                  "destroyGunType is '" + declared + "' but the gun table lists this template as " + key);
    // One of the four types is enough. The fault is filed under the bullet's file, since that is
    // the one to edit.
    if (bullet && !ComponentOfAny(*bullet, {"CannonBullet", "BazookaBullet", "PlasmaBullet", "B52Bullet"}))
        run.Fault(bulletId + kPrefabSuffix, ".",
                  "a destroy gun's bullet needs a destroy bullet component on its root");
}

// The template store's display lists: one template per shop item, by item id.
void CheckStore(Run& run, const std::string& file, const json& component, const std::string& path,
                const Catalogue& shop) {
    // Works like RequireObjects, a count first and then each entry, but the entries here are
    // prefab ids and not object paths.
    auto list = [&](const char* field, std::size_t expected, const char* what) {
        const json* l = Member(component, field);
        const std::size_t count = l && l->is_array() ? l->size() : 0;
        if (count != expected)
            run.Fault(file, path,
                      std::string(field) + ": " + std::to_string(count) + " templates, but " + shop.file +
                          " sells " + std::to_string(expected) + " " + what);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string id = Text(&(*l)[i]);
            if (!run.Prefab(id))
                run.Fault(file, path,
                          std::string(field) + "[" + std::to_string(i) + "]: the template '" + id +
                              "' does not exist");
        }
    };
    list("Weapons", shop.weapons, "weapons");
    list("Bullets", shop.bullets, "bullets");
    for (const char* field : {"DefaultWeapon", "DefaultBullet"})
        if (!run.Prefab(Text(Member(component, field))))
            run.Fault(file, path,
                      std::string(field) + ": the template '" + Text(Member(component, field)) +
                          "' does not exist");
}

// Walks the scene's nodes and builds each path on the way down: "Shop" at the top level, then
// "Shop/Store" for its child. The empty prefix at the top avoids a leading slash.
void FindStores(Run& run, const std::string& file, const json& nodes, const std::string& prefix,
                const Catalogue& shop) {
    if (!nodes.is_array())
        return;
    for (const json& node : nodes) {
        const std::string path = prefix.empty() ? NodeName(node) : prefix + "/" + NodeName(node);
        // Finding a store does not end the walk, so others beside or below it are checked as well.
        if (const json* store = ComponentOf(node, "PrefabStorage"))
            CheckStore(run, file, *store, path, shop);
        if (const json* children = Member(node, "children"))
            FindStores(run, file, *children, path, shop);
    }
}

// Takes the first scene of the build list as the game scene. The result is empty when the list is
// missing, malformed or has no usable first entry.
std::string GameSceneFile(ContentDocs& docs) {
    const json* build = docs.Get(engine::SceneLoader::kBuildListFile);
    if (!build)
        return {};
    const json* list = Member(*build, "scenes");
    if (!list || !list->is_array() || list->empty())
        return {};
    const std::string first = Text(&list->front());
    // The suffix is added only to a real name, so the caller can still recognise failure by an
    // empty string.
    return first.empty() ? first : first + engine::SceneLoader::kSceneSuffix;
}

} // namespace

void WeaponTemplateRules::Check(engine::AssetDatabase& db, ContentDocs& docs, const Guns& guns,
                                const Shops& shops, engine::ContentReport& report) {
    Run run(db, docs, report);
    Catalogue shop;
    // Only the first shop is used; the test is needed because front() on an empty container is
    // undefined. Weapons are counted from listDataShopHats and bullets from listDataShopSkins.
    if (!shops.empty()) {
        shop.weapons = shops.front().first->listDataShopHats.size();
        shop.bullets = shops.front().first->listDataShopSkins.size();
        shop.file = shops.front().second;
    }
    std::set<std::string> checked;
    for (const auto& [gun, file] : guns)
        for (const auto& [type, id] : gun->DataGunList) {
            const std::string* key = engine::EnumTableOf<GunTypeName>().NameOf(static_cast<int64_t>(type));
            // insert().second is true only the first time an id is seen, so a template listed
            // under two types is checked under the first one alone. A type with no name in the
            // enum table is skipped before its id is marked.
            if (key && checked.insert(id).second)
                CheckGunTemplate(run, type, *key, id, shop);
        }
    // The store is compared with the shop's counts, so without a shop the scene is not searched.
    if (shop.file.empty())
        return;
    const std::string sceneFile = GameSceneFile(docs);
    const json* scene = sceneFile.empty() ? nullptr : docs.Get(sceneFile);
    if (!scene)
        return; // the build list rules report it
    if (const json* objects = Member(*scene, "objects"))
        FindStores(run, sceneFile, *objects, "", shop);
}
