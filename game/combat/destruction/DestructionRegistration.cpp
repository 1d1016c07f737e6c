/*
 * Binds the destruction component classes to the string names the registry knows them by.
 * BuildingTemplateRules looks up several of the same names in the content (BrokenBuilding, Brick,
 * Apartment, Pumpkin and ObjectSpawning), so a rename here has to be made there too.
 */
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
