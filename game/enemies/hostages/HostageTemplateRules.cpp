/*
 * Checks prefab documents as plain JSON and reports what hostage and pet templates lack. Check
 * walks the files, makes one TemplateCheck per prefab and hands the root's BaseHostage or
 * PetController to CheckHostage or CheckPet. Those resolve object references through Referenced,
 * which files a fault and returns null on failure, so checks that depend on the missing part are
 * skipped. Controllers and materials come from the same ContentDocs while the prefab is still in
 * use, so its document must stay valid across further Get calls. Hostage templates are also
 * tallied across files for one last fault.
 */
#include "game/enemies/hostages/HostageTemplateRules.h"
#include "game/content/ContentNode.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/content/ContentDocs.h"

namespace {

using engine::FaultLevel;
using nlohmann::json;

constexpr std::string_view kPrefabSuffix = ".prefab.json";

// The comparison is clamped to the string's length, so a string shorter than the prefix simply
// compares unequal.
bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
// Strictly longer: a name that is nothing but the suffix does not match. The size test also keeps
// the subtraction from wrapping below zero.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Returns the first component in document order whose type is among `types`; the order of `types`
// does not matter. The pointer leads into `node` and is valid only as long as that document is. A
// missing or non-array list gives null, and entries without a string type are passed over.
const json* ComponentOf(const json& node, std::initializer_list<std::string_view> types) {
    auto list = node.find("components");
    if (list == node.end() || !list->is_array())
        return nullptr;
    for (const json& c : *list) {
        auto it = c.is_object() ? c.find("type") : c.end();
        if (it == c.end() || !it->is_string())
            continue;
        const std::string& type = it->get_ref<const std::string&>();
        for (std::string_view t : types)
            if (type == t)
                return &c;
    }
    return nullptr;
}

// An absent field and one of the wrong type both read as empty, so callers need only one test.
std::string StringField(const json& component, const char* field) {
    auto v = component.find(field);
    return v != component.end() && v->is_string() ? v->get<std::string>() : std::string();
}
// A value of the wrong JSON type, such as a quoted "3", gives the fallback just as an absent one
// does.
double NumberField(const json& component, const char* field, double fallback) {
    auto v = component.find(field);
    return v != component.end() && v->is_number() ? v->get<double>() : fallback;
}
bool BoolField(const json& component, const char* field, bool fallback) {
    auto v = component.find(field);
    return v != component.end() && v->is_boolean() ? v->get<bool>() : fallback;
}

// One template file: where its faults go and how its object paths read.
class TemplateCheck {
public:
    // Holds references to the file name, document and report, so all of them must outlive the
    // check; only the root name is a copy.
    TemplateCheck(ContentDocs& docs, const std::string& file, const json& doc, engine::ContentReport& report)
        : docs_(docs), file_(file), doc_(doc), report_(report),
          rootName_(contentnode::NameOf(doc, "GameObject")) {}

    void Fault(const std::string& path, const std::string& message) {
        report_.Add(FaultLevel::Error, file_, path, message);
    }
    const std::string& rootName() const { return rootName_; }

    // The object a reference names ("." is the root); null when it names none.
    const json* Node(std::string_view path) const {
        // Peels one name off the front per round: "Body/Head" looks for "Body" among the root's
        // children, then for "Head" among the children of Body. An empty rest ends the walk.
        const json* cur = &doc_;
        while (!path.empty() && path != ".") {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            auto children = cur->find("children");
            if (children == cur->end() || !children->is_array())
                return nullptr;
            const json* next = nullptr;
            // There is no early exit, so when siblings share a name the last one is taken.
            for (const json& c : *children)
                if (c.is_object() && contentnode::NameOf(c, "GameObject") == part)
                    next = &c;
            if (!next)
                return nullptr;
            cur = next;
        }
        return cur;
    }
    // Builds the path shown in faults: with a root named "Hostage", "." gives "Hostage" and
    // "Body/Head" gives "Hostage/Body/Head".
    std::string PathOf(std::string_view ref) const {
        return ref.empty() || ref == "." ? rootName_ : rootName_ + "/" + std::string(ref);
    }

    // The component of one of `types` on the object that `field` of `owner` names, with a fault
    // saying what is missing otherwise.
    const json* Referenced(const json& owner, const char* ownerType, const char* field,
                           std::initializer_list<std::string_view> types, const char* what,
                           std::string* where = nullptr) {
        // Faults go to one of two places: a bad reference is reported at the owner's field, such
        // as "Hostage/BaseHostage.hostageCol", a missing component at the object referred to.
        const std::string ref = StringField(owner, field);
        const std::string at = rootName_ + "/" + ownerType + "." + field;
        // Empty has to be caught before Node, which would take it for the root; a reference to the
        // root must be written as ".".
        if (ref.empty()) {
            Fault(at, std::string("names no ") + what);
            return nullptr;
        }
        const json* node = Node(ref);
        if (!node) {
            Fault(at, "names '" + ref + "', which is not an object of the template");
            return nullptr;
        }
        const json* c = ComponentOf(*node, types);
        if (!c)
            Fault(PathOf(ref),
                  std::string("has no ") + what + ", which " + ownerType + "." + field + " needs");
        // Set as soon as the object is found, even if the component is missing; the callers use it
        // only after a non-null result.
        if (where)
            *where = ref;
        return c;
    }

