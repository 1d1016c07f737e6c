#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/DataAsset.h"
#include "engine/content/Fields.h"
#include "engine/content/ReflectedType.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class AssetDatabase;
class GameObject;

// The component and data asset types content may name, with their fields. Registration is
// explicit (each game subsystem offers a Register...(ComponentRegistry&) function); nothing
// registers itself. Components and data assets share one namespace of names.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <class T> void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Register<T> takes a component type");
        static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        auto type = Make<T>(std::move(name), ReflectedType::Kind::Component);
        type->createComponent_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type->componentSelf_ = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        Add(std::move(type));
    }

    template <class T> void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "RegisterAsset<T> takes a DataAsset type");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered data asset needs a default constructor");
        auto type = Make<T>(std::move(name), ReflectedType::Kind::DataAsset);
        type->createAsset_ = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
        type->assetSelf_ = [](DataAsset* a) -> void* { return dynamic_cast<T*>(a); };
        Add(std::move(type));
    }

    // Component type by registered name (null for unknown names and data asset types).
    const ReflectedType* Find(std::string_view name) const {
        return FindKind(name, ReflectedType::Kind::Component);
    }
    const ReflectedType* FindAsset(std::string_view name) const {
        return FindKind(name, ReflectedType::Kind::DataAsset);
    }
    // The registration of an object's exact dynamic type (null when that type is not registered).
    const ReflectedType* TypeOf(const Component& c) const;
    const ReflectedType* TypeOf(const DataAsset& a) const;
    // Registered name of the component's type, or its class name when it is not registered.
    std::string NameOf(const Component& c) const;
    std::vector<std::string> ComponentNames() const;

    // First component on the object that is an instance of the named type (subclasses count).
    Component* GetComponent(const GameObject& object, std::string_view typeName) const;

    // Field names of a registered type, in description order (empty when unknown).
    std::vector<std::string> FieldNames(std::string_view typeName) const;

    // The automation driver's get/set. Object references are scene paths
    // "<scene name>/<object>/<child>" (null when empty); asset references are ids. Behaviours
    // also answer to "enabled". SetField fails, and changes nothing, on a value of the wrong
    // type, a path that names no object, or (with `assets`) an asset id that does not exist.
    bool GetField(const Component& component, std::string_view field, nlohmann::json& out,
                  std::string* error = nullptr) const;
    bool SetField(Component& component, std::string_view field, const nlohmann::json& value,
                  std::string* error = nullptr, AssetDatabase* assets = nullptr) const;

private:
    template <class T> std::unique_ptr<ReflectedType> Make(std::string name, ReflectedType::Kind kind) {
        std::unique_ptr<ReflectedType> type(new ReflectedType(std::move(name), kind, typeid(T)));
        if constexpr (Described<T>) {
            type->fields_ = DescribedFields<T>();
        } else {
            static_assert(
                !requires { &T::Describe; },
                "Describe must take engine::Fields<T>& of this very type: call f.Inherit<Base>() "
                "in the subclass, or make the base's Describe a template");
        }
        return type;
    }
    void Add(std::unique_ptr<ReflectedType> type);
    const ReflectedType* FindKind(std::string_view name, ReflectedType::Kind kind) const;

    std::vector<std::unique_ptr<ReflectedType>> types_;
    std::map<std::string, const ReflectedType*, std::less<>> byName_;
    std::unordered_map<std::type_index, const ReflectedType*> byType_;
};

} // namespace engine
