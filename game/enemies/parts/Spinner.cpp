/*
 * Advances its own copy of the Euler angles by speed times frame time and writes the result to the
 * transform.
 */
#include "game/enemies/parts/Spinner.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::Describe(engine::Fields<Spinner>& f) {
    f.Field("rotationSpeed", &Spinner::rotationSpeed);
}

void Spinner::OnEnable() {
    // Starting from the current angles avoids a jump on enabling.
    lastEulerAngles = transform().eulerAngles();
}

void Spinner::Update() {
    lastEulerAngles += rotationSpeed * engine::Time::deltaTime();
    transform().SetEulerAngles(lastEulerAngles);
}
