#pragma once

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/SingletonAttribute.h"

namespace singleton_detail {
// Every live component of type T on active objects of the loaded scenes (and the persistent
// one), in scene order, leaving out those that already gave way.
template <class T> std::vector<T*> FindAll() {
    std::vector<T*> found;
    engine::SceneManager::Instance().ForEachScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.GetRootGameObjects())
            for (T* t : root->template GetComponentsInChildren<T>(false))
                if constexpr (requires { t->isDestroy; }) {
                    if (!t->isDestroy)
                        found.push_back(t);
                } else {
                    found.push_back(t);
                }
    });
    return found;
}
template <class T> constexpr SingletonAttribute AttributeOf() {
    if constexpr (requires { T::singletonAttribute; })
        return T::singletonAttribute;
    else
        return {};
}
} // namespace singleton_detail

// A scene singleton reached as T::Instance(). The newcomer gives way: a second object of T
// destroys itself on creation. A destroyed instance is found again on the next Instance().
template <class T> class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instantiated_ || !instance_) {
            instantiated_ = false;
            auto all = singleton_detail::FindAll<T>();
            if (!all.empty()) {
                instance_ = all.front();
                for (size_t i = 1; i < all.size(); ++i)
                    engine::Object::DestroyImmediate(&all[i]->gameObject());
                if (singleton_detail::AttributeOf<T>().IsDontDestroy)
                    engine::SceneManager::Instance().DontDestroyOnLoad(&instance_->gameObject());
            } else {
                constexpr SingletonAttribute attribute = singleton_detail::AttributeOf<T>();
                if (attribute.Name.empty())
                    return nullptr;
                const engine::Prefab* prefab = engine::Resources::LoadPrefab(attribute.Name);
                engine::GameObject* copy = prefab ? engine::Instantiate(*prefab) : nullptr;
                T* t = copy ? copy->GetComponent<T>() : nullptr;
                if (!t)
                    return nullptr;
                copy->name = engine::TypeNameOf(typeid(T));
                instance_ = t;
            }
            instantiated_ = true;
        }
        return instance_.get();
    }
    static void SetInstance(T* value) {
        instance_ = value;
        instantiated_ = value != nullptr;
    }
    static bool Instantiated() { return instantiated_; }

    bool isDestroy = false;

    void Awake() override { SingletonAwake(); }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this) || !instance_)
            instantiated_ = false;
    }

protected:
    // The start-up every singleton runs first; false when this object gave way to an older one.
    bool SingletonAwake() {
        isDestroy = false;
        // Only objects that woke before this one count: of two made together, the later gives way.
        bool older = false;
        for (T* t : singleton_detail::FindAll<T>())
            if (t != static_cast<T*>(this) && t->awoken())
                older = true;
        if (older) {
            isDestroy = true;
            engine::Object::Destroy(&this->gameObject());
            return false;
        }
        OnAwake();
        return true;
    }
    virtual void OnAwake() {}
    virtual void Init() {}

private:
    inline static engine::Ref<T> instance_;
    inline static bool instantiated_ = false;
};