    // The parameters of the controller the animator at `path` plays: name -> type.
    bool ControllerParameters(const json& animator, const std::string& path,
                              std::vector<std::pair<std::string, std::string>>& out, std::string& id) {
        id = StringField(animator, "controller");
        if (id.empty()) {
            Fault(path, "the animator plays no controller");
            return false;
        }
        const json* doc = docs_.Get(id + ".controller.json");
        if (!doc || !doc->is_object()) {
            Fault(path, "the animator's controller '" + id + "' does not load");
            return false;
        }
        // A controller without a parameter list still counts as loaded and leaves `out` empty, so
        // RequireParameters then reports each wanted parameter.
        if (auto params = doc->find("parameters"); params != doc->end() && params->is_array())
            for (const json& p : *params)
                if (p.is_object())
                    out.emplace_back(StringField(p, "name"), StringField(p, "type"));
        return true;
    }
    // Files nothing more when the controller is unusable, because ControllerParameters has already
    // reported that.
    void RequireParameters(const json& animator, const std::string& path,
                           std::initializer_list<std::pair<const char*, const char*>> wanted) {
        std::vector<std::pair<std::string, std::string>> params;
        std::string id;
        if (!ControllerParameters(animator, path, params, id))
            return;
        for (auto [name, type] : wanted) {
            bool found = false;
            // Name and type must both match: an "Idle" declared as Bool does not satisfy a wanted
            // Trigger.
            for (const auto& [n, t] : params)
                found = found || (n == name && t == type);
            if (!found)
                Fault(path, "the controller '" + id + "' has no " + type + " parameter \"" + name + "\"");
        }
    }

    bool MaterialExists(const std::string& id) const { return docs_.Has(id + ".mat.json"); }
    // The texture may be given in two forms: a non-empty string, or an object with a non-empty
    // "texture" string. A material that does not load counts as having none.
    bool MaterialHasTexture(const std::string& id) const {
        const json* doc = docs_.Get(id + ".mat.json");
        if (!doc || !doc->is_object())
            return false;
        auto props = doc->find("properties");
        if (props == doc->end() || !props->is_object())
            return false;
        auto tex = props->find("_MainTex");
        return tex != props->end() && ((tex->is_string() && !tex->get<std::string>().empty()) ||
                                       (tex->is_object() && !StringField(*tex, "texture").empty()));
    }

    // Every rigid body below `node` must start kinematic: the animator poses a living hostage.
    void RequireKinematic(const json& node, const std::string& path) {
        // The check includes `node` itself. An absent isKinematic reads as false and is therefore
        // a fault; only the first Rigidbody on each object is looked at.
        if (const json* body = ComponentOf(node, {"Rigidbody"});
            body && !BoolField(*body, "isKinematic", false))
            Fault(path,
                  "its rigid body is not kinematic: the ragdoll would fall apart before the hostage dies");
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (const json& c : *children)
                if (c.is_object())
                    RequireKinematic(c, path + "/" + contentnode::NameOf(c, "GameObject"));
    }

