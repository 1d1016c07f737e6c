#include "game/enemies/parts/Spinner.h"

#include "engine/content/Fields.h"

void Spinner::Describe(engine::Fields<Spinner>& f) {
    f.Field("rotationSpeed", &Spinner::rotationSpeed);
}
