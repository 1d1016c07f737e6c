/*
 * Keeps local poses and the parent-child tree, and derives world poses from them on demand. A
 * setter writes local values and calls Touch, which raises the version, marks cached world poses
 * stale from here down and lists watched transforms; the next read that needs the cache rebuilds
 * it, ancestors first. World setters convert into the parent's space and then do the same. Each
 * object is owned by the sibling list that holds it, so reparenting and reordering move the owning
 * pointer.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformChangeList.h"

namespace engine {

namespace {
void NoteHierarchyChanged() {
    if (Engine* e = Engine::CurrentOrNull())
        e->scenes().HierarchyChanged();
}
} // namespace

Transform::~Transform() {
    if (changeList_)
        changeList_->Forget(*this);
}

// Must follow a write to the local pose: without it version() and the world getters could go on
// returning old cached values.
void Transform::Touch() {
    ++localVersion_;
    MarkWorldDirty();
    if (watchBelow_)
        ListChanged(true);
}

// listed_ keeps a transform from being listed twice. A quiet transform is passed over itself, but
// watched ones below it are still visited, since their world poses moved too.
void Transform::ListChanged(bool subtree) {
    if (changeList_ && !listed_ && changeList_->quiet_ != this)
        changeList_->List(*this);
    if (!subtree)
        return;
    for (auto& child : children_)
        if (child->transform_->watchBelow_)
            child->transform_->ListChanged(true);
}

// Cached or summed, the result is the same: local versions 3 on a root and 2 on its child give 5
// for the child. Summing avoids building matrices just to compare versions.
unsigned Transform::version() const {
    if (!worldDirty_)
        return worldVersion_; // nothing here or above changed since it was summed
    unsigned v = 0;
    for (const Transform* t = this; t; t = t->parent_)
        v += t->localVersion_;
    return v;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

void Transform::MarkWorldDirty() {
    if (worldDirty_)
        return;
    worldDirty_ = true;
    for (auto& child : children_)
        child->transform_->MarkWorldDirty();
}

void Transform::RebuildWorld() const {
    // Composed in the same order as walking the chain on every read, so cached and fresh
    // values agree to the last bit.
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Reading the parent through World() refreshes the ancestors first, which keeps the rule
        // that a fresh transform never sits below a stale one.
        const Transform& p = parent_->World();
        world_ = p.world_ * local;
        // The product's last column is the parent's matrix applied to the local position,
        // summed in the same order.
        worldPosition_ = {world_.m03, world_.m13, world_.m23};
        worldRotation_ = p.rotation() * localRotation_;
        worldScale_ = Vector3::Scale(p.lossyScale(), localScale_);
        worldVersion_ = p.worldVersion_ + localVersion_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldVersion_ = localVersion_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // World() has to run before the flag is tested, because a rebuild sets inverseDirty_.
    const Transform& t = World();
    if (inverseDirty_) {
        t.worldInverse_ = t.world_.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

// Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local 2.
void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change, not two: the values are those of SetPosition then SetRotation (neither
    // depends on this transform's own pose).
    if (parent_) {
        localPosition_ = parent_->worldToLocalMatrix().MultiplyPoint3x4(p);
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = Quaternion::Normalize(q);
    }
    Touch();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}
void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() > 1e-12f)
        SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}
const Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Counts a transform as its own child, which is how SetParent also refuses to parent an object to
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::EngineError("Transform child out of bounds: " + std::to_string(index) + " of " +
                           std::to_string(childCount()) + " under '" + gameObject().name + "'");
        return nullptr;
    }
    return &children_[index]->transform();
}

// Takes the first child matching each part and does not go back to try a later sibling of the same
// name. Empty parts are skipped, so "/UI//Play" finds the same as "UI/Play"; an empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() {
    if (parent_)
        return parent_->children_;
    return gameObject().scene_->roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (&list[i]->transform() == this)
            return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    if (from < 0 || list.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from)
        return;
    // The index is the final place, counted after removal: moving A to 2 in A, B, C, D leaves B,
    // C, D and then gives B, C, A, D.
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    NoteHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// Hands ownership to the caller, who must store it in another list or the object is destroyed.
// parent_ and scene_ are left for the caller to update.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&(*it)->transform() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::EngineError("cannot parent '" + gameObject().name + "' under its own descendant '" +
                           newParent->gameObject().name + "'");
        return;
    }
    // Pose, version and scene depend on the old chain, so they are read before anything is
    // detached.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    // If the old sum is 9 and the new one comes to 4 after Touch, the correction near the end adds
    // 6 and gives 10.
    const unsigned versionBefore = version();
    Scene* scene = gameObject().scene();

    auto owned = DetachFromOwner();
    if (!owned)
        return;
    parent_ = newParent;
    MarkWorldDirty();
    // The new ancestors must know that something below them is watched. The climb stops at a
    // flagged one, as those above it are already flagged.
    if (watchBelow_)
        for (Transform* p = parent_; p && !p->watchBelow_; p = p->parent_)
            p->watchBelow_ = true;
    GameObject& go = *owned;
    if (newParent) {
        go.scene_ = nullptr;
        newParent->children_.push_back(std::move(owned));
    } else {
        go.scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale per axis: world 6 under a parent of 2 becomes local
        // 3. For a parent axis of zero the world value is stored as it is.
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    Touch();
    // The version sums the chain above, and the new chain may have been touched fewer times
    // than the old one: step past the old sum so watchers of this subtree see the move.
    if (const unsigned after = version(); after <= versionBefore)
        localVersion_ += versionBefore - after + 1;
    NoteHierarchyChanged();
    // Done last, once owner, scene, pose and version are settled. A root is treated as having an
    // active parent.
    go.PropagateActive(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

// Each SetParent call takes the child out of children_, which ends the loop. Working from the
// back, children A, B, C are appended to the scene's roots as C, B, A.
void Transform::DetachChildren() {
    while (!children_.empty())
        children_.back()->transform().SetParent(nullptr, true);
}

} // namespace engine
