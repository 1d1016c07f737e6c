#include "game/flow/pool/PoolRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/flow/pool/PoolMember.h"
#include "game/flow/pool/PrefabStorage.h"

void RegisterPoolComponents(engine::ComponentRegistry& r) {
    r.Register<PrefabStorage>("PrefabStorage");
    // Registered (with no fields) so copying a pooled object does not report an unknown
    // component; the copy's marker comes out empty, which makes it foreign to every pool.
    r.Register<PoolMember>("PoolMember");
}
