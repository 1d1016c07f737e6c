#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A listener list. AddListener hands back an id for RemoveListener, since lambdas cannot be
// compared; listeners run in the order they were added, and adding twice calls twice.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener listener) {
        Id id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    bool RemoveListener(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    bool empty() const { return listeners_.empty(); }

    // Listeners added or removed while it runs take effect from the next call.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn)
                fn(args...);
    }

private:
    std::vector<std::pair<Id, Listener>> listeners_;
    Id lastId_ = 0;
};

} // namespace engine