    const json& doc() const { return doc_; }

private:
    ContentDocs& docs_;
    const std::string& file_;
    const json& doc_;
    engine::ContentReport& report_;
    std::string rootName_;
};

// Whether any object below `node` (not the node itself) carries a component of `type`.
bool BelowHas(const json& node, const char* type) {
    // Searches depth first and stops at the first hit. Check uses it to catch a BaseHostage that
    // was put on a child instead of the root.
    auto children = node.find("children");
    if (children == node.end() || !children->is_array())
        return false;
    for (const json& c : *children)
        if (c.is_object() && (ComponentOf(c, {type}) || BelowHas(c, type)))
            return true;
    return false;
}

// Each block resolves its own reference, so one broken reference does not hide faults in the
// others.
void CheckHostage(TemplateCheck& t, const json& hostage) {
    if (const json* animator =
            t.Referenced(hostage, "BaseHostage", "hostageAnimator", {"Animator"}, "animator")) {
        const std::string path = t.PathOf(StringField(hostage, "hostageAnimator"));
        t.RequireParameters(*animator, path,
                            {{"Idle", "Trigger"}, {"Hide", "Trigger"}, {"idleIndex", "Int"}});
    }
    if (const json* agent = t.Referenced(hostage, "BaseHostage", "hostageAgent", {"NavMeshAgent"}, "agent")) {
        const std::string path = t.PathOf(StringField(hostage, "hostageAgent"));
        // An absent speed counts as 3.5 and passes; an explicit 0 or a negative number is the
        // fault.
        if (!(NumberField(*agent, "speed", 3.5) > 0))
            t.Fault(path, "the agent has no speed: a hiding hostage would never leave");
        if (!(NumberField(*agent, "stoppingDistance", 0) >= 0))
            t.Fault(path, "the agent's stopping distance is negative");
    }
    std::string colAt;
    if (const json* col =
            t.Referenced(hostage, "BaseHostage", "hostageCol",
                         {"BoxCollider", "SphereCollider", "CapsuleCollider"}, "collision volume", &colAt)) {
        // Referenced has just succeeded with this same path, so Node cannot return null here. An
        // object without a layer field reads as layer 0 and is reported.
        const json* node = t.Node(colAt);
        const int layer = node->value("layer", 0);
        if (layer != HostageTemplateRules::kHostageLayer)
            t.Fault(t.PathOf(colAt), "the hostage's volume is on layer " + std::to_string(layer) +
                                         "; shots find hostages on layer " +
                                         std::to_string(HostageTemplateRules::kHostageLayer));
        if (!BoolField(*col, "isTrigger", false))
            t.Fault(t.PathOf(colAt), "the hostage's volume is not a trigger: monsters walking into it "
                                     "would not be reported");
    }
    if (const json* renderer =
            t.Referenced(hostage, "BaseHostage", "hostageRenderer", {"MeshRenderer"}, "mesh renderer")) {
        auto mats = renderer->find("materials");
        if (mats == renderer->end() || !mats->is_array() || mats->empty())
            t.Fault(t.PathOf(StringField(hostage, "hostageRenderer")),
                    "the body renderer has no material to keep for a revive");
    }
    const std::string death = StringField(hostage, "deathMaterial");
    if (death.empty())
        t.Fault(t.rootName() + "/BaseHostage.deathMaterial", "names no material");
    else if (!t.MaterialExists(death))
        t.Fault(t.rootName() + "/BaseHostage.deathMaterial", "material '" + death + "' does not exist");
    std::string fxAt;
    if (t.Referenced(hostage, "BaseHostage", "emojiFx", {"ParticleSystem"}, "particle system", &fxAt)) {
        const json* node = t.Node(fxAt);
        // Renderer, material and texture are tested in that order, each needing the one before, so
        // at most one of these three faults is filed per template.
        const json* renderer = ComponentOf(*node, {"ParticleSystemRenderer"});
        const std::string material = renderer ? StringField(*renderer, "material") : std::string();
        if (!renderer)
            t.Fault(t.PathOf(fxAt), "the emoji bubble has no particle renderer to show the face");
        else if (material.empty())
            t.Fault(t.PathOf(fxAt), "the emoji bubble's renderer has no material");
        else if (!t.MaterialHasTexture(material))
            t.Fault(t.PathOf(fxAt), "the emoji bubble's material '" + material + "' shows no texture");
    }
    // Starts at the template's root, so bodies on objects that BaseHostage does not refer to are
    // covered too.
    t.RequireKinematic(t.doc(), t.rootName());
}

void CheckPet(TemplateCheck& t, const json& pet) {
    if (const json* animator = t.Referenced(pet, "PetController", "animator", {"Animator"}, "animator"))
        t.RequireParameters(*animator, t.PathOf(StringField(pet, "animator")),
                            {{"Run", "Bool"}, {"Action", "Trigger"}});
    // Only presence is required: unlike the hostage's agent, this one's speed and stopping
    // distance are not examined.
    t.Referenced(pet, "PetController", "navMeshAgent", {"NavMeshAgent"}, "agent");
}

} // namespace

void HostageTemplateRules::Check(ContentDocs& docs, engine::ContentReport& report) {
    int onBuilding = 0, onGround = 0;
    for (const std::string& file : docs.files()) {
        if (!EndsWith(file, kPrefabSuffix))
            continue;
        // The folders only decide when a missing component is a fault. A prefab stored elsewhere
        // is still checked in full if its root carries BaseHostage or PetController.
        const bool hostageFolder = StartsWith(file, "prefabs/hostages/");
        const bool petFolder = StartsWith(file, "prefabs/pets/");
        // The loader's own validation reports unreadable files.
        const json* doc = docs.Get(file);
        if (!doc || !doc->is_object())
            continue;
        TemplateCheck t(docs, file, *doc, report);
        const json* hostage = ComponentOf(*doc, {"BaseHostage"});
        const json* pet = ComponentOf(*doc, {"PetController"});
        if (!hostage && (hostageFolder || BelowHas(*doc, "BaseHostage")))
            t.Fault(t.rootName(), "a hostage template carries BaseHostage on its root, where the level "
                                  "manager looks for it");
        if (!pet && petFolder)
            t.Fault(t.rootName(), "a pet template carries PetController on its root");
        if (hostage) {
            CheckHostage(t, *hostage);
            // The conditional yields one of the two counters itself, and ++ raises that one. A
            // template without the flag counts as standing on the ground.
            ++(BoolField(*hostage, "isOnBuildingState", false) ? onBuilding : onGround);
        }
        if (pet)
            CheckPet(t, *pet);
    }
    // A fault needs at least one hostage template and one counter at zero: 4 on the ground and 0
    // on buildings is reported, 0 and 0 is not.
    if (onBuilding + onGround > 0 && (onBuilding == 0 || onGround == 0))
        report.Add(FaultLevel::Error, "prefabs/hostages", "",
                   onBuilding == 0 ? "no hostage template stands on a building (isOnBuildingState)"
                                   : "every hostage template stands on a building (isOnBuildingState)");
}
