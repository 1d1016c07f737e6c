/*
 * Keeps reflected types findable by registered name and by C++ type, and reads or writes single
 * component fields as JSON on top of that lookup. types_ owns the descriptions while both maps
 * hold plain pointers to them, so Add has to keep the three in step. GetField and SetField follow
 * the same path: refuse destroyed components, handle a behaviour's enabled flag, find the exact
 * type, find the field, then call its write or read function with a context that translates object
 * references.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/content/ScenePath.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// Every check comes before the first insertion, so a refused type leaves no trace in either map
// and is freed on return.
void ComponentRegistry::Add(std::unique_ptr<ReflectedType> type) {
    if (type->name().empty()) {
        Debug::EngineError("a reflected type was registered without a name");
        return;
    }
    if (byName_.count(type->name())) {
        Debug::EngineError("type name '" + type->name() +
                           "' is registered twice; the first registration stays");
        return;
    }
    if (byType_.count(type->type())) {
        Debug::EngineError("one type is registered twice, as '" + byType_[type->type()]->name() + "' and '" +
                           type->name() + "'; the first stays");
        return;
    }
    // The maps point at the heap object, not at the vector slot, so growth of types_ does not
    // disturb them.
    const ReflectedType* raw = type.get();
    byName_[raw->name()] = raw;
    byType_[raw->type()] = raw;
    types_.push_back(std::move(type));
}

// Both kinds share byName_, so a name registered as the other kind also gives null.
const ReflectedType* ComponentRegistry::FindKind(std::string_view name, ReflectedType::Kind kind) const {
    auto it = byName_.find(name);
    return it != byName_.end() && it->second->kind() == kind ? it->second : nullptr;
}

// typeid sees the dynamic type: an unregistered subclass of a registered component gives null
// here, whereas GetComponent accepts it through IsInstance.
const ReflectedType* ComponentRegistry::TypeOf(const Component& c) const {
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

const ReflectedType* ComponentRegistry::TypeOf(const DataAsset& a) const {
    auto it = byType_.find(typeid(a));
    return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    if (const ReflectedType* t = TypeOf(c))
        return t->name();
    return TypeNameOf(typeid(c));
}

// byName_ is ordered, so the names come out sorted, not in registration order.
std::vector<std::string> ComponentRegistry::ComponentNames() const {
    std::vector<std::string> out;
    for (auto& [name, type] : byName_)
        if (type->kind() == ReflectedType::Kind::Component)
            out.push_back(name);
    return out;
}

Component* ComponentRegistry::GetComponent(const GameObject& object, std::string_view typeName) const {
    const ReflectedType* type = Find(typeName);
    if (!type)
        return nullptr;
    for (Component* c : object.components())
        if (type->IsInstance(*c))
            return c;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::FieldNames(std::string_view typeName) const {
    auto it = byName_.find(typeName);
    return it == byName_.end() ? std::vector<std::string>{} : it->second->FieldNames();
}

namespace {
// Returns false so that callers can report and fail in one return statement.
bool SetError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}
} // namespace

bool ComponentRegistry::GetField(const Component& component, std::string_view field, nlohmann::json& out,
                                 std::string* error) const {
    if (component.IsDestroyed())
        return SetError(error, "the component is destroyed");
    // This comes before the type lookup, so it works for unregistered behaviours and wins over a
    // described field also named enabled.
    if (auto* b = dynamic_cast<const Behaviour*>(&component); b && field == "enabled") {
        out = b->enabled();
        return true;
    }
    const ReflectedType* type = TypeOf(component);
    if (!type)
        return SetError(error, "component type " + TypeNameOf(typeid(component)) + " is not registered");
    const FieldInfo* info = type->FindField(field);
    if (!info)
        return SetError(error, type->name() + " has no field '" + std::string(field) + "'");
    WriteContext ctx;
    // A component reference is written as the path of its object, so the component's own type is
    // not part of the output.
    ctx.writeObject = [](const Object& o) -> nlohmann::json {
        if (auto* g = dynamic_cast<const GameObject*>(&o))
            return ScenePathOf(*g);
        if (auto* c = dynamic_cast<const Component*>(&o))
            return ScenePathOf(c->gameObject());
        return nullptr;
    };
    out = info->write(type->Self(component), ctx);
    return true;
}

bool ComponentRegistry::SetField(Component& component, std::string_view field, const nlohmann::json& value,
                                 std::string* error, AssetDatabase* assets) const {
    if (component.IsDestroyed())
        return SetError(error, "the component is destroyed");
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && field == "enabled") {
        if (!value.is_boolean())
            return SetError(error, "enabled takes true or false");
        b->SetEnabled(value.get<bool>());
        return true;
    }
    const ReflectedType* type = TypeOf(component);
    if (!type)
        return SetError(error, "component type " + TypeNameOf(typeid(component)) + " is not registered");
    const FieldInfo* info = type->FindField(field);
    if (!info)
        return SetError(error, type->name() + " has no field '" + std::string(field) + "'");
    ReadContext ctx;
    ctx.assets = assets;
    ctx.strict = true;
    ctx.resolvePath = [](std::string_view path, std::string& err) -> Object* {
        GameObject* go = FindByScenePath(path);
        if (!go)
            err = "no object at scene path '" + std::string(path) + "'";
        return go;
    };
    // On failure the reader's reason is taken from ctx.error and prefixed with the type and field
    // names.
    if (!info->read(type->Self(component), value, ctx))
        return SetError(error, type->name() + "." + std::string(field) + ": " + ctx.error);
    return true;
}

} // namespace engine
