/*
 * Collects which watched transforms changed since the last TakeChanged, so a system need not scan
 * them all. Transform calls List when a pose changes and Forget when it is destroyed; the list
 * holds plain pointers and owns none of them. A transform belongs to one list at a time, and its
 * listed_ flag mirrors its presence in the changed set.
 */
#include "engine/core/TransformChangeList.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

TransformChangeList::~TransformChangeList() {
    for (Transform* t : watched_) {
        t->changeList_ = nullptr;
        t->listed_ = false;
        t->watchTag_ = 0;
    }
}

bool TransformChangeList::Watch(Transform& t) {
    if (t.changeList_)
        return t.changeList_ == this;
    t.changeList_ = this;
    t.watchSlot_ = watched_.size();
    watched_.push_back(&t);
    // Ancestors learn that a change of theirs has to look below them.
    for (Transform* p = &t; p && !p->watchBelow_; p = p->parent_)
        p->watchBelow_ = true;
    return true;
}

bool TransformChangeList::IsWatching(const Transform& t) const {
    return t.changeList_ == this;
}

void TransformChangeList::SetTag(Transform& t, unsigned tag) {
    if (t.changeList_ == this)
        t.watchTag_ = tag;
}

unsigned TransformChangeList::TagOf(const Transform& t) const {
    return t.changeList_ == this ? t.watchTag_ : 0;
}

void TransformChangeList::TakeChanged(std::vector<Transform*>& out) {
    // The swap reuses the caller's old buffer, whose contents are discarded. Clearing listed_ lets
    // the next change list the transform again.
    out.swap(changed_);
    changed_.clear();
    for (Transform* t : out)
        t->listed_ = false;
}

void TransformChangeList::Clear() {
    for (Transform* t : changed_)
        t->listed_ = false;
    changed_.clear();
}

void TransformChangeList::SetPoseUnlisted(Transform& t, const Vector3& position, const Quaternion& rotation) {
    const Transform* outer = quiet_;
    // Exempts just this transform; watched ones below it are still listed. The previous value is
    // restored, so calls can nest.
    quiet_ = &t;
    t.SetPositionAndRotation(position, rotation);
    quiet_ = outer;
}

void TransformChangeList::List(Transform& t) {
    t.listed_ = true;
    changed_.push_back(&t);
}

void TransformChangeList::Forget(Transform& t) {
    const size_t slot = t.watchSlot_;
    if (slot < watched_.size() && watched_[slot] == &t) {
        // Fills the gap with the last entry, so A, B, C without A becomes C, B with no search.
        watched_[slot] = watched_.back();
        watched_[slot]->watchSlot_ = slot;
        watched_.pop_back();
    }
    if (t.listed_)
        changed_.erase(std::remove(changed_.begin(), changed_.end(), &t), changed_.end());
    t.changeList_ = nullptr;
    t.listed_ = false;
    t.watchTag_ = 0;
}

} // namespace engine
