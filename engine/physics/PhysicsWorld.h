#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/TransformChangeList.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace engine {

class CharacterJoint;
class Component;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
struct PhysicsEntry;
struct PhysicsBullet;

// The Bullet world of one engine. Steps once per fixed step with that step's length, mirrors
// transforms both ways (looking only at the transforms on its change list, so a still world
// costs nothing to sync), then sends trigger and collision messages for pairs that began or
// ended in the step.
class PhysicsWorld final : public EngineSubsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine (null when there is none).
    static PhysicsWorld* Current();

    void FixedStep(float step) override;
    void SyncTransforms();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction qti);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction qti);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction qti);

    // The Bullet world itself, for benchmarks and debugging views.
    btDiscreteDynamicsWorld& bullet();
    int entryCount() const { return static_cast<int>(entries_.size()); }

    // Component plumbing.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RefreshCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void RefreshBody(Rigidbody& rb);
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    float dampingStep() const { return dampingStep_; }

private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        unsigned stamp;
    };
    struct Event;

    PhysicsEntry& NewEntry();
    void DeleteEntry(PhysicsEntry& e);
    void Insert(PhysicsEntry& e);
    void Withdraw(PhysicsEntry& e);
    void RebuildBody(PhysicsEntry& e);
    void ApplyBodyKind(PhysicsEntry& e);
    void PlaceStandalone(PhysicsEntry& e);
    void PlaceBody(PhysicsEntry& e);
    void UpdateParts(PhysicsEntry& e);
    void RecordVersions(PhysicsEntry& e);
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void PurgePairs(const Collider& c);
    void BuildJoints();
    void DropJoints(const Rigidbody& rb);
    void WriteBack();
    void CollectContacts(std::vector<Event>& events);
    void Deliver(std::vector<Event>& events);
    unsigned MaskFor(int layer) const;

    Engine& engine_;
    PhysicsWorld* previous_ = nullptr;
    std::unique_ptr<PhysicsBullet> bt_;
    void SyncEntry(PhysicsEntry& e);
    void UpdateAabb(PhysicsEntry& e);
    std::vector<std::unique_ptr<PhysicsEntry>> entries_;
    std::vector<PhysicsEntry*> bodies_;  // body entries, parents before children
    std::vector<PhysicsEntry*> written_; // bodies whose pose went back to their transform this step
    std::vector<CharacterJoint*> joints_;
    std::vector<PhysicsEntry*> followers_; // trigger colliders riding on bodies
    // Transforms of the world's objects that moved (or changed layer) since the last sync.
    TransformChangeList changes_;
    std::vector<Transform*> changedScratch_;
    // The colliders and bodies of the world on one watched transform (one of the two is set);
    // a transform's list is watchers_[tag - 1], its tag on the change list.
    struct Watcher {
        Collider* collider;
        Rigidbody* body;
    };
    std::vector<std::vector<Watcher>> watchers_;
    std::vector<unsigned> freeWatchers_;
    void Enlist(Transform& t, const Watcher& w);
    void Unlist(Transform& t, const Component& who);
    std::vector<Event> eventScratch_;
    std::unordered_map<uint64_t, size_t> freshScratch_; // pairs that began this step -> event
    std::array<unsigned, 32> matrix_;
    bool filtersDirty_ = false;
    bool jointsDirty_ = false;
    Vector3 gravity_{0, -9.81f, 0};
    float dampingStep_ = 0.02f;
    std::unordered_map<uint64_t, Pair> pairs_;
    unsigned stamp_ = 0;
};

} // namespace engine
