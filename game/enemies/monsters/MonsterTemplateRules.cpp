/*
 * Checks the monster templates and adds what it finds to a content report. Check picks the files
 * by folder and suffix and gives each its own TemplateCheck, which first indexes the template's
 * objects by path. Run then finds the monster class on the root, follows its reference fields
 * through that index, and goes on to the ragdoll parts and the armour plates. A fault seldom stops
 * the work, so one pass can list several; a root without a monster class ends the check of that
 * file.
 */
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "game/content/ContentNode.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "game/content/ContentDocs.h"

namespace {

using contentnode::ComponentOf;
using contentnode::LayerOf;
using contentnode::NameOf;

using engine::FaultLevel;
using nlohmann::json;

constexpr std::string_view kFolder = "prefabs/monsters/";
constexpr std::string_view kSuffix = ".prefab.json";
constexpr int kBodyPartLayer = 14;
constexpr int kArmourLayer = 21;

constexpr const char* kPartLists[] = {"leftArmPartList",  "rightArmPartList", "leftLegPartList",
                                      "rightLegPartList", "headPart",         "hipPart"};

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
// Unlike StartsWith, this wants at least one character besides the suffix, so a string equal to
// the suffix does not match.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool HasCollider(const json& node) {
    return ComponentOf(node, "BoxCollider") || ComponentOf(node, "SphereCollider") ||
           ComponentOf(node, "CapsuleCollider");
}
// A reference field's path, or empty when it is not set.
std::string RefPath(const json& component, const char* field) {
    // A value that is not a string counts as not set, the same as a missing field.
    auto it = component.find(field);
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The template's objects by their reference path ("." for the root).
class Tree {
public:
    // The index holds pointers into the document, so the JSON must outlive the Tree and stay
    // unchanged. Paths leave out the root's own name: a child "Model" with a child "Hip" gives
    // "Model" and "Model/Hip".
    explicit Tree(const json& root) {
        byPath_["."] = &root;
        Walk(root, "");
    }
    const json* Find(const std::string& path) const {
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second;
    }
    // Paths at or below `path`, in file order.
    std::vector<std::string> Below(const std::string& path) const {
        std::vector<std::string> out;
        // The added slash keeps siblings with a longer name out: "Puppet" takes "Puppet/Hip" but
        // not "Puppet2/Hip". For "." every listed path matches, but the root itself is not in
        // order_ and so is left out.
        for (const std::string& p : order_)
            if (path == "." || p == path || StartsWith(p, path + "/"))
                out.push_back(p);
        return out;
    }

private:
    void Walk(const json& node, const std::string& prefix) {
        auto children = node.find("children");
        if (children == node.end() || !children->is_array())
            return;
        for (const json& child : *children) {
            if (!child.is_object())
                continue;
            const std::string path = prefix.empty() ? NameOf(child) : prefix + "/" + NameOf(child);
            byPath_.emplace(path, &child); // the first of equal names, as a path lookup finds it
            // Listed before going down a level, so a parent comes ahead of its children.
            order_.push_back(path);
            Walk(child, path);
        }
    }
    std::map<std::string, const json*> byPath_;
    std::vector<std::string> order_;
};

// Checks one template. The file name, the document and the report are held by reference, so all
// three must outlive the object.
class TemplateCheck {
public:
    TemplateCheck(const std::string& file, const json& root, engine::ContentReport& report)
        : file_(file), root_(root), tree_(root), report_(report), rootName_(NameOf(root)) {}

    void Run(const std::string& expectedClass) {
        const auto& classes = MonsterTemplateRules::Classes();
        const json* monster = nullptr;
        // The first class in the order of Classes() wins if the root carries more than one.
        for (const std::string& cls : classes)
            if (const json* c = ComponentOf(root_, cls)) {
                monster = c;
                break;
            }
        if (!monster) {
            Fault(rootName_, "the root carries no monster class (" + expectedClass + " for this template)");
            return;
        }
        const std::string cls = monster->value("type", "");
        // A wrong class is reported, but the remaining checks still run against the class that is
        // there.
        if (cls != expectedClass)
            Fault(rootName_, "the root carries " + cls + " but the template is the " + expectedClass);

        // Require has already reported an unset reference or a missing Animator and returned null,
        // so the relay is looked for only on a valid animator object.
        if (const json* model = Require(*monster, "enemyAnimator", "Animator");
            model && !ComponentOf(*model, "MonsterAnimationEvents"))
            Fault(ObjectPath(RefPath(*monster, "enemyAnimator")),
                  "the animator's object has no MonsterAnimationEvents: the clips' throw, footstep and "
                  "get-up events would reach no monster");
        Require(*monster, "puppet", "PuppetMaster");
        Require(*monster, "hpImg", "Image");
        // With no component named, it is enough that the field leads to an existing object.
        Require(*monster, "hpBar", nullptr);
        Require(*monster, "centerExplosion", nullptr);
        Require(*monster, "modelEnemy", nullptr);
        const json* puppetRoot = Require(*monster, "puppetObj", nullptr);
        if (RefPath(*monster, "deathMaterial").empty())
            Fault(rootName_, cls + ".deathMaterial is not set: flying pieces would keep no look");
        auto speed = monster->find("speed");
        // A missing speed, one that is not a number, zero and negative values all end in the same
        // fault.
        if (speed == monster->end() || !speed->is_number() || !(speed->get<double>() > 0))
            Fault(rootName_, cls + ".speed must be above 0: the monster would never walk");
        // Generated levels choose by these; one left out would read false and let the kind throw
        // or lose limbs.
        for (const char* flag : {"neverThrows", "breaksOnlyWhole"})
            if (auto it = monster->find(flag); it == monster->end() || !it->is_boolean())
                Fault(rootName_, cls + "." + flag + " must say true or false");

        // Without a valid ragdoll object there is nothing to match the pieces against, and Require
        // has already reported why.
        if (puppetRoot)
            CheckParts(*monster, cls, RefPath(*monster, "puppetObj"));
        // ArmorFuzzo is checked even without the field, so that a missing list is reported. Other
        // classes are checked only if they have the field, and an empty list is then a fault for
        // them too.
        if (cls == "ArmorFuzzo" || monster->contains("brokenObjectList"))
            CheckArmour(*monster, cls);
    }

private:
    // Turns a reference path into the one shown in the report: under a root named "Titan", "."
    // becomes "Titan" and "Model/Hip" becomes "Titan/Model/Hip".
    std::string ObjectPath(const std::string& refPath) const {
        return refPath == "." ? rootName_ : rootName_ + "/" + refPath;
    }
    void Fault(const std::string& path, const std::string& message, FaultLevel level = FaultLevel::Error) {
        report_.Add(level, file_, path, message);
    }

    // The object a reference field names, with the component the code takes from it.
    const json* Require(const json& monster, const char* field, const char* component) {
        // Each way to fail adds one fault and returns null, so callers need not report it again
        // and only skip what depends on the object.
        const std::string cls = monster.value("type", "");
        const std::string path = RefPath(monster, field);
        if (path.empty()) {
            Fault(rootName_, cls + "." + field + " is not set");
            return nullptr;
        }
        const json* node = tree_.Find(path);
        if (!node) {
            Fault(rootName_, cls + "." + field + " names no object: '" + path + "'");
            return nullptr;
        }
        if (component && !ComponentOf(*node, component)) {
            Fault(ObjectPath(path),
                  cls + "." + field + " names an object without the " + component + " it needs");
            return nullptr;
        }
        return node;
    }

    // Every piece names a part volume of the ragdoll; the volumes are on the body-part layer.
    void CheckParts(const json& monster, const std::string& cls, const std::string& puppetPath) {
        std::map<std::string, std::string> volumes; // name -> path
        for (const std::string& path : tree_.Below(puppetPath)) {
            const json& node = *tree_.Find(path);
            // A part volume needs the body and the collider on the same object; one without the
            // other is passed over.
            if (!ComponentOf(node, "Rigidbody") || !HasCollider(node))
                continue;
            // The first object of a name is kept, while the layer is checked for each volume,
            // including those with a repeated name.
            volumes.emplace(NameOf(node), path);
            if (LayerOf(node) != kBodyPartLayer)
                Fault(ObjectPath(path), "is a ragdoll part volume on layer " + std::to_string(LayerOf(node)) +
                                            ": shots find monsters' parts on layer " +
                                            std::to_string(kBodyPartLayer));
        }
        if (volumes.empty())
            Fault(ObjectPath(puppetPath), "the ragdoll has no part volumes (bodies with a collision volume)");
        std::map<std::string, std::vector<std::string>> names; // list -> piece names
        for (const char* list : kPartLists) {
            auto it = monster.find(list);
            // An absent list is no fault at this point; only the two lists passed to needs below
            // must exist.
            if (it == monster.end() || !it->is_array())
                continue;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string where = cls + "." + list + "[" + std::to_string(i) + "]";
                const std::string path = (*it)[i].is_string() ? (*it)[i].get<std::string>() : std::string();
                // An entry that is empty or not a string is treated like a path that leads nowhere
                // and is reported.
                const json* piece = path.empty() ? nullptr : tree_.Find(path);
                if (!piece) {
                    Fault(rootName_, where + " names no object: '" + path + "'");
                    continue;
                }
                // Pieces and volumes are matched by the object's own name, not by path: a piece at
                // "Model/Arm/RightHand" fits a volume at "Puppet/Hips/RightHand".
                const std::string name = NameOf(*piece);
                names[list].push_back(name);
                if (!volumes.count(name))
                    Fault(ObjectPath(path), where + " is named '" + name +
                                                "', which names no part volume under '" + puppetPath +
                                                "': a hit there would never break it");
            }
        }
        // Indexing the map creates an empty entry for a list that was absent, so a missing list
        // and a list without the wanted name give the same fault.
        auto needs = [&](const char* list, const char* name, const char* why) {
            const auto& got = names[list];
            if (std::find(got.begin(), got.end(), name) == got.end())
                Fault(rootName_, cls + "." + list + " has no piece named '" + name + "': " + why);
        };
        needs("rightArmPartList", "RightHand", "a thrower holds what it throws there");
        needs("headPart", "Neck", "head shots are told by that name");
    }

    void CheckArmour(const json& monster, const std::string& cls) {
        auto list = monster.find("brokenObjectList");
        if (list == monster.end() || !list->is_array() || list->empty()) {
            Fault(rootName_, cls + ".brokenObjectList is empty: the monster wears no plates");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = cls + ".brokenObjectList[" + std::to_string(i) + "]";
            const std::string path = (*list)[i].is_string() ? (*list)[i].get<std::string>() : std::string();
            if (path.empty())
                continue; // an empty entry is skipped by the code
            const json* plate = tree_.Find(path);
            // Null covers both a path that leads to no object and an object without the component,
            // and both get the same message.
            const json* broken = plate ? ComponentOf(*plate, "BrokenObject") : nullptr;
            if (!broken) {
                Fault(rootName_, where + " names no object with a BrokenObject: '" + path + "'");
                continue;
            }
            // The layer, collider and broken template are tested independently, so one plate can
            // give up to three faults.
            if (LayerOf(*plate) != kArmourLayer)
                Fault(ObjectPath(path), "is an armour plate on layer " + std::to_string(LayerOf(*plate)) +
                                            ": shots tell plates by layer " + std::to_string(kArmourLayer));
            if (!HasCollider(*plate))
                Fault(ObjectPath(path),
                      "is an armour plate without a collision volume: no shot can reach it");
            if (RefPath(*broken, "brokenTemplate").empty())
                Fault(ObjectPath(path),
                      "BrokenObject.brokenTemplate: the plate has no broken template to shatter into");
        }
    }

    const std::string& file_;
    const json& root_;
    Tree tree_;
    engine::ContentReport& report_;
    std::string rootName_;
};

} // namespace

