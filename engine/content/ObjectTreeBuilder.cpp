/*
 * Turns prefab and scene JSON into game objects with components, gathering faults on the way
 * instead of stopping at the first. BuildPrefab and BuildScene open a frame for their file and
 * recurse through BuildNode, which hands nodes with a "prefab" key to BuildInstance; that builds
 * the inner prefab in a frame of its own and then applies the instance's changes on top. Fields
 * holding object references are only queued during this walk, so the caller must run
 * WireReferences after building, while the JSON is still alive. One fatal fault marks the whole
 * build as failed.
 */
#include "engine/content/ObjectTreeBuilder.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/FieldReading.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

namespace {
// At the top the parent path is empty, so names get no leading slash: "" and "Gun" give "Gun",
// then "Gun" and "Barrel" give "Gun/Barrel".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
// The result points into `node` and is null only when the key is not there: an explicit JSON null
// still yields a pointer, so callers check the type as well.
const json* Member(const json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}
} // namespace

void ObjectTreeBuilder::Fault(FaultLevel level, const Frame& frame, const std::string& path,
                              std::string message) {
    // Raising the flag does not end the walk; siblings are still built, so that one load can show
    // further faults.
    if (level == FaultLevel::Fatal)
        fatal_ = true;
    report_.Add(level, frame.file, path, std::move(message) + frame.context);
}

// Takes over faults that ReadContentField wrote to a separate report. That function knows nothing
// of frames, so the frame's context, which names the enclosing instances, is added here. Each
// fault is copied because its message is changed.
void ObjectTreeBuilder::Merge(ContentReport& faults, const Frame& frame) {
    for (ContentFault f : faults.faults()) {
        f.message += frame.context;
        fatal_ = fatal_ || f.level == FaultLevel::Fatal;
        report_.Add(std::move(f));
    }
}

GameObject* ObjectTreeBuilder::BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene,
                                           bool& rootActive) {
    // Pending fields keep pointers to this frame, and nested instances add more frames while it is
    // in use, so `frames_` must not move its elements when it grows.
    Frame& frame = frames_.emplace_back();
    frame.file = prefab.assetFile();
    rootActive = true;
    nesting_.push_back(&prefab);
    GameObject* root = BuildNode(prefab.root(), frame, parent, scene, "", 0, &rootActive, prefab.rootName());
    nesting_.pop_back();
    frame.root = root;
    return root;
}

bool ObjectTreeBuilder::BuildScene(const json& document, const std::string& file, Scene& scene) {
    Frame& frame = frames_.emplace_back();
    frame.file = file;
    frame.scene = &scene;
    if (!document.is_object()) {
        Fault(FaultLevel::Fatal, frame, "",
              std::string("a scene file is an object with \"objects\", not ") +
                  ContentJson::Describe(document));
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "settings" && it.key() != "objects")
            Fault(FaultLevel::Warning, frame, "", "unknown key '" + it.key() + "' (ignored)");
    if (const json* settings = Member(document, "settings")) {
        if (!settings->is_object()) {
            Fault(FaultLevel::Error, frame, "", "settings must be an object");
        } else {
            for (auto it = settings->begin(); it != settings->end(); ++it) {
                if (it.key() != "skybox")
                    Fault(FaultLevel::Warning, frame, "", "unknown setting '" + it.key() + "' (ignored)");
                else if (it->is_string())
                    scene.skybox = it->get<std::string>();
                else if (!it->is_null())
                    Fault(FaultLevel::Error, frame, "", "settings.skybox must be a material id");
            }
        }
    }
    const json* objects = Member(document, "objects");
    if (objects && !objects->is_array()) {
        Fault(FaultLevel::Fatal, frame, "", "objects must be an array of object nodes");
        return false;
    }
    if (objects) {
        for (const json& node : *objects) {
            bool active = true;
            // A scene root gets its active flag only here, after its whole subtree is built and
            // after any instance overrides, which may have changed the flag.
            if (GameObject* root = BuildNode(node, frame, nullptr, &scene, "", 0, &active, "GameObject"))
                root->SetActiveAfterLoad(active);
        }
    }
    // References are still pending at this point, so true means that the structure was built, not
    // that the paths in it resolve.
    return !fatal_;
}

