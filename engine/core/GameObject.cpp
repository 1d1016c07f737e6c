/*
 * Creates objects, owns their components and carries active state down the hierarchy. A scene owns
 * its root objects and a parent's Transform owns its children, while owned_ holds the components
 * and components_ lists them for walking. SetActive and AttachComponent both lead to
 * AwakeAndEnable, which wakes a behaviour once and then enables it. Removed components go to the
 * engine's graveyard instead of being freed on the spot.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(transform_);
    owned_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse attach order; the Transform (and with it the children) last.
    components_.clear();
    lookups_.clear();
    while (!owned_.empty())
        owned_.pop_back();
}

namespace {
Scene* DefaultScene() {
    auto& scenes = Engine::Current().scenes();
    if (Scene* s = scenes.GetActiveScene())
        return s;
    return scenes.CreateScene("Untitled");
}
} // namespace

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene)
        scene = DefaultScene();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = std::move(name);
    go->scene_ = scene;
    // Set directly, since a new object has only its Transform and so no behaviour to wake.
    go->activeInHierarchy_ = true;
    GameObject* raw = go.get();
    scene->roots_.push_back(std::move(go));
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (!parent)
        return Create(std::move(name), static_cast<Scene*>(nullptr));
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = std::move(name);
    // scene_ is left alone for a child, because scene() reads it from the root object.
    go->transform_->parent_ = parent;
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    GameObject* raw = go.get();
    parent->children_.push_back(std::move(go));
    return raw;
}

// Components attached to a dormant object do not wake, so a loader can fill in their fields before
// Activate(true) runs Awake. The flags are cleared directly because there is no behaviour to
// disable yet.
GameObject* GameObject::CreateDormant(std::string name, Transform* parent, Scene* scene) {
    GameObject* go = parent ? Create(std::move(name), parent) : Create(std::move(name), scene);
    go->activeSelf_ = false;
    go->activeInHierarchy_ = false;
    return go;
}

void GameObject::Activate(bool finalActive) {
    if (finalActive)
        SetActive(true);
}

Scene* GameObject::scene() const {
    return transform_->root().gameObject().scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::EngineError("layer " + std::to_string(layer) + " of '" + name + "' is outside 0..31");
        return;
    }
    if (layer == layer_)
        return;
    layer_ = layer;
    transform_->ListChanged(false);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroying_)
        return;
    activeSelf_ = value;
    const Transform* p = transform_->parent();
    // Under an inactive parent only activeSelf_ changes: false && true is still false, so
    // PropagateActive returns at once.
    PropagateActive(p ? p->gameObject().activeInHierarchy_ : true);
}

namespace {
void AwakeAndEnable(Engine& e, GameObject& go, Behaviour& b);
}

// Handles this object's behaviours before its children. When the effective state is unchanged the
// whole subtree is skipped, as nothing below can change either.
void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    // Callbacks may add or destroy components: walk a snapshot (added ones wake on their own)
    // and skip those that died on the way.
    std::vector<Ref<Behaviour>> behaviours;
    for (Component* c : components_)
        if (auto* b = Behaviour::Of(c))
            behaviours.emplace_back(b);
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b)
            continue;
        if (now) {
            // A callback switched the object off again, and that nested call has already disabled
            // the behaviours enabled so far.
            if (!activeInHierarchy_)
                break;
            AwakeAndEnable(e, *this, *b);
        } else {
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                e.OnBehaviourDisabled(*b);
                e.Guard(*b, "OnDisable", [&] { b->OnDisable(); });
            }
            // Outside the check above, since a disabled behaviour keeps its routines and they must
            // still end here. It follows OnDisable to catch any routine started there.
            e.routines().StopAll(*b);
        }
    }
    // Passes the current state, not now, because a callback may have changed it; childCount is
    // read each round for the same reason.
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().PropagateActive(activeInHierarchy_);
}

namespace {
void AwakeAndEnable(Engine& e, GameObject& go, Behaviour& b) {
    if (!b.awoken()) {
        // Marked before the call, so an Awake that throws or toggles the object does not run
        // twice.
        b.MarkAwoken();
        e.Guard(b, "Awake", [&] { b.Awake(); });
        // Awake may destroy the behaviour or deactivate its object. In the second case the next
        // activation skips Awake and goes straight to enabling.
        if (b.IsDestroyed() || !go.activeInHierarchy())
            return;
    }
    b.EnableIfNeeded(e);
}
} // namespace

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    Component* raw = component.get();
    raw->gameObject_ = this;
    owned_.push_back(std::move(component));
    components_.push_back(raw);
    // Remembered lookup results may no longer hold with the new component. They are dropped before
    // Awake, which may already search for it.
    lookups_.clear();
    if (auto* b = Behaviour::Of(raw); b && activeInHierarchy_)
        AwakeAndEnable(Engine::Current(), *this, *b);
    return raw;
}

void GameObject::Remember(const std::type_info* type, void* found) const {
    // Objects are asked about a handful of types; a long tail of one-off questions starts over.
    constexpr size_t kMaxLookups = 8;
    // With eight entries stored, the next one empties the list and becomes its only entry.
    if (lookups_.size() >= kMaxLookups)
        lookups_.clear();
    lookups_.push_back({type, found});
}

void GameObject::RemoveComponentEntry(Component* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
    lookups_.clear();
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->get() == c) {
            // Ownership passes to the graveyard because the component's own callback may still be
            // on the call stack.
            std::unique_ptr<Object> dead(it->release());
            owned_.erase(it);
            Engine::Current().Bury(std::move(dead));
            return;
        }
    }
}

} // namespace engine