// The vector is built on the first call and the same one is returned afterwards. Its order decides
// which class Run picks when a root has several.
const std::vector<std::string>& MonsterTemplateRules::Classes() {
    static const std::vector<std::string> classes = {"Fuzzo", "FlyFuzzo", "FlyBaby",   "FlyBunny",  "Baby",
                                                     "Titan", "Green",    "Orange",    "Purple",    "Blue",
                                                     "Mommy", "Bunny",    "CoinFuzzo", "ArmorFuzzo"};
    return classes;
}

void MonsterTemplateRules::Check(ContentDocs& docs, engine::ContentReport& report) {
    for (const std::string& file : docs.files()) {
        if (!StartsWith(file, kFolder) || !EndsWith(file, kSuffix))
            continue;
        // A file that does not parse is the loader's fault to report.
        const json* doc = docs.Get(file);
        if (!doc || !doc->is_object())
            continue;
        // What is left between folder and suffix is the expected class:
        // "prefabs/monsters/Titan.prefab.json" has 34 characters, less 17 and 12 leaves the 5 of
        // "Titan". The folder has no dot and the suffix starts with one, so they cannot overlap
        // and the length cannot drop below zero.
        const std::string stem = file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size());
        TemplateCheck(file, *doc, report).Run(stem);
    }
}