// Unknown keys only warn and do not stop the build. The two flags widen the accepted set: an
// instance may also carry "prefab" and "overrides", an override entry "path".
void ObjectTreeBuilder::CheckKeys(const json& node, const Frame& frame, const std::string& path,
                                  bool instance, bool overrideEntry) {
    static constexpr const char* common[] = {"name",     "active", "tag",        "layer",   "position",
                                             "rotation", "scale",  "components", "children"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        bool known = std::find(std::begin(common), std::end(common), key) != std::end(common);
        known = known || (instance && (key == "prefab" || key == "overrides")) ||
                (overrideEntry && key == "path");
        if (known)
            continue;
        if (key == "overrides")
            Fault(FaultLevel::Warning, frame, path, "only prefab instances take \"overrides\" (ignored)");
        else
            Fault(FaultLevel::Warning, frame, path, "unknown key '" + key + "' (ignored)");
    }
}

GameObject* ObjectTreeBuilder::BuildNode(const json& node, Frame& frame, Transform* parent, Scene* scene,
                                         const std::string& parentPath, int depth, bool* topActive,
                                         const std::string& defaultName) {
    if (!node.is_object()) {
        Fault(FaultLevel::Fatal, frame, parentPath,
              std::string("an object node must be a JSON object, not ") + ContentJson::Describe(node));
        return nullptr;
    }
    // Bounds the recursion, since deeply nested JSON could otherwise exhaust the stack.
    if (depth > kMaxDepth) {
        Fault(FaultLevel::Fatal, frame, parentPath,
              "objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // The count runs across nested prefabs, not per file. Only the first object past the limit
    // reports: with a limit of N, object N+1 adds the one fault and later ones return null
    // silently.
    if (++objects_ > kMaxObjects) {
        if (objects_ == kMaxObjects + 1)
            Fault(FaultLevel::Fatal, frame, parentPath,
                  "the tree has more than " + std::to_string(kMaxObjects) + " objects");
        return nullptr;
    }
    if (node.contains("prefab"))
        return BuildInstance(node, frame, parent, scene, parentPath, depth, topActive);

    std::string name = defaultName;
    if (const json* n = Member(node, "name")) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            Fault(FaultLevel::Error, frame, Join(parentPath, name), "name must be a string");
    }
    const std::string path = Join(parentPath, name);
    CheckKeys(node, frame, path, false, false);
    // `topActive` is non-null only for the root of a tree. That object is made dormant so that it
    // does not wake before its tree is complete, and its active flag goes back to the caller;
    // descendants are created directly under their parent.
    GameObject* go =
        topActive ? GameObject::CreateDormant(name, parent, scene) : GameObject::Create(name, parent);
    ApplyProperties(node, *go, frame, path, topActive, false);
    AddComponents(node, *go, frame, path, false);
    BuildChildren(node, *go, frame, path, depth);
    return go;
}

GameObject* ObjectTreeBuilder::BuildInstance(const json& node, Frame& frame, Transform* parent, Scene* scene,
                                             const std::string& parentPath, int depth, bool* topActive) {
    const json& idValue = node["prefab"];
    std::string label = Join(parentPath, "(prefab instance)");
    if (!idValue.is_string()) {
        Fault(FaultLevel::Fatal, frame, label, "\"prefab\" must be a prefab id");
        return nullptr;
    }
    const std::string id = idValue.get<std::string>();
    std::string error;
    const Prefab* prefab = db_.Load<Prefab>(id, &error);
    if (!prefab) {
        Fault(FaultLevel::Fatal, frame, label, "nested prefab '" + id + "' cannot be used: " + error);
        return nullptr;
    }
    // A prefab still being built must not appear again below itself, or the recursion would not
    // end by itself. If A holds B and B holds A, the fault shows "A -> B -> A".
    if (std::find(nesting_.begin(), nesting_.end(), prefab) != nesting_.end()) {
        std::string chain;
        for (const Prefab* p : nesting_)
            chain += p->assetId() + " -> ";
        Fault(FaultLevel::Fatal, frame, label, "prefab nesting cycle: " + chain + id);
        return nullptr;
    }
    // `nesting_` does not hold this prefab yet, so >= lets at most kMaxPrefabNesting prefabs be
    // open at once.
    if (static_cast<int>(nesting_.size()) >= kMaxPrefabNesting) {
        Fault(FaultLevel::Fatal, frame, label,
              "prefabs are nested deeper than " + std::to_string(kMaxPrefabNesting) + " levels");
        return nullptr;
    }
    std::string name = prefab->rootName();
    // A name of the wrong type is passed over without a fault here, because ApplyProperties
    // reports it below.
    if (const json* n = Member(node, "name"); n && n->is_string())
        name = n->get<std::string>();
    const std::string path = Join(parentPath, name);
    CheckKeys(node, frame, path, true, false);

    Frame& inner = frames_.emplace_back();
    inner.file = prefab->assetFile();
    // Faults inside the prefab name its own file, so the context adds where it was instantiated.
    // Putting the outer context last lists nested instances from the innermost outwards.
    inner.context = " (in the instance at '" + path + "' of " + frame.file + ")" + frame.context;
    nesting_.push_back(prefab);
    // `depth` is passed unchanged, since the prefab's root takes the place of the instance node
    // instead of lying below it. The path restarts at "", so paths in the prefab's own faults are
    // relative to that prefab.
    GameObject* go =
        BuildNode(prefab->root(), inner, parent, scene, "", depth, topActive, prefab->rootName());
    nesting_.pop_back();
    if (!go)
        return nullptr;
    // Set before WireReferences runs, as the prefab's own references are looked up from this root,
    // wherever the instance hangs.
    inner.root = go;

    // The instance node's own keys override what the prefab says, in this file's terms.
    ApplyProperties(node, *go, frame, path, topActive, true);
    AddComponents(node, *go, frame, path, true);
    BuildChildren(node, *go, frame, path, depth);
    // Overrides come last, so where the instance's own keys and an entry for "." set the same
    // property, the entry wins.
    ApplyOverrides(node, *go, *prefab, frame, path, depth, topActive);
    return go;
}

void ObjectTreeBuilder::ApplyOverrides(const json& node, GameObject& instance, const Prefab& prefab,
                                       Frame& frame, const std::string& path, int depth, bool* topActive) {
    const json* list = Member(node, "overrides");
    if (!list)
        return;
    if (!list->is_array()) {
        Fault(FaultLevel::Error, frame, path, "overrides must be an array of {\"path\": ..., ...} entries");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string label = path + ": overrides[" + std::to_string(i) + "]";
        const json* target = entry.is_object() ? Member(entry, "path") : nullptr;
        if (!target || !target->is_string()) {
            Fault(FaultLevel::Error, frame, label,
                  "an override is an object with a \"path\" string (skipped)");
            continue;
        }
        const std::string sub = target->get<std::string>();
        // An empty path and "." both mean the instance root.
        GameObject* go = &instance;
        if (sub != "." && !sub.empty()) {
            Transform* t = instance.transform().Find(sub);
            if (!t) {
                Fault(FaultLevel::Error, frame, path,
                      "override path '" + sub + "' names no object in prefab '" + prefab.assetId() +
                          "' (skipped)");
                continue;
            }
            go = &t->gameObject();
        }
        const std::string goPath = go == &instance ? path : path + "/" + sub;
        CheckKeys(entry, frame, goPath, false, true);
        // Only the instance root may hand its active flag to the caller. For objects further down,
        // or an instance that is itself a child, the pointer is null and the flag is set on the
        // object directly.
        ApplyProperties(entry, *go, frame, goPath, go == &instance ? topActive : nullptr, true);
        AddComponents(entry, *go, frame, goPath, true);
        BuildChildren(entry, *go, frame, goPath, depth);
    }
}

// Absent keys leave the object as it is, which lets one method serve new nodes and overrides
// alike. A value of the wrong kind is an error but not fatal: the old value stays.
void ObjectTreeBuilder::ApplyProperties(const json& node, GameObject& go, const Frame& frame,
                                        const std::string& path, bool* topActive, bool applyName) {
    ReadContext ctx;
    auto bad = [&](const char* key, const std::string& why) {
        Fault(FaultLevel::Error, frame, path, std::string(key) + ": " + why + " (the default is kept)");
    };
    if (const json* v = Member(node, "name"); v && applyName) {
        if (v->is_string())
            go.name = v->get<std::string>();
        else
            bad("name", "must be a string");
    }
    if (const json* v = Member(node, "active")) {
        if (!v->is_boolean())
            bad("active", "must be true or false");
        else if (topActive)
            *topActive = v->get<bool>();
        else
            go.SetActive(v->get<bool>());
    }
    if (const json* v = Member(node, "tag")) {
        if (v->is_string())
            go.tag = v->get<std::string>();
        else
            bad("tag", "must be a string");
    }
    if (const json* v = Member(node, "layer")) {
        // The range test is done on 64 bits before the cast, so 4294967296 is refused rather than
        // narrowed to layer 0.
        if (v->is_number_integer() && v->get<std::int64_t>() >= 0 && v->get<std::int64_t>() <= 31)
            go.SetLayer(static_cast<int>(v->get<std::int64_t>()));
        else
            bad("layer", "must be an integer in 0..31");
    }
    Transform& t = go.transform();
    if (const json* v = Member(node, "position")) {
        Vector3 p = t.localPosition();
        if (FieldCodec<Vector3>::Read(*v, p, ctx))
            t.SetLocalPosition(p);
        else
            bad("position", ctx.error);
    }
    if (const json* v = Member(node, "rotation")) {
        Quaternion q = t.localRotation();
        if (FieldCodec<Quaternion>::Read(*v, q, ctx))
            t.SetLocalRotation(q);
        else
            bad("rotation", ctx.error);
    }
    if (const json* v = Member(node, "scale")) {
        Vector3 s = t.localScale();
        if (FieldCodec<Vector3>::Read(*v, s, ctx))
            t.SetLocalScale(s);
        else
            bad("scale", ctx.error);
    }
}

void ObjectTreeBuilder::AddComponents(const json& node, GameObject& go, const Frame& frame,
                                      const std::string& path, bool mergeExisting) {
    const json* list = Member(node, "components");
    if (!list)
        return;
    if (!list->is_array()) {
        Fault(FaultLevel::Fatal, frame, path, "components must be an array");
        return;
    }
    const ComponentRegistry& registry = db_.registry();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string slot = "components[" + std::to_string(i) + "]";
        const json* typeValue = entry.is_object() ? Member(entry, "type") : nullptr;
        if (!typeValue || !typeValue->is_string()) {
            Fault(FaultLevel::Fatal, frame, path, slot + " must be an object with a \"type\" string");
            continue;
        }
        const std::string typeName = typeValue->get<std::string>();
        const ReflectedType* type = registry.Find(typeName);
        if (!type) {
            Fault(FaultLevel::Fatal, frame, path, slot + ": unknown component type '" + typeName + "'");
            continue;
        }
        Component* component = nullptr;
        // Overrides change the component the prefab already has instead of adding a second one.
        // The match is on the exact type, so a subclass does not count, and with several of that
        // type the first takes the changes. Plain nodes skip the search, so two entries of one
        // type make two components.
        if (mergeExisting)
            for (Component* c : go.components())
                if (std::type_index(typeid(*c)) == type->type()) {
                    component = c;
                    break;
                }
        if (!component) {
            try {
                component = go.AttachComponent(type->CreateComponent());
            } catch (const std::exception& e) {
                Fault(FaultLevel::Fatal, frame, path,
                      slot + ": constructing " + typeName + " failed: " + e.what());
                continue;
            }
        }
        const std::string owner = "component " + typeName;
        if (const json* enabled = Member(entry, "enabled")) {
            auto* b = dynamic_cast<Behaviour*>(component);
            if (!enabled->is_boolean())
                Fault(FaultLevel::Error, frame, path, owner + ": enabled must be true or false");
            else if (!b)
                Fault(FaultLevel::Warning, frame, path,
                      owner + " is not a behaviour: \"enabled\" is ignored");
            else
                b->SetEnabled(enabled->get<bool>());
        }
        // No resolvePath is set, because fields with object references are queued below and not
        // read with this context.
        ReadContext ctx;
        ctx.assets = &db_;
        ContentReport faults;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled")
                continue;
            const FieldInfo* field = type->FindField(it.key());
            if (!field) {
                Fault(FaultLevel::Warning, frame, path, owner + " has no field '" + it.key() + "' (ignored)");
                continue;
            }
            // Reference fields are queued, as their path may name an object that is not built yet.
            // The entry points into the JSON and at the frame, so both must outlive
            // WireReferences.
            if (field->hasRefs) {
                // Later writes of the same field (instance overrides) replace earlier ones.
                PendingField p{component, type, field, &it.value(), &frame, path, owner};
                auto key = std::make_pair(static_cast<const Component*>(component), field);
                auto found = pendingIndex_.find(key);
                if (found != pendingIndex_.end()) {
                    // The whole entry is replaced, frame included, because a path must resolve in
                    // the file that wrote it: "Door" in a prefab starts at the prefab's root, in a
                    // scene's override at the scene. The old value is then not read, so it raises
                    // no faults either.
                    pending_[found->second] = std::move(p);
                } else {
                    pendingIndex_[key] = pending_.size();
                    pending_.push_back(std::move(p));
                }
                continue;
            }
            ReadContentField(*field, type->Self(*component), it.value(), ctx, faults,
                             {frame.file, path, owner});
        }
        Merge(faults, frame);
    }
}

