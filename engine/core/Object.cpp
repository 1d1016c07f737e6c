#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine {

namespace {
int NextInstanceId() {
    // Ids only need to be unique within a process; they never reach saved data.
    static int next = 0;
    return ++next;
}
} // namespace

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(NextInstanceId()) {
    handle_->object = this;
}

Object::~Object() {
    handle_->object = nullptr;
}

void Object::Destroy(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    if (Engine* e = Engine::CurrentOrNull())
        e->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    if (Engine* e = Engine::CurrentOrNull())
        e->DestroyNow(object);
}

std::string Object::ToString() const {
    return TypeNameOf(typeid(*this));
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces and template arguments' namespaces for a short, readable name.
    auto lt = name.find('<');
    auto cut = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    if (cut != std::string::npos)
        name = name.substr(cut + 2);
    return name;
}

} // namespace engine
