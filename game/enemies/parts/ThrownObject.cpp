#include "game/enemies/parts/ThrownObject.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

void ThrownObject::Describe(engine::Fields<ThrownObject>& f) {
    f.Field("thrownExploreFx", &ThrownObject::thrownExploreFx);
    f.Field("radius", &ThrownObject::radius);
}

void ThrownObject::OnEnable() {
    _thrownObjRigid = GetComponent<engine::Rigidbody>();
    m_isCollision = true;
    m_isTrigger = true;
}
