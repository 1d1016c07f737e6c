#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;

// Sorts components into hierarchy order: scenes in load order (the persistent one last), each
// depth first with a parent before its children and siblings in their order.
void SortByHierarchy(SceneManager& scenes, std::vector<Component*>& items);

// The live components of one kind, kept by the subsystem that uses them. Members join when
// enabled and leave when disabled or destroyed; the hierarchy order is worked out again only
// when one joined or an object moved in the hierarchy since the last look.
template <class T> class HierarchyList {
public:
    void Add(T* item) {
        if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end()) {
            auto& handle = handles_[static_cast<size_t>(it - items_.begin())];
            if (handle->object)
                return;
            // A dead entry at the address a new component now has: the new one takes it.
            handle = static_cast<const Object*>(item)->handle();
            sorted_ = false;
            ++revision_;
            return;
        }
        items_.push_back(item);
        handles_.push_back(static_cast<const Object*>(item)->handle());
        sorted_ = false;
        ++revision_;
    }
    // Leaving keeps the others' order.
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) {
            handles_.erase(handles_.begin() + (it - items_.begin()));
            items_.erase(it);
            ++revision_;
        }
    }
    bool Contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    size_t size() const { return items_.size(); }
    // Changes with every join, leave and new order: a caller keeping lists derived from
    // Ordered() rebuilds them when it moved.
    unsigned revision() const { return revision_; }

    const std::vector<T*>& Ordered(SceneManager& scenes) {
        // One that was destroyed without leaving (re-enabled by a callback of its own
        // destruction) must never be touched again.
        for (size_t i = items_.size(); i-- > 0;)
            if (!handles_[i]->object) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
                ++revision_;
            }
        if (!sorted_ || version_ != scenes.hierarchyVersion()) {
            scratch_.assign(items_.begin(), items_.end());
            SortByHierarchy(scenes, scratch_);
            for (size_t i = 0; i < items_.size(); ++i) {
                items_[i] = static_cast<T*>(scratch_[i]);
                handles_[i] = static_cast<const Object*>(items_[i])->handle();
            }
            sorted_ = true;
            version_ = scenes.hierarchyVersion();
            ++revision_;
        }
        return items_;
    }

private:
    std::vector<T*> items_;
    std::vector<std::shared_ptr<ObjectHandle>> handles_; // beside items_, to see destroyed ones
    std::vector<Component*> scratch_;
    bool sorted_ = true;
    unsigned version_ = 0;
    unsigned revision_ = 0;
};

} // namespace engine
