#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an engine object. Reads as null once the object is destroyed, which is
// what "a destroyed object compares equal to none" means in game code.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? HandleOf(object) : nullptr), ptr_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle_), ptr_(other.ptr_) {}

    T* get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        handle_.reset();
        ptr_ = nullptr;
    }

    // Typed down-cast that keeps the same handle (null when the dynamic type does not match).
    template <class U> Ref<U> As() const {
        Ref<U> r;
        if (U* p = dynamic_cast<U*>(get())) {
            r.handle_ = handle_;
            r.ptr_ = p;
        }
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U> friend class Ref;
    static std::shared_ptr<ObjectHandle> HandleOf(T* object);

    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

template <class T> std::shared_ptr<ObjectHandle> Ref<T>::HandleOf(T* object) {
    return static_cast<const Object*>(object)->handle();
}
} // namespace engine
