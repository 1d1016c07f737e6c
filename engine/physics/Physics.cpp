/*
 * Forwards static calls to the physics world of the running engine, looked up anew on each call
 * through PhysicsWorld::Current(). Without a world, queries come back empty, setters do nothing
 * and getters answer with a fixed default. No state is kept here, so a setting made while there is
 * no world is lost.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, qti);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction qti) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, qti) : std::vector<RaycastHit>{};
}

// Casts a ray as long as the gap between the points: (0,0,0) to (3,0,4) gives a length of 5. The
// direction needs no normalising here, since the world does that. Equal points give length 0 and
// hit nothing.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction qti) {
    const Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, qti);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction qti) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask, qti) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The answer without a world: 9.81 downwards.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this reports true.
    return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->IgnoreLayerCollision(layer1, layer2, ignore);
}

// Without a world no pair of layers counts as ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->SyncTransforms();
}

} // namespace engine
