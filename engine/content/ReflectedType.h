/*
 * Describes a type at run time through stored functions: one pair makes and casts components, the
 * other data assets. The constructor and the function slots are private, so ComponentRegistry, as
 * a friend, is what fills a description in. A slot left empty makes the matching call answer null
 * or false.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldInfo.h"
#include "engine/core/Component.h"

namespace engine {

// A registered component or data asset type: its name, factory and fields.
class ReflectedType {
public:
    enum class Kind { Component, DataAsset };

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;

    // Component types. `Self` is the object as this type (null if it is not one).
    std::unique_ptr<Component> CreateComponent() const {
        // Calling an empty std::function would throw, hence the test first.
        return createComponent_ ? createComponent_() : nullptr;
    }
    bool IsInstance(const Component& c) const {
        // The const_cast lets a const query use the slot that takes a mutable pointer; the result
        // serves only as a null test.
        return componentSelf_ && componentSelf_(const_cast<Component*>(&c));
    }
    void* Self(Component& c) const { return componentSelf_ ? componentSelf_(&c) : nullptr; }
    // The cast selects the non-const overload; without it this would call itself forever.
    const void* Self(const Component& c) const { return Self(const_cast<Component&>(c)); }

    // Data asset types.
    std::unique_ptr<DataAsset> CreateAsset() const { return createAsset_ ? createAsset_() : nullptr; }
    void* Self(DataAsset& a) const { return assetSelf_ ? assetSelf_(&a) : nullptr; }

private:
    friend class ComponentRegistry;
    ReflectedType(std::string name, Kind kind, std::type_index type)
        : name_(std::move(name)), kind_(kind), type_(type) {}

    std::string name_;
    Kind kind_;
    std::type_index type_;
    // FindField hands out pointers into this vector, so growing it later would leave them
    // dangling.
    std::vector<FieldInfo> fields_;
    std::function<std::unique_ptr<Component>()> createComponent_;
    std::function<void*(Component*)> componentSelf_;
    std::function<std::unique_ptr<DataAsset>()> createAsset_;
    std::function<void*(DataAsset*)> assetSelf_;
};

} // namespace engine
