/*
 * Binds field names to the members of BrokenObject and AutoDestructor, and enters those two and
 * two effect components in the registry.
 */
#include "game/combat/DestructionRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/combat/AutoDestructor.h"
#include "game/combat/BrokenObject.h"

void BrokenObject::Describe(engine::Fields<BrokenObject>& f) {
    f.Field("brokenTemplate", &BrokenObject::brokenTemplate);
}

void AutoDestructor::Describe(engine::Fields<AutoDestructor>& f) {
    f.Field("timeDestroy", &AutoDestructor::timeDestroy);
    f.Field("isPutToPool", &AutoDestructor::isPutToPool);
    f.Field("typeDestroy", &AutoDestructor::typeDestroy);
}

void RegisterDestructionComponents(engine::ComponentRegistry& r) {
    // Each key is a string typed apart from the class, so renaming a class leaves its registered
    // name as it was.
    r.Register<BrokenObject>("BrokenObject");
    r.Register<AutoDestructor>("AutoDestructor");
    r.Register<AutoDestructorFX>("AutoDestructorFX");
    r.Register<DestroyYourselfFx>("DestroyYourselfFx");
}
