#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// The watched transforms whose world pose, parent or object layer may have changed since the
// list was last cleared, each listed once. A change of an ancestor lists every watched
// transform below it. Lets a system that mirrors poses (physics) do work in proportion to
// what moved instead of looking at every object each step. A transform belongs to at most one
// list; it leaves the list when it is destroyed, and every transform is released when the
// list is.
class TransformChangeList {
public:
    TransformChangeList() = default;
    ~TransformChangeList();
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    // Starts watching `t` (again: no effect). False when another list already watches it.
    bool Watch(Transform& t);
    bool IsWatching(const Transform& t) const;
    int watchedCount() const { return static_cast<int>(watched_.size()); }

    // A number the watching system keeps with each watched transform (0 until set, and again
    // once the transform is no longer watched), so it can find its own records of a listed
    // transform without a search. Setting it on a transform this list does not watch is ignored.
    void SetTag(Transform& t, unsigned tag);
    unsigned TagOf(const Transform& t) const;

    const std::vector<Transform*>& changed() const { return changed_; }
    // Hands the listed transforms to `out` (replacing its contents) and empties the list, so
    // changes made while `out` is processed are listed afresh.
    void TakeChanged(std::vector<Transform*>& out);
    void Clear();

    // Sets the world pose of `t` without listing `t` itself (the watched transforms below it
    // are still listed): for the system that keeps the list writing back its own result.
    void SetPoseUnlisted(Transform& t, const Vector3& position, const Quaternion& rotation);

private:
    friend class Transform;
    void List(Transform& t);
    void Forget(Transform& t);

    std::vector<Transform*> watched_;
    std::vector<Transform*> changed_;
    const Transform* quiet_ = nullptr;
};

} // namespace engine
