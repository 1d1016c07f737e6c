/*
 * Keeps a Bullet world in step with the engine's object tree and turns Bullet's contacts into
 * trigger and collision messages. Colliders and bodies are held as entries: a collider without a
 * registered body is Static, a body with its solid colliders is a Body, and a trigger riding on a
 * body is a Follower. Each entry's Bullet object points back to it, which is how filters, queries
 * and contact collection find colliders. A fixed step syncs changed transforms, simulates, writes
 * poses back, collects contacts and delivers messages last. The queries do not sync first, so they
 * see the poses of the last sync or write-back.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Contacts closer than this count as touching (Bullet keeps points up to its breaking distance).
constexpr float kContactOffset = 0.01f;
// Rays longer than this lose precision in single floats.
constexpr float kMaxRayLength = 100000.0f;

// Returns a reference so that the constructor and destructor can assign the slot. Worlds nest:
// each one keeps the former value in previous_ and puts it back when it goes.
PhysicsWorld*& CurrentSlot() {
    static PhysicsWorld* current = nullptr;
    return current;
}

// The user pointer is set when AttachCollider or AddBody creates the Bullet object. It is null for
// an object without an entry, such as the probe of OverlapSphere.
PhysicsEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}
PhysicsEntry* EntryOf(const btBroadphaseProxy* p) {
    return p ? EntryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// Number of ancestors: 0 for a root, 2 for a grandchild. AddBody sorts bodies_ by it.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}

// Which pairs reach the narrow phase: layer matrix first, then the message table (a trigger
// needs a body on either side, a contact needs a dynamic body), so static and kinematic
// geometry never pairs with itself.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other. A body without colliders is inserted with group 0 and
        // mask 0, so it fails here against everything.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsEntry* a = EntryOf(p0);
        const PhysicsEntry* b = EntryOf(p1);
        if (!a || !b)
            return true;
        // A Follower carries the same body pointer as the Body entry it rides on, so a trigger
        // does not report its own body or a sibling trigger.
        if (a->body && a->body == b->body)
            return false;
        // A static trigger against a static wall stops here; the same trigger against a kinematic
        // or dynamic body passes, as does a pair of triggers when one of them rides on a body.
        if (a->trigger || b->trigger)
            return a->body || b->body;
        return a->dynamic || b->dynamic;
    }
};

// The origin may be off by 1e-6 units, as the test uses the squared length. The double fabs
// accepts w near -1 as well as 1, because q and -q are the same rotation.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

// The smaller ID goes into the upper half, so the order of the colliders does not matter: IDs 7
// and 12 give (7 << 32) | 12 either way. Flipping the top bit for triggers keeps a trigger pair
// apart from a contact pair of the same two colliders.
uint64_t PairKey(const Collider* a, const Collider* b, bool trigger) {
    auto lo = static_cast<uint32_t>(std::min(a->GetInstanceID(), b->GetInstanceID()));
    auto hi = static_cast<uint32_t>(std::max(a->GetInstanceID(), b->GetInstanceID()));
    return (static_cast<uint64_t>(lo) << 32 | hi) ^ (trigger ? (1ull << 63) : 0);
}

// Broadphase test of a query: the proxy's group holds the layers of its colliders, so this
// needs no trip to the entry.
bool QueryPrefilter(const btBroadphaseProxy* p, unsigned mask, bool hitTriggers) {
    if (!(static_cast<unsigned>(p->m_collisionFilterGroup) & mask))
        return false;
    // AttachCollider sets CF_NO_CONTACT_RESPONSE on trigger entries, so the flag stands for
    // "trigger" here.
    return hitTriggers || !(static_cast<const btCollisionObject*>(p->m_clientObject)->getCollisionFlags() &
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// The collider a hit on entry `e` belongs to, if the query accepts it. For a lone collider
// (static, riding trigger, or a body's own collider) the broadphase test already checked its
// layer and trigger flag; a compound body's proxy holds the layers of all its parts and the
// body's, so the part hit is checked here.
Collider* AcceptHit(const PhysicsEntry* e, int childIndex, unsigned mask, bool hitTriggers) {
    if (!e)
        return nullptr;
    // A body whose single collider sits on a child object does not take this path: its proxy also
    // holds the body's own layer, so the mask may have matched that instead of the collider's.
    if (e->parts.size() == 1 && (e->kind != PhysicsEntry::Kind::Body || e->partsOnOwner))
        return e->parts[0];
    // Just Body entries use the child index, which counts in the order of `parts`. Static and
    // Follower entries have one collider, at 0.
    Collider* c = e->PartAt(e->kind == PhysicsEntry::Kind::Body ? childIndex : 0);
    if (!c || !(mask & (1u << c->gameObject().layer())) || (!hitTriggers && c->isTrigger()))
        return nullptr;
    return c;
}

// Compares the point with the collider's closest point to it; the limit is squared, so it stands
// for a distance of 1e-5.
bool Inside(const Collider& c, const Vector3& p) {
    return (c.ClosestPoint(p) - p).sqrMagnitude() < 1e-10f;
}

// Works in two modes. With no vector it keeps the closest accepted hit and shortens the ray as it
// goes; with a vector it follows the whole ray and stores one hit for each collider, the nearest.
// The vector belongs to the caller and must outlive the callback.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider;
        float fraction;
        Vector3 normal;
    };

    RayCallback(const Vector3& origin, unsigned mask, bool hitTriggers, std::vector<Hit>* all)
        : origin_(origin), mask_(mask), hitTriggers_(hitTriggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryPrefilter(proxy, mask_, hitTriggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet may still offer a farther hit after a closer one was taken; returning the current
        // fraction leaves the search as it is.
        if (!all_ && r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        // For a compound shape Bullet puts the child's index into m_triangleIndex. A lone convex
        // shape comes without shape info, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = AcceptHit(EntryOf(r.m_collisionObject), child, mask_, hitTriggers_);
        // Bullet reports a ray that starts inside a volume at (about) zero distance.
        if (!c || (r.m_hitFraction < 1e-3f && Inside(*c, origin_)))
            return m_closestHitFraction;
        // Depending on the shape, Bullet hands over the normal in world space or in the object's
        // own space; the latter is turned by the object's basis.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Hit h{c, r.m_hitFraction, FromBt(n).normalized()};
        if (all_) {
            // A collider can be reported more than once along a ray. m_closestHitFraction stays at
            // 1 in this mode, so Bullet does not cut the ray short behind a hit.
            for (auto& existing : *all_)
                if (existing.collider == c) {
                    if (h.fraction < existing.fraction)
                        existing = h;
                    return m_closestHitFraction;
                }
            all_->push_back(h);
        } else {
            // The smaller fraction lets Bullet skip whatever lies behind this hit.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            closest = h;
        }
        return m_closestHitFraction;
    }

    Hit closest{nullptr, 1, {}}; // closest-hit mode: no allocation per query

private:
    Vector3 origin_;
    unsigned mask_;
    bool hitTriggers_;
    std::vector<Hit>* all_; // every-hit mode
};

// Gathers the colliders that touch a query object, each of them once, however many contact points
// Bullet reports for it.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* query, unsigned mask, bool hitTriggers)
        : query_(query), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryPrefilter(proxy, mask_, hitTriggers_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely near; a positive distance means a gap.
        if (cp.getDistance() > 0)
            return 0;
        const btCollisionObject* other = w1->getCollisionObject();
        int index = index1;
        // The query object can arrive as either side of the pair, so the other object and the
        // child index that goes with it are picked together.
        if (other == query_) {
            other = w0->getCollisionObject();
            index = index0;
        }
        Collider* c = AcceptHit(EntryOf(other), index, mask_, hitTriggers_);
        if (c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;

private:
    const btCollisionObject* query_;
    unsigned mask_;
    bool hitTriggers_;
};

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
// The basis itself, not a rotation read back from it: that costs a square root per check.
bool Finite(const btTransform& t) {
    const btMatrix3x3& b = t.getBasis();
    return Finite(t.getOrigin()) && Finite(b[0]) && Finite(b[1]) && Finite(b[2]);
}

} // namespace

// Member order matters. The world is built from pointers to the dispatcher, broadphase, solver and
// configuration above it, and as members are destroyed in reverse order it goes before them.
struct PhysicsBullet {
    CollisionObjectPool pool; // outlives the world and every entry
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

// One message to deliver, for both colliders. The colliders are held as Refs because a handler of
// an earlier event may destroy them before this one's turn. Contacts, impulse and relative
// velocity are filled for CollisionEnter alone.
struct PhysicsWorld::Event {
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts; // as seen from a
    Vector3 impulse;                    // on a
    Vector3 relativeVelocity;           // of a against b
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bt_(std::make_unique<PhysicsBullet>()) {
    // All bits set: at the start every layer collides with every layer.
    matrix_.fill(~0u);
    // Bullet then refreshes the boxes of active objects only, so code here that moves an object
    // must call UpdateAabb itself.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.setGravity(ToBt(gravity_));
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    engine_.AddSubsystem(this);
}

// Takes the joints out first, because their constraints refer to the Bullet bodies. Colliders,
// bodies and joints may outlive the world, so their links into it are cleared before the entries
// are freed.
PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSubsystem(this);
    for (CharacterJoint* j : joints_) {
        if (j->constraint_)
            bt_->world.removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->builtA_ = j->builtB_ = nullptr;
        j->registered_ = false;
    }
    joints_.clear();
    for (auto& e : entries_) {
        if (e->inWorld)
            Withdraw(*e);
        for (Collider* c : e->parts)
            c->entry_ = nullptr;
        if (e->kind == PhysicsEntry::Kind::Body && e->body) {
            // AddBody starts a body from velocity_, so the speed is saved before the Bullet body
            // goes.
            e->body->velocity_ = FromBt(e->rigid()->getLinearVelocity());
            e->body->entry_ = nullptr;
        }
    }
    entries_.clear();
    bodies_.clear();
    // A world created later may hold the slot; it is then left alone.
    if (CurrentSlot() == this)
        CurrentSlot() = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    PhysicsWorld* w = CurrentSlot();
    // The newest world counts only while its own engine is the current one; otherwise callers get
    // null.
    return (w && Engine::CurrentOrNull() == &w->engine_) ? w : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return bt_->world;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!g.IsFinite()) {
        Debug::EngineError("Physics.gravity: ignoring a non-finite value");
        return;
    }
    gravity_ = g;
    bt_->world.setGravity(ToBt(g));
    // Bullet does not move a sleeping body, so one at rest would stay where it is whatever the
    // gravity. Kinematic bodies are skipped, as gravity does not drive them.
    for (PhysicsEntry* e : bodies_)
        if (e->dynamic)
            e->rigid()->activate(true);
}

// The layer is not checked: callers must pass 0..31.
unsigned PhysicsWorld::MaskFor(int layer) const {
    return matrix_[static_cast<size_t>(layer)];
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::EngineError("Physics.IgnoreLayerCollision: layers must be 0..31, got " +
                           std::to_string(layer1) + " and " + std::to_string(layer2));
        return;
    }
    // Both rows change, so the matrix stays symmetric. Ignoring layers 3 and 5 clears bit 5 (32)
    // in row 3 and bit 3 (8) in row 5.
    const unsigned b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        matrix_[layer1] &= ~b2;
        matrix_[layer2] &= ~b1;
    } else {
        matrix_[layer1] |= b2;
        matrix_[layer2] |= b1;
    }
    // Bullet copies group and mask when an object is added, so the new matrix takes effect when
    // SyncTransforms adds the entries again. Several calls before that cost one pass.
    filtersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // A layer out of range reads as not ignored, without an error.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return !(matrix_[layer1] & (1u << layer2));
}

// ---- entries ----

PhysicsEntry& PhysicsWorld::NewEntry() {
    // Entries live behind unique_ptr, so their addresses hold while the vector grows or is
    // reordered. The Bullet user pointers, bodies_, followers_ and the colliders' entry_ all rely
    // on that.
    entries_.push_back(std::make_unique<PhysicsEntry>());
    PhysicsEntry& e = *entries_.back();
    e.slot = entries_.size() - 1;
    return e;
}

void PhysicsWorld::DeleteEntry(PhysicsEntry& e) {
    if (e.inWorld)
        Withdraw(e);
    // The raw pointer lists must forget the entry before it is freed. erase keeps the order of
    // bodies_, which is sorted by depth.
    if (e.kind == PhysicsEntry::Kind::Body)
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &e), bodies_.end());
    if (e.kind == PhysicsEntry::Kind::Follower)
        followers_.erase(std::remove(followers_.begin(), followers_.end(), &e), followers_.end());
    // Fills the gap with the last entry instead of shifting the rest: deleting slot 2 of 5 moves
    // the entry of slot 4 into slot 2 and renumbers it. `e` is freed by pop_back and must not be
    // used afterwards.
    const size_t slot = e.slot;
    if (slot != entries_.size() - 1) {
        std::swap(entries_[slot], entries_.back());
        entries_[slot]->slot = slot;
    }
    entries_.pop_back();
}

void PhysicsWorld::Insert(PhysicsEntry& e) {
    // A body without colliders still has a placeholder shape; group and mask 0 keep it out of
    // collisions and queries.
    const bool empty = e.parts.empty();
    // The group also holds the layers of the parts, so that queries find them, while the mask
    // follows the entry's layer alone. A body on layer 2 with a part on layer 5 gets group 4 | 32
    // = 36 and the mask of row 2.
    const int group = empty ? 0 : static_cast<int>((1u << e.layer) | e.queryBits);
    const int mask = empty ? 0 : static_cast<int>(MaskFor(e.layer));
    if (btRigidBody* rb = e.rigid()) {
        bt_->world.addRigidBody(rb, group, mask);
    } else {
        bt_->world.addCollisionObject(e.object.get(), group, mask);
        // Static objects are marked asleep so that CollectContacts treats them as at rest; a body
        // sleeping on the floor then keeps its pair. Followers must not fall asleep, as their body
        // moves them.
        if (e.kind == PhysicsEntry::Kind::Static)
            e.object->forceActivationState(ISLAND_SLEEPING);
        else
            e.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    e.inWorld = true;
    // Bullet adds an object with its bare box; this refresh gives the moving ones their contact
    // margin.
    if (e.kind != PhysicsEntry::Kind::Static)
        UpdateAabb(e);
}

void PhysicsWorld::UpdateAabb(PhysicsEntry& e) {
    // Outside the world there is no broadphase proxy to update. Insert takes care of the box
    // later.
    if (!e.inWorld)
        return;
    if (e.kind != PhysicsEntry::Kind::Static) {
        bt_->world.updateSingleAabb(e.object.get());
        return;
    }
    // Static geometry gets its exact box, as Bullet gives its own static objects: the moving
    // side carries the contact margin, and padded boxes of neighbouring bricks would overlap,
    // doubling the narrow-phase work of every ray through a wall.
    btVector3 lo, hi;
    e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
    bt_->world.getBroadphase()->setAabb(e.object->getBroadphaseHandle(), lo, hi, &bt_->dispatcher);
}

// Bullet also drops the object's cached overlap pairs here. The object itself stays with the
// entry, ready for Insert.
void PhysicsWorld::Withdraw(PhysicsEntry& e) {
    if (btRigidBody* rb = e.rigid())
        bt_->world.removeRigidBody(rb);
    else
        bt_->world.removeCollisionObject(e.object.get());
    e.inWorld = false;
}

void PhysicsWorld::PlaceStandalone(PhysicsEntry& e) {
    // For Static and Follower entries, which hold exactly one collider.
    Collider& c = *e.parts[0];
    const Vector3 scale = c.AbsScale();
    if ((scale - c.builtScale_).sqrMagnitude() > 1e-12f && scale.IsFinite() && e.inWorld) {
        // A new shape needs fresh pairs: Bullet's cached algorithms know the old one.
        Withdraw(e);
        e.object->setCollisionShape(c.BuildShape());
        // Goes one level deep at most: Withdraw has cleared inWorld, so the scale test above fails
        // and the call just sets the pose. Insert then computes the box from the new shape and
        // pose together.
        PlaceStandalone(e);
        Insert(e);
        return;
    }
    btTransform t(ToBt(c.ShapeRotation()), ToBt(c.ShapeOrigin()));
    // Recorded before the check, so that a bad pose is reported once per change and not on every
    // sync.
    c.seenVersion_ = c.transform().version();
    if (!Finite(t)) {
        Debug::EngineError("physics: ignoring the non-finite pose of '" + c.gameObject().name + "'");
        return;
    }
    e.object->setWorldTransform(t);
    // With both transforms equal, Bullet sees a jump to the new place and no motion between the
    // two.
    e.object->setInterpolationWorldTransform(t);
    UpdateAabb(e);
}

void PhysicsWorld::PlaceBody(PhysicsEntry& e) {
    Transform& tr = e.body->transform();
    btTransform t(ToBt(tr.rotation()), ToBt(tr.position()));
    // As in PlaceStandalone, a bad pose counts as seen, so the error is not repeated until the
    // transform changes again.
    e.seenVersion = tr.version();
    if (!Finite(t)) {
        Debug::EngineError("physics: ignoring the non-finite pose of '" + e.body->gameObject().name + "'");
        return;
    }
    btRigidBody* rb = e.rigid();
    rb->setWorldTransform(t);
    // A kinematic body in the world keeps the old pose to derive its velocity from. A body
    // entering the world has no old pose: left at the origin, Bullet would sweep its first
    // box (and its first kinematic velocity) from there, and the broadphase never shrinks a
    // box whose body stays inside it.
    if (e.dynamic || !e.inWorld)
        rb->setInterpolationWorldTransform(t);
    // A body moved by code may have lost its support, so it must not sleep on.
    rb->activate(true);
    UpdateAabb(e);
}

void PhysicsWorld::UpdateParts(PhysicsEntry& e) {
    // Brings the shapes in line with the colliders' transforms by the cheapest way that will do: a
    // changed scale needs new shapes and a full rebuild, a lone collider is often done after one
    // comparison, and the children of a compound are just moved.
    bool rebuild = false;
    for (Collider* c : e.parts) {
        const Vector3 scale = c->AbsScale();
        if ((scale - c->builtScale_).sqrMagnitude() > 1e-12f && scale.IsFinite())
            rebuild = true;
    }
    if (rebuild) {
        if (e.inWorld)
            Withdraw(e);
        // The body and the compound hold plain pointers to the colliders' shapes, so both let go
        // of them before BuildShape makes new ones.
        e.object->setCollisionShape(nullptr);
        e.compound.reset();
        for (Collider* c : e.parts)
            c->BuildShape();
        RebuildBody(e);
        return;
    }
    if (e.partsOnOwner) {
        // The part shares the body's transform: its place in the body depends only on the
        // object's scale (and its centre, whose change rebuilds the body).
        Collider& c = *e.parts[0];
        const Vector3 s = c.transform().lossyScale();
        c.seenVersion_ = c.transform().version();
        // Exact comparison on purpose: moving or turning the object leaves the scale bit for bit
        // the same in the common case, and any difference merely costs the longer path.
        if (s.x == e.partScale.x && s.y == e.partScale.y && s.z == e.partScale.z)
            return;
        e.partScale = s;
    }
    const Transform& bt = e.body->transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    const Vector3 origin = bt.position();
    if (e.direct) {
        btTransform local(ToBt(inv * e.parts[0]->ShapeRotation()),
                          ToBt(inv * (e.parts[0]->ShapeOrigin() - origin)));
        e.parts[0]->seenVersion_ = e.parts[0]->transform().version();
        // A direct shape has no offset of its own. Once the collider is no longer centred on the
        // body it must go into the compound, which RebuildBody arranges.
        if (!IsIdentity(local))
            RebuildBody(e);
        return;
    }
    // Child i of the compound is parts[i], because RebuildBody adds them in that order; PartAt
    // look-ups by child index depend on it too.
    for (size_t i = 0; i < e.parts.size(); ++i) {
        Collider* c = e.parts[i];
        btTransform local(ToBt(inv * c->ShapeRotation()), ToBt(inv * (c->ShapeOrigin() - origin)));
        c->seenVersion_ = c->transform().version();
        // The `false` puts off the compound's box, which is computed once after the loop. A part
        // with a non-finite offset keeps its former place.
        if (Finite(local))
            e.compound->updateChildTransform(static_cast<int>(i), local, false);
    }
    e.compound->recalculateLocalAabb();
    UpdateAabb(e);
}

void PhysicsWorld::RebuildBody(PhysicsEntry& e) {
    // Rebuilds the body's compound from the present parts, picks the shape Bullet will use and
    // puts the body into the world, even if it was not there before: AddBody relies on this for
    // the first insertion.
    const bool was = e.inWorld;
    if (was)
        Withdraw(e);
    btRigidBody* rb = e.rigid();
    // With more than four children Bullet is asked to keep a tree over them, which pays off only
    // for larger compounds.
    e.compound = std::make_unique<btCompoundShape>(e.parts.size() > 4);
    const Transform& bt = e.body->transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    const Vector3 origin = bt.position();
    e.queryBits = 0;
    e.direct = false;
    // Marks the common case of one collider on the body's own object, where one transform version
    // and one layer serve both. SyncEntry, UpdateParts, RecordVersions and AcceptHit take
    // shortcuts on it.
    e.partsOnOwner = e.parts.size() == 1 && &e.parts[0]->gameObject() == e.owner;
    if (e.partsOnOwner)
        e.partScale = e.parts[0]->transform().lossyScale();
    for (Collider* c : e.parts) {
        // A shape that exists is used again, so adding one collider does not rebuild the shapes of
        // the others.
        btCollisionShape* shape = c->shape_ ? c->shape_.get() : c->BuildShape();
        btTransform local(ToBt(inv * c->ShapeRotation()), ToBt(inv * (c->ShapeOrigin() - origin)));
        // A part with a non-finite offset sits at the body's origin, since one such child would
        // spoil the box of the whole compound.
        if (!Finite(local))
            local.setIdentity();
        e.compound->addChildShape(local, shape);
        c->seenVersion_ = c->transform().version();
        c->seenLayer_ = c->gameObject().layer();
        e.queryBits |= 1u << c->seenLayer_;
    }
    if (e.parts.empty()) {
        if (!e.placeholder)
            e.placeholder = std::make_unique<btSphereShape>(0.05f);
        rb->setCollisionShape(e.placeholder.get());
    } else if (e.parts.size() == 1 && IsIdentity(e.compound->getChildTransform(0))) {
        // A lone centred collider is used as it is: Bullet sweeps (CCD) convex shapes only.
        rb->setCollisionShape(e.compound->getChildShape(0));
        e.direct = true;
    } else {
        rb->setCollisionShape(e.compound.get());
    }
    // Must come before Insert, which reads e.layer, and before Bullet adds the body, because
    // Bullet sorts it as static or not by its flags at that moment.
    ApplyBodyKind(e);
    Insert(e);
}

void PhysicsWorld::ApplyBodyKind(PhysicsEntry& e) {
    Rigidbody& body = *e.body;
    btRigidBody* rb = e.rigid();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Mass, damping, gravity, layer and kinematic state all come from the Rigidbody here, so a
    // change to one of them reaches Bullet by calling this again.
    e.dynamic = !body.isKinematic_;
    e.layer = body.gameObject().layer();
    if (!e.dynamic) {
        rb->setMassProps(0, btVector3(0, 0, 0)); // marks the body static: the flags below undo that
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setCcdMotionThreshold(0);
    } else {
        // Stays zero for a body without colliders, which the check below replaces. It also catches
        // shapes for which Bullet yields zero or non-finite inertia.
        btVector3 inertia(0, 0, 0);
        if (!e.parts.empty())
            rb->getCollisionShape()->calculateLocalInertia(body.mass_, inertia);
        const bool sane = std::isfinite(inertia.x()) && std::isfinite(inertia.y()) &&
                          std::isfinite(inertia.z()) && inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0;
        if (!sane) {
            // From 2/5 · m · r² with r = 0.5: a mass of 10 gets 1 on each axis.
            const float i = 0.1f * body.mass_; // a ball of radius 0.5
            inertia.setValue(i, i, i);
        }
        rb->setMassProps(body.mass_, inertia);
        rb->setCollisionFlags(flags);
        // Swept-sphere CCD for anything that can move further than its own size in a step.
        if (!e.parts.empty()) {
            btVector3 lo, hi;
            // The compound is filled even when a lone shape is used directly, so its box serves
            // both cases. Half extents of 0.5, 0.25 and 1 give a threshold of 0.25 per step and a
            // swept sphere of radius 0.2.
            e.compound->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const float r = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
            rb->setCcdMotionThreshold(r);
            rb->setCcdSweptSphereRadius(r * 0.8f);
        }
    }
    // The world-space inertia depends on the new mass properties and the present rotation.
    rb->updateInertiaTensor();
    // Bullet gives the world's gravity to a body when it is added, unless this flag is set.
    // Without the flag, the next Insert would bring gravity back to a body that has it turned off.
    if (e.dynamic && body.useGravity_) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(gravity_));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // Drag as a per-step factor 1 - drag·h, expressed in Bullet's (1 - d)^h form.
    const float h = dampingStep_;
    // With drag 1 and a step of 0.02, keep is 0.98 and d = 1 - 0.98^50, about 0.636; Bullet's (1 -
    // d)^0.02 gives 0.98 again. If drag · h reaches 1, the damping is 1 and the velocity is gone
    // within the step. The result holds for one step length, so FixedStep applies it anew when the
    // step changes.
    auto damping = [h](float drag) {
        const float keep = std::max(0.0f, 1.0f - drag * h);
        return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / h);
    };
    rb->setDamping(damping(body.drag_), damping(body.angularDrag_));
    rb->activate(true);
}

// Marks the poses just written as seen, so that the next sync does not push them back into Bullet.
void PhysicsWorld::RecordVersions(PhysicsEntry& e) {
    e.seenVersion = e.transform->version();
    if (e.partsOnOwner) {
        e.parts[0]->seenVersion_ = e.seenVersion;
        return;
    }
    for (Collider* c : e.parts)
        c->seenVersion_ = c->transform().version();
}

// ---- colliders and bodies ----

void PhysicsWorld::AttachCollider(Collider& c) {
    // Gives the collider its place by case: a solid one under a registered body joins that body's
    // entry, a trigger under such a body gets a Follower of its own, and anything else becomes
    // Static. The transform must be watched before AddCollider can enlist it.
    changes_.Watch(c.transform());
    const char* why = nullptr;
    if (!c.DimensionsValid(&why))
        Debug::EngineError("collider on '" + c.gameObject().name + "': " + why +
                           "; using the smallest volume");
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    // A body that has no entry yet does not count. The collider starts as static, and AddBody
    // takes it over later.
    if (rb && rb->entry_) {
        if (!c.isTrigger()) {
            PhysicsEntry& be = *rb->entry_;
            be.parts.push_back(&c);
            c.entry_ = &be;
            c.BuildShape();
            RebuildBody(be);
            return;
        }
    } else {
        rb = nullptr;
    }
    PhysicsEntry& e = NewEntry();
    e.kind = rb ? PhysicsEntry::Kind::Follower : PhysicsEntry::Kind::Static;
    if (rb)
        followers_.push_back(&e);
    e.body = rb;
    e.parts = {&c};
    e.transform = &c.transform();
    e.owner = &c.gameObject();
    e.trigger = c.isTrigger();
    e.layer = c.gameObject().layer();
    e.queryBits = 1u << e.layer;
    c.seenLayer_ = e.layer;
    // The deleter hands the object back to the pool instead of freeing it, which is why the pool
    // must outlive the entries.
    e.object = decltype(e.object)(bt_->pool.Acquire(), CollisionObjectRelease{&bt_->pool});
    e.object->setUserPointer(&e);
    int flags = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    c.entry_ = &e;
    c.BuildShape();
    e.object->setCollisionShape(c.shape_.get());
    // Shape and pose are set before Insert, so Bullet's first box is already in the right place.
    PlaceStandalone(e);
    Insert(e);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    PhysicsEntry* e = c.entry_;
    if (!e)
        return;
    // Leaves shape_ alone: AddBody and RemoveBody move colliders between entries and use the shape
    // again, while RemoveCollider and RefreshCollider drop it themselves afterwards.
    c.entry_ = nullptr;
    if (e->kind == PhysicsEntry::Kind::Body) {
        e->parts.erase(std::remove(e->parts.begin(), e->parts.end(), &c), e->parts.end());
        RebuildBody(*e);
    } else {
        DeleteEntry(*e);
    }
}

// Lists a collider or body under its transform, so that a changed transform leads straight to the
// entries to sync. The tag is the list's index plus one, as 0 means no list: the first transform
// gets tag 1 and uses watchers_[0].
void PhysicsWorld::Enlist(Transform& t, const Watcher& w) {
    if (!changes_.IsWatching(t))
        return;
    unsigned tag = changes_.TagOf(t);
    if (tag == 0) {
        if (freeWatchers_.empty()) {
            watchers_.emplace_back();
            tag = static_cast<unsigned>(watchers_.size());
        } else {
            tag = freeWatchers_.back();
            freeWatchers_.pop_back();
        }
        changes_.SetTag(t, tag);
    }
    watchers_[tag - 1].push_back(w);
}

void PhysicsWorld::Unlist(Transform& t, const Component& who) {
    const unsigned tag = changes_.TagOf(t);
    if (tag == 0)
        return;
    auto& list = watchers_[tag - 1];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Watcher& w) { return w.collider == &who || w.body == &who; }),
               list.end());
    // The last watcher gone, the transform loses its tag and the list's number is kept for the
    // next one. Lists are not erased, since that would shift the tags of the others.
    if (list.empty()) {
        changes_.SetTag(t, 0);
        freeWatchers_.push_back(tag);
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.entry_)
        return;
    // AttachCollider comes first, because Enlist does nothing for a transform that is not yet
    // watched.
    AttachCollider(c);
    Enlist(c.transform(), {&c, nullptr});
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.entry_)
        return;
    Unlist(c.transform(), c);
    // CollectContacts dereferences the colliders of its pairs, so they must go before the collider
    // does. They are dropped silently: no OnTriggerExit follows.
    PurgePairs(c);
    DetachCollider(c);
    // Last, when no Bullet object uses the shape any more.
    c.shape_.reset();
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.entry_)
        return;
    // The watcher and the contact pairs stay in place, so a collider still touching the same
    // partner afterwards does not enter again.
    DetachCollider(c);
    c.shape_.reset();
    AttachCollider(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.entry_)
        return;
    // Colliders already in the world that now belong to this body leave their old place.
    std::vector<Collider*> mine;
    // The nearest body decides: colliders under a nested body keep their place.
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (c->entry_ && c->GetComponentInParent<Rigidbody>() == &rb) {
            mine.push_back(c);
            DetachCollider(*c);
        }
    PhysicsEntry& e = NewEntry();
    e.kind = PhysicsEntry::Kind::Body;
    e.body = &rb;
    e.transform = &rb.transform();
    e.owner = &rb.gameObject();
    e.layer = rb.gameObject().layer();
    changes_.Watch(rb.transform());
    e.object = decltype(e.object)(bt_->pool.AcquireBody(rb.mass_), CollisionObjectRelease{&bt_->pool});
    e.object->setUserPointer(&e);
    rb.entry_ = &e;
    PlaceBody(e);
    const int depth = Depth(rb.transform());
    // Keeps bodies_ sorted with parents before children: into depths 0, 1, 3 a body of depth 1
    // goes before the 3. WriteBack needs this, since writing a parent's pose after its child's
    // would carry the child along.
    auto at = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](PhysicsEntry* o) { return Depth(o->body->transform()) > depth; });
    bodies_.insert(at, &e);
    // Solid parts are added by hand, so that one RebuildBody serves them all instead of one for
    // each.
    for (Collider* c : mine)
        if (!c->isTrigger()) {
            e.parts.push_back(c);
            c->entry_ = &e;
        }
    RebuildBody(e);
    // A kinematic body keeps the zero velocity that ApplyBodyKind gave it.
    if (e.dynamic) {
        e.rigid()->setLinearVelocity(ToBt(rb.velocity_));
        e.rigid()->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    // Triggers come after rb.entry_ is set; that is what makes AttachCollider turn them into
    // Followers of this body.
    for (Collider* c : mine)
        if (c->isTrigger())
            AttachCollider(*c);
    Enlist(rb.transform(), {nullptr, &rb});
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    PhysicsEntry* e = rb.entry_;
    if (!e)
        return;
    Unlist(rb.transform(), rb);
    // Constraints refer to the Bullet body, so they leave the world before it does.
    DropJoints(rb);
    rb.velocity_ = FromBt(e->rigid()->getLinearVelocity());
    rb.angularVelocity_ = FromBt(e->rigid()->getAngularVelocity());
    // Collected before any of them is detached, because detaching a Follower deletes its entry and
    // reorders entries_. `e` itself stays valid, as entries do not move in memory.
    std::vector<Collider*> riders = e->parts;
    for (auto& other : entries_)
        if (other->kind == PhysicsEntry::Kind::Follower && other->body == &rb)
            riders.push_back(other->parts[0]);
    for (Collider* c : riders) {
        if (c->entry_ != e)
            DetachCollider(*c);
        c->entry_ = nullptr;
    }
    e->parts.clear();
    // Cleared before the riders are attached again, or AttachCollider would put them back into the
    // entry being deleted.
    rb.entry_ = nullptr;
    DeleteEntry(*e);
    // What is left of the object is static geometry (or joins a body further up).
    for (Collider* c : riders)
        AttachCollider(*c);
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
    PhysicsEntry* e = rb.entry_;
    if (!e)
        return;
    // Bullet files a body as static or moving, and copies its group and mask, when it is added. A
    // changed kinematic state therefore needs a fresh insertion; the shapes stay.
    Withdraw(*e);
    ApplyBodyKind(*e);
    Insert(*e);
}

void PhysicsWorld::PurgePairs(const Collider& c) {
    for (auto it = pairs_.begin(); it != pairs_.end();)
        if (it->second.a == &c || it->second.b == &c)
            it = pairs_.erase(it);
        else
            ++it;
}

// ---- joints ----

void PhysicsWorld::AddJoint(CharacterJoint& j) {
    // Only registers the joint. BuildJoints makes the constraint at the next sync, when both
    // bodies may have come into the world.
    if (!j.registered_) {
        j.registered_ = true;
        joints_.push_back(&j);
    }
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
    if (j.constraint_)
        bt_->world.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    j.builtA_ = j.builtB_ = nullptr;
    j.registered_ = false;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

void PhysicsWorld::DropJoints(const Rigidbody& rb) {
    // The joints stay registered, so BuildJoints makes them anew once both bodies have entries
    // again.
    for (CharacterJoint* j : joints_)
        if (j->constraint_ && (j->builtA_ == &rb || j->builtB_ == &rb)) {
            bt_->world.removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            j->builtA_ = j->builtB_ = nullptr;
        }
}

void PhysicsWorld::BuildJoints() {
    for (CharacterJoint* j : joints_) {
        Rigidbody* b = j->connectedBody.get();
        if (j->constraint_ && j->builtB_ == b)
            continue; // a body leaving the world drops its joints itself
        Rigidbody* a = j->GetComponent<Rigidbody>();
        if (j->constraint_ && (j->builtA_ != a || j->builtB_ != b)) {
            bt_->world.removeConstraint(j->constraint_.get());
            j->constraint_.reset();
        }
        // A joint whose bodies are not both in the world waits here and is tried again on each
        // sync. With no connected body it is tied to the world; a body joined to itself is
        // skipped.
        if (j->constraint_ || !a || !a->entry_ || (b && !b->entry_) || a == b)
            continue;
        // A usable axis has length 1 after normalizing and a degenerate one about 0, so 0.5
        // separates the two safely.
        Vector3 ax = j->axis.normalized();
        if (ax.sqrMagnitude() < 0.5f)
            ax = Vector3::right();
        // Takes out the share along the twist axis, so the two are at right angles: axis (1, 0, 0)
        // and swing (1, 1, 0) leave (0, 1, 0).
        Vector3 sw = j->swingAxis - ax * Vector3::Dot(j->swingAxis, ax);
        sw = sw.normalized();
        // Swing and twist axis are parallel, so any perpendicular will do. An almost vertical axis
        // is crossed with right instead of up, which would give nearly zero.
        if (sw.sqrMagnitude() < 0.5f)
            sw = std::fabs(ax.y) < 0.9f ? Vector3::Cross(Vector3::up(), ax).normalized()
                                        : Vector3::Cross(Vector3::right(), ax).normalized();
        const Vector3 third = Vector3::Cross(ax, sw);
        // The axes form the columns: Bullet's cone-twist joint twists about the frame's x axis, so
        // `ax` must come first.
        const btMatrix3x3 basis(ax.x, sw.x, third.x, ax.y, sw.y, third.y, ax.z, sw.z, third.z);
        const btTransform frameA(basis, ToBt(Vector3::Scale(j->anchor, j->transform().lossyScale())));
        btRigidBody* ra = a->entry_->rigid();
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
            btRigidBody* rbB = b->entry_->rigid();
            // Expresses A's frame in B's space at the present poses, so both frames coincide and
            // the joint starts without a pull. The Bullet poses must be synced by now.
            const btTransform frameB = rbB->getWorldTransform().inverse() * ra->getWorldTransform() * frameA;
            c = std::make_unique<btConeTwistConstraint>(*ra, *rbB, frameA, frameB);
        } else {
            c = std::make_unique<btConeTwistConstraint>(*ra, frameA);
        }
        // Bullet has one twist span for both directions, so the wider limit is used: -20 and 70
        // allow 70 either way.
        const float twist = std::max(std::fabs(j->lowTwistLimit), std::fabs(j->highTwistLimit));
        c->setLimit(Mathf::Deg2Rad * j->swing2Limit, Mathf::Deg2Rad * j->swing1Limit, Mathf::Deg2Rad * twist);
        // The `true` turns off collisions between the two joined bodies.
        bt_->world.addConstraint(c.get(), true);
        j->constraint_ = std::move(c);
        j->builtA_ = a;
        j->builtB_ = b;
    }
}

// ---- the step ----

void PhysicsWorld::SyncEntry(PhysicsEntry& e) {
    // Compares layers and versions with those last seen and does the least that brings Bullet up
    // to date. An entry can come up several times in a sync, through the body and its colliders;
    // the repeats find nothing changed.
    const int layer = e.owner->layer();
    const unsigned version = e.transform->version();
    if (e.kind == PhysicsEntry::Kind::Body) {
        if (e.partsOnOwner) {
            // The common brick: one collider on the body's own object, nothing else to look at.
            if (layer != e.layer) {
                RebuildBody(e);
                return;
            }
            if (version != e.seenVersion) {
                PlaceBody(e);
                UpdateParts(e);
            }
        } else {
            bool layerMoved = layer != e.layer;
            for (Collider* c : e.parts)
                layerMoved |= c->gameObject().layer() != c->seenLayer_;
            if (layerMoved) {
                RebuildBody(e);
                return;
            }
            if (version != e.seenVersion)
                PlaceBody(e);
            for (Collider* c : e.parts)
                if (c->transform().version() != c->seenVersion_) {
                    // One call covers all the parts, so the loop can stop at the first that moved.
                    UpdateParts(e);
                    break;
                }
        }
    } else {
        if (layer != e.layer) {
            e.layer = layer;
            e.queryBits = 1u << layer;
            e.parts[0]->seenLayer_ = layer;
            // The group and mask are fixed at insertion, so a new layer means leaving and entering
            // the world.
            Withdraw(e);
            Insert(e);
        }
        if (version != e.parts[0]->seenVersion_)
            PlaceStandalone(e);
    }
}

void PhysicsWorld::SyncTransforms() {
    if (filtersDirty_) {
        filtersDirty_ = false;
        for (auto& e : entries_)
            if (e->inWorld) {
                Withdraw(*e);
                Insert(*e);
            }
    }
    // Only what moved: the change list holds every watched transform whose pose, parent or
    // layer changed since the last step wrote its poses back; the entries check their versions.
    changes_.TakeChanged(changedScratch_);
    for (Transform* t : changedScratch_) {
        const unsigned tag = changes_.TagOf(*t);
        if (tag == 0)
            continue;
        // A watcher without an entry at the moment is passed over.
        for (const Watcher& w : watchers_[tag - 1])
            if (PhysicsEntry* e = w.collider ? w.collider->entry_ : w.body->entry_)
                SyncEntry(*e);
    }
    changedScratch_.clear();
    // Taken before the step, because afterwards the solver has already changed the velocities;
    // CollectContacts reports the speed at impact from these.
    for (PhysicsEntry* e : bodies_)
        if (e->dynamic)
            e->preVelocity = e->rigid()->getLinearVelocity();
    // Last, since the joint frames are derived from the poses just synced.
    BuildJoints();
}

void PhysicsWorld::WriteBack() {
    // Copies the simulated poses to the transforms. Kinematic bodies are driven by their
    // transforms and sleeping ones have not moved, so both are passed over, and a non-finite
    // result does not reach the object tree.
    written_.clear();
    for (PhysicsEntry* e : bodies_) {
        if (!e->dynamic)
            continue;
        btRigidBody* rb = e->rigid();
        if (!rb->isActive())
            continue;
        const btTransform& t = rb->getWorldTransform();
        const Vector3 position = FromBt(t.getOrigin());
        const Quaternion rotation = FromBt(t.getRotation());
        if (!position.IsFinite() || !(std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                                      std::isfinite(rotation.z) && std::isfinite(rotation.w)))
            continue;
        // Not listed: the step's own result needs no sync (RecordVersions below).
        changes_.SetPoseUnlisted(*e->transform, position, rotation);
        written_.push_back(e);
    }
    // After all writes: a parent's write moves its children's versions.
    for (PhysicsEntry* e : written_)
        RecordVersions(*e);
    // Riding triggers follow the poses just written, so queries made before the next step find
    // them in the right place.
    for (PhysicsEntry* e : followers_)
        if (e->transform->version() != e->parts[0]->seenVersion_)
            PlaceStandalone(*e);
}

void PhysicsWorld::FixedStep(float step) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(step > 0) || !std::isfinite(step))
        return;
    if (step != dampingStep_) {
        dampingStep_ = step;
        for (PhysicsEntry* e : bodies_)
            ApplyBodyKind(*e);
    }
    SyncTransforms();
    // With no substeps Bullet advances once by exactly `step`, without saving up leftover time.
    bt_->world.stepSimulation(step, 0, step);
    WriteBack();
    // Reuses last step's storage; a message that steps the world again gets fresh storage.
    std::vector<Event> events = std::move(eventScratch_);
    events.clear();
    CollectContacts(events);
    // The step is complete by now, so handlers run outside Bullet's simulation.
    Deliver(events);
    events.clear();
    eventScratch_ = std::move(events);
}

void PhysicsWorld::CollectContacts(std::vector<Event>& events) {
    // Pairs met in this call get the new stamp; the sweep at the end takes an older stamp as a
    // sign that the contact is over.
    ++stamp_;
    // Maps a pair to the event made for it in this call, so that further manifolds add their
    // points to the same event.
    std::unordered_map<uint64_t, size_t>& fresh = freshScratch_;
    fresh.clear();
    btCollisionDispatcher& d = bt_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        // Nothing changes between two sleepers; the sweep below keeps their pairs.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive())
            continue;
        PhysicsEntry* e0 = EntryOf(m->getBody0());
        PhysicsEntry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1)
            continue;
        const bool trigger = e0->trigger || e1->trigger;
        // Triggers count from actual overlap, while solid contacts count up to 0.01 apart, as
        // resting bodies may keep a tiny gap.
        const float limit = trigger ? 0.0f : kContactOffset;
        uint64_t seen = 0; // a continuing pair needs one look-up per manifold, not one per point
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > limit)
                continue;
            Collider* c0 = e0->PartAt(e0->kind == PhysicsEntry::Kind::Body ? pt.m_index0 : 0);
            Collider* c1 = e1->PartAt(e1->kind == PhysicsEntry::Kind::Body ? pt.m_index1 : 0);
            if (!c0 || !c1 || c0 == c1)
                continue;
            const uint64_t key = PairKey(c0, c1, trigger);
            if (key == seen)
                continue;
            // Three cases follow: a pair not known before opens an event; one known from an
            // earlier step is just stamped; one opened in this same call gets another contact
            // point.
            auto [it, inserted] = pairs_.try_emplace(key, Pair{c0, c1, trigger, stamp_});
            if (!inserted) {
                it->second.stamp = stamp_;
                if (fresh.find(key) == fresh.end()) {
                    seen = key;
                    continue;
                }
            }
            size_t index;
            if (inserted) {
                index = events.size();
                fresh[key] = index;
                Event ev{trigger ? Event::TriggerEnter : Event::CollisionEnter, c0, c1, {}, {}, {}};
                if (!trigger) {
                    const btRigidBody* r0 = e0->rigid();
                    const btRigidBody* r1 = e1->rigid();
                    // Static objects and Followers have no rigid body and count as standing still.
                    // A body falling at (0, -4, 0) onto a static floor gives (0, -4, 0) if it is
                    // `a`.
                    const Vector3 v0 = r0 ? FromBt(e0->preVelocity) : Vector3::zero();
                    const Vector3 v1 = r1 ? FromBt(e1->preVelocity) : Vector3::zero();
                    ev.relativeVelocity = v0 - v1;
                }
                events.push_back(std::move(ev));
            } else {
                index = fresh[key];
            }
            Event& ev = events[index];
            if (ev.kind != Event::CollisionEnter)
                continue;
            // The event's `a` may be this manifold's second body when several manifolds feed one pair.
            const bool flip = ev.a.get() != c0;
            // Bullet's normal points from the second body to the first, which is towards `a`
            // unless the sides are flipped.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = normal;
            cp.thisCollider = ev.a.get();
            cp.otherCollider = ev.b.get();
            cp.separation = pt.getDistance();
            ev.contacts.push_back(cp);
            // Adds up over the points: impulses 2 and 3 along (0, 1, 0) give (0, 5, 0) on `a`.
            ev.impulse += normal * pt.getAppliedImpulse();
        }
    }
    // Both sides at rest (sleeping bodies, static geometry): their contact cannot have ended.
    auto Asleep = [](const Collider& a, const Collider& b) {
        // Static entries were marked asleep by Insert, so a sleeping body on static ground counts
        // as both at rest.
        return a.entry_ && b.entry_ && !a.entry_->object->isActive() && !b.entry_->object->isActive();
    };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.stamp == stamp_ || Asleep(*it->second.a, *it->second.b)) {
            ++it;
            continue;
        }
        // The end of a solid contact is not reported; dropping the pair lets the next touch count
        // as a new collision.
        if (it->second.trigger)
            events.push_back(Event{Event::TriggerExit, it->second.a, it->second.b, {}, {}, {}});
        it = pairs_.erase(it);
    }
}

namespace {
// Every behaviour on the collider's object and on its body's object, active objects only.
template <class F> void SendTo(Engine& engine, Collider& self, const char* hook, F&& call) {
    // A collider on the body's own object has that object once in the list, so its behaviours do
    // not get the message twice.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy())
            continue;
        // A snapshot, because a handler may add or remove components while the messages go out.
        // The Refs give null for behaviours destroyed meanwhile.
        std::vector<Ref<Behaviour>> list;
        for (Component* c : go->components())
            if (auto* b = Behaviour::Of(c))
                list.emplace_back(b);
        for (auto& ref : list)
            if (Behaviour* b = ref.get())
                engine.Guard(*b, hook, [&] { call(*b); });
    }
}

// Builds the collision as one side sees it. Events are stored as seen from `a`; for `b`, mirror
// swaps the colliders and turns the normals, impulse and relative velocity round, so (0, 5, 0)
// becomes (0, -5, 0).
Collision Describe(Collider& other, const std::vector<ContactPoint>& contacts, bool mirror,
                   const Vector3& impulse, const Vector3& relativeVelocity) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.transform = &other.transform();
    c.contacts = contacts;
    if (mirror)
        for (auto& p : c.contacts) {
            std::swap(p.thisCollider, p.otherCollider);
            p.normal = p.normal * -1.0f;
        }
    c.impulse = mirror ? impulse * -1.0f : impulse;
    c.relativeVelocity = mirror ? relativeVelocity * -1.0f : relativeVelocity;
    return c;
}
} // namespace

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    for (Event& ev : events) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        // A handler of an earlier event may have destroyed a collider; the event is then dropped
        // for both sides.
        if (!a || !b)
            continue;
        switch (ev.kind) {
        case Event::TriggerEnter:
            SendTo(engine_, *a, "OnTriggerEnter", [&](Behaviour& x) { x.OnTriggerEnter(*b); });
            // Read again, as the handlers of the first side may have destroyed either collider.
            if ((a = ev.a.get()) && (b = ev.b.get()))
                SendTo(engine_, *b, "OnTriggerEnter", [&](Behaviour& x) { x.OnTriggerEnter(*a); });
            break;
        case Event::TriggerExit:
            SendTo(engine_, *a, "OnTriggerExit", [&](Behaviour& x) { x.OnTriggerExit(*b); });
            if ((a = ev.a.get()) && (b = ev.b.get()))
                SendTo(engine_, *b, "OnTriggerExit", [&](Behaviour& x) { x.OnTriggerExit(*a); });
            break;
        case Event::CollisionEnter: {
            const Collision forA = Describe(*b, ev.contacts, false, ev.impulse, ev.relativeVelocity);
            SendTo(engine_, *a, "OnCollisionEnter", [&](Behaviour& x) { x.OnCollisionEnter(forA); });
            if ((a = ev.a.get()) && (b = ev.b.get())) {
                const Collision forB = Describe(*a, ev.contacts, true, ev.impulse, ev.relativeVelocity);
                SendTo(engine_, *b, "OnCollisionEnter", [&](Behaviour& x) { x.OnCollisionEnter(forB); });
            }
            break;
        }
        }
    }
}

// ---- queries ----

namespace {
bool RayInput(const Vector3& origin, const Vector3& direction, float& maxDistance, Vector3& dir) {
    // An infinite length is accepted and shortened below; NaN is not, since no comparison would
    // catch it.
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(maxDistance)) {
        Debug::EngineError("Physics.Raycast: ignoring a ray with a non-finite origin, direction or length");
        return false;
    }
    // A direction of no length or a distance of 0 or less is a plain miss, without an error.
    if (direction.magnitude() <= Vector3::kEpsilon || maxDistance <= 0)
        return false;
    dir = direction.normalized();
    // Changes the caller's variable, since hit fractions refer to the shortened ray.
    maxDistance = std::min(maxDistance, kMaxRayLength);
    return true;
}
} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    Vector3 dir;
    if (!RayInput(origin, direction, maxDistance, dir))
        return false;
    const bool triggers = qti == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                    : qti == QueryTriggerInteraction::Collide;
    RayCallback cb(origin, static_cast<unsigned>(layerMask), triggers, nullptr);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    bt_->world.rayTest(from, to, cb);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!cb.closest.collider)
        return false;
    if (hit) {
        const auto& h = cb.closest;
        // A fraction of 0.25 on a ray of 200 units is a distance of 50.
        hit->distance = h.fraction * maxDistance;
        hit->point = origin + dir * hit->distance;
        hit->normal = h.normal;
        hit->collider = h.collider;
        hit->rigidbody = h.collider->attachedRigidbody();
        // The body's transform goes before the collider's, so a hit on a child part reports the
        // object that moves.
        hit->transform = hit->rigidbody ? &hit->rigidbody->transform() : &h.collider->transform();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!RayInput(origin, direction, maxDistance, dir))
        return out;
    const bool triggers = qti == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                    : qti == QueryTriggerInteraction::Collide;
    std::vector<RayCallback::Hit> hits;
    RayCallback cb(origin, static_cast<unsigned>(layerMask), triggers, &hits);
    bt_->world.rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), cb);
    // One hit for each collider, in the order Bullet found them and not sorted by distance.
    for (const auto& h : hits) {
        RaycastHit r;
        r.distance = h.fraction * maxDistance;
        r.point = origin + dir * r.distance;
        r.normal = h.normal;
        r.collider = h.collider;
        r.rigidbody = h.collider->attachedRigidbody();
        r.transform = r.rigidbody ? &r.rigidbody->transform() : &h.collider->transform();
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction qti) {
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0) {
        Debug::EngineError("Physics.OverlapSphere: the centre must be finite and the radius finite and >= 0");
        return {};
    }
    const bool triggers = qti == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                    : qti == QueryTriggerInteraction::Collide;
    // A radius of 0 is allowed and becomes a tiny sphere, so the query acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world; contactTest checks it against the objects there, and
    // the callback tells it apart by its address.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(&probe, static_cast<unsigned>(layerMask), triggers);
    bt_->world.contactTest(&probe, cb);
    return cb.found;
}

} // namespace engine