void ObjectTreeBuilder::BuildChildren(const json& node, GameObject& go, Frame& frame, const std::string& path,
                                      int depth) {
    const json* children = Member(node, "children");
    if (!children)
        return;
    if (!children->is_array()) {
        Fault(FaultLevel::Fatal, frame, path, "children must be an array of object nodes");
        return;
    }
    // Children pass no `topActive`, so their active flag is applied at once, and no scene, since
    // they have a parent. Each level adds one to the depth that BuildNode checks.
    for (const json& child : *children)
        BuildNode(child, frame, &go.transform(), nullptr, path, depth + 1, nullptr, "GameObject");
}

// A frame with a root belongs to a prefab and is searched from that root, with "." meaning the
// root itself; a scene frame searches the scene. A prefab whose build gave no root has neither, so
// its references end in the last error.
GameObject* ObjectTreeBuilder::Resolve(const Frame& frame, std::string_view path, std::string& error) {
    if (frame.root) {
        if (path == ".")
            return frame.root;
        if (Transform* t = frame.root->transform().Find(path))
            return &t->gameObject();
        error = "no object at '" + std::string(path) + "' below the prefab root";
        return nullptr;
    }
    if (frame.scene) {
        if (GameObject* go = frame.scene->Find(path))
            return go;
        error = "no object at '" + std::string(path) + "' in the scene";
        return nullptr;
    }
    error = "object references have nothing to refer to here";
    return nullptr;
}

void ObjectTreeBuilder::WireReferences() {
    for (const PendingField& p : pending_) {
        // A component destroyed since it was queued is passed over, so nothing is written into it.
        if (p.component->IsDestroyed())
            continue;
        const Frame& frame = *p.frame;
        ReadContext ctx;
        ctx.assets = &db_;
        ctx.resolvePath = [&frame](std::string_view path, std::string& error) -> Object* {
            return Resolve(frame, path, error);
        };
        ContentReport faults;
        ReadContentField(*p.field, p.type->Self(*p.component), *p.value, ctx, faults,
                         {frame.file, p.objectPath, p.owner});
        Merge(faults, frame);
    }
    // Both are emptied together: an index left behind would point at slots that no longer exist.
    pending_.clear();
    pendingIndex_.clear();
}

} // namespace engine
