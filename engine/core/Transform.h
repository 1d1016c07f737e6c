#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Pose and place in the hierarchy. Children are owned here, in sibling order (later siblings
// draw on top and are hit first in the UI).
class TransformChangeList;

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return parent_ ? World().worldPosition_ : localPosition_; }
    Quaternion rotation() const { return parent_ ? World().worldRotation_ : localRotation_; }
    Vector3 lossyScale() const { return parent_ ? World().worldScale_ : localScale_; }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const { return World().world_; }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Moves this object under `newParent` (null: becomes a root of its current scene).
    // With worldPositionStays the world pose is kept, otherwise the local pose is.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    const Transform& root() const;
    bool IsChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Slash-separated path of child names below this transform; null when not found.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Bumped on every change of this transform's pose or one of its ancestors' poses, so
    // systems that mirror poses (physics, rendering) can skip untouched objects.
    unsigned version() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class TransformChangeList;
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    std::unique_ptr<GameObject> DetachFromOwner();
    void Touch();
    // Marks the cached world pose of this transform and everything below it as stale.
    void MarkWorldDirty();
    // This transform with its world pose (and its ancestors') brought up to date.
    const Transform& World() const {
        if (worldDirty_)
            RebuildWorld();
        return *this;
    }
    void RebuildWorld() const;
    // Lists this transform (when watched) and the watched ones below it on their change list.
    void ListChanged(bool subtree);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    unsigned localVersion_ = 0;
    TransformChangeList* changeList_ = nullptr; // the list watching this transform
    size_t watchSlot_ = 0;                      // its place in that list's watched set
    unsigned watchTag_ = 0;                     // the watching system's own mark (0: none)
    bool listed_ = false;                       // on the list's changed set now
    bool watchBelow_ = false;                   // this or a descendant is watched (never cleared)

    // World pose, rebuilt on read after a change here or above. A stale transform has only
    // stale transforms below it, so marking a subtree stops at the first one already marked.
    mutable Matrix4x4 world_;
    mutable Matrix4x4 worldInverse_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable Vector3 worldScale_{1, 1, 1};
    mutable unsigned worldVersion_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

} // namespace engine
