/*
 * Makes live copies of object trees, either from a prefab or from existing objects. The prefab
 * path lets ObjectTreeBuilder create the tree and wire its references; the live path walks the
 * original, recreates its objects and components, then copies the described fields through a map
 * from originals to clones. Both leave the root dormant until PlaceAndWake, so names, references
 * and pose are in place before the new objects wake. Refused requests log an error and return
 * null.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// The pose is set in world space and before Activate, so code run on waking already sees the final
// position. A missing value leaves the pose the root already has.
void PlaceAndWake(GameObject& root, std::optional<Vector3> position, std::optional<Quaternion> rotation,
                  bool active) {
    if (position)
        root.transform().SetPosition(*position);
    if (rotation)
        root.transform().SetRotation(*rotation);
    root.Activate(active);
}
} // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
    AssetDatabase& db = prefab.database();
    if (!Engine::CurrentOrNull()) {
        Debug::EngineError("Instantiate(" + prefab.assetId() + "): no engine is running");
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Debug::EngineError("Instantiate(" + prefab.assetId() + "): the parent is destroyed");
        return nullptr;
    }
    ContentReport report;
    ObjectTreeBuilder builder(db, report);
    bool active = true;
    GameObject* root = builder.BuildPrefab(prefab, parent, nullptr, active);
    // After a fatal fault the tree is thrown away, so wiring it would be wasted work and could
    // only add follow-up faults.
    if (!builder.failed())
        builder.WireReferences();
    // Asked once and kept, because both outcomes below use the answer: the faults go to the
    // database only when it is true, so later copies do not repeat them.
    const bool first = prefab.FirstBuild();
    if (builder.failed() || !root) {
        // A root may exist despite a fatal fault, for instance when one of its components has an
        // unknown type, so the half-built tree is removed here.
        if (root)
            Object::DestroyImmediate(root);
        if (first)
            db.Report(report);
        Debug::EngineError("Instantiate: prefab '" + prefab.assetId() +
                           "' has fatal faults; nothing was made");
        return nullptr;
    }
    if (first)
        db.Report(report);
    root->name += "(Clone)";
    PlaceAndWake(*root, position, rotation, active);
    return root;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
    if (!prefab) {
        Debug::EngineError("Instantiate: the prefab is null");
        return nullptr;
    }
    return Instantiate(*prefab, parent, position, rotation);
}

GameObject* Instantiate(const ComponentRegistry& registry, GameObject* original, Transform* parent,
                        std::optional<Vector3> position, std::optional<Quaternion> rotation) {
    if (!original || original->IsDestroyed()) {
        Debug::EngineError("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    if (!Engine::CurrentOrNull()) {
        Debug::EngineError("Instantiate(" + original->name + "): no engine is running");
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Debug::EngineError("Instantiate(" + original->name + "): the parent is destroyed");
        return nullptr;
    }
    // The original's tree as it is now: the copy may be parented inside it, and must not copy itself.
    struct Node {
        GameObject* source;
        int parent;
    };
    // Breadth-first list in which a parent comes before its children, so parents are made first.
    // An original with children A and B, where A has child C, gives original(-1), A(0), B(0),
    // C(1). The loop uses an index because push_back may move the storage.
    std::vector<Node> nodes{{original, -1}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Transform& t = nodes[i].source->transform();
        for (int c = 0; c < t.childCount(); ++c)
            nodes.push_back({&t.GetChild(c)->gameObject(), static_cast<int>(i)});
    }

    struct Copy {
        const Component* from;
        Component* to;
        const ReflectedType* type;
    };
    std::vector<Copy> copies;
    std::vector<GameObject*> made(nodes.size(), nullptr);
    CloneContext map;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const GameObject& src = *nodes[i].source;
        // Only the root is dormant; its activation is left to PlaceAndWake, while descendants get
        // their own flag directly below.
        GameObject* go = i == 0 ? GameObject::CreateDormant(src.name, parent, nullptr)
                                : GameObject::Create(src.name, &made[nodes[i].parent]->transform());
        made[i] = go;
        go->tag = src.tag;
        go->SetLayer(src.layer());
        if (i > 0)
            go->SetActive(src.activeSelf());
        Transform& t = go->transform();
        t.SetLocalPosition(src.transform().localPosition());
        t.SetLocalRotation(src.transform().localRotation());
        t.SetLocalScale(src.transform().localScale());
        map.map[&src] = go;
        map.map[&src.transform()] = &t;
        for (Component* c : src.components()) {
            if (c == &src.transform() || c->IsDestroyed())
                continue;
            const ReflectedType* type = registry.TypeOf(*c);
            if (!type) {
                Debug::EngineError("Instantiate: component " + TypeNameOf(typeid(*c)) + " on '" + src.name +
                                   "' is not registered and was left out of the copy");
                continue;
            }
            Component* copy = nullptr;
            try {
                copy = go->AttachComponent(type->CreateComponent());
            } catch (const std::exception& e) {
                Debug::EngineError("Instantiate: constructing " + type->name() + " failed: " + e.what());
                continue;
            }
            if (auto* b = dynamic_cast<const Behaviour*>(c))
                if (auto* cb = dynamic_cast<Behaviour*>(copy))
                    cb->SetEnabled(b->enabled());
            map.map[c] = copy;
            copies.push_back({c, copy, type});
        }
    }
    // Fields are copied only after the whole tree exists: a component on the root may refer to one
    // on a later node, which the map would not have held yet.
    for (const Copy& c : copies)
        for (const FieldInfo& f : c.type->fields())
            f.copy(c.type->Self(*c.from), c.type->Self(*c.to), map);

    GameObject* root = made[0];
    root->name = original->name + "(Clone)";
    // Without a parent, the local pose copied above would lose what the original's ancestors
    // contributed, so the world pose is taken instead. With a parent, the copied local pose
    // stands.
    if (!parent) {
        root->transform().SetPosition(original->transform().position());
        root->transform().SetRotation(original->transform().rotation());
        root->transform().SetLocalScale(original->transform().lossyScale());
    }
    PlaceAndWake(*root, position, rotation, original->activeSelf());
    return root;
}

} // namespace engine
