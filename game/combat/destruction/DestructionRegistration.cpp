#include "game/combat/destruction/DestructionRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/combat/destruction/Apartment.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/combat/destruction/Brick.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/BrokenObject.h"
#include "game/combat/destruction/ObjectSpawning.h"
#include "game/combat/destruction/Pumpkin.h"

void BrokenObject::Describe(engine::Fields<BrokenObject>& f) {
    f.Field("brokenTemplate", &BrokenObject::brokenTemplate);
}

void AutoDestructor::Describe(engine::Fields<AutoDestructor>& f) {
    f.Field("timeDestroy", &AutoDestructor::timeDestroy);
    f.Field("isPutToPool", &AutoDestructor::isPutToPool);
    f.Field("typeDestroy", &AutoDestructor::typeDestroy);
}

void BrokenBuilding::Describe(engine::Fields<BrokenBuilding>& f) {
    f.Field("brickList1", &BrokenBuilding::brickList1);
    f.Field("brickList2", &BrokenBuilding::brickList2);
    f.Field("brickList3", &BrokenBuilding::brickList3);
    f.Field("brickList4", &BrokenBuilding::brickList4);
    f.Field("brickList5", &BrokenBuilding::brickList5);
    f.Field("IsBreakAll", &BrokenBuilding::IsBreakAll);
}

void Pumpkin::Describe(engine::Fields<Pumpkin>& f) {
    f.Field("pumpkinRigid", &Pumpkin::pumpkinRigid);
    f.Field("pumpkinCol", &Pumpkin::pumpkinCol);
    f.Field("pumpkinPieces", &Pumpkin::pumpkinPieces);
}

void ObjectSpawning::Describe(engine::Fields<ObjectSpawning>& f) {
    f.Field("generatedObjectArray", &ObjectSpawning::generatedObjectArray);
}

void RegisterDestructionComponents(engine::ComponentRegistry& r) {
    r.Register<BrokenObject>("BrokenObject");
    r.Register<AutoDestructor>("AutoDestructor");
    r.Register<AutoDestructorFX>("AutoDestructorFX");
    r.Register<DestroyYourselfFx>("DestroyYourselfFx");
    r.Register<BrokenBuilding>("BrokenBuilding");
    r.Register<Brick>("Brick");
    r.Register<Apartment>("Apartment");
    r.Register<Pumpkin>("Pumpkin");
    r.Register<ObjectSpawning>("ObjectSpawning");
}
