#include "game/enemies/pets/PetController.h"

#include "engine/content/Fields.h"

void PetController::Describe(engine::Fields<PetController>& f) {
    f.Field("animator", &PetController::animator);
    f.Field("navMeshAgent", &PetController::navMeshAgent);
    f.Field("id", &PetController::id);
    f.Field("radiusBehindOwner", &PetController::radiusBehindOwner);
    f.Field("speed", &PetController::speed);
    f.Field("offsetTimeDelay", &PetController::offsetTimeDelay);
}
