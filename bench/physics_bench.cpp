// A level-like world (ground, 1,512 static brick colliders in 24 buildings, 6 ragdolls of 11 bodies, 7
// hostages) built twice from one layout: once through the engine's physics layer and once
// directly on Bullet with the same shapes, masks and joints. Each figure has an "Ours" and a
// "Raw" case; their ratio is the layer's overhead. A second pair of worlds holds loose bricks
// dropped in heaps on bare ground, for the cost of contacts: falling, colliding and at rest. A
// third pair walks puppets of kinematic bodies through the town's streets, for the cost of
// following an animation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kGround = 8, kHostage = 9, kPart = 14, kBrick = 19;
// Seconds per step, 50 steps per second. The damping in Tune() is derived from it.
constexpr float kStep = 0.02f;

enum class Kind { Static, Kinematic, Dynamic };
// One box of the shared layout. `size` is the full edge length, and `parent` is an index into the
// same vector, -1 for no joint. Both worlds keep their objects in layout order, so one index names
// the same piece in each.
struct Piece {
    Vector3 pos, size;
    Kind kind;
    int layer;
    int parent = -1; // ragdoll joint to this piece
    Vector3 anchor;  // joint anchor, local to this piece
};

// The order matters to the launch code: ground at 0, bricks at 1 to 1512, ragdoll parts at 1513 to
// 1578, hostages at 1579 to 1585.
std::vector<Piece> Layout() {
    std::vector<Piece> out;
    out.push_back({{0, -0.5f, 0}, {120, 1, 120}, Kind::Static, kGround, -1, {}});
    for (int b = 0; b < 24; ++b) {
        // Six columns and four rows by integer division: building 23 is column 5, row 3, at x =
        // 40, z = 58.
        const float bx = -40.0f + (b % 6) * 16.0f, bz = 10.0f + (b / 6) * 16.0f;
        // Nine rows of seven bricks. The pitch of 0.52 by 0.26 is a little more than the brick's
        // 0.5 by 0.25, so neighbours do not touch, and the lowest row starts 5 mm above the
        // ground.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 7; ++x)
                out.push_back({{bx + x * 0.52f, 0.13f + y * 0.26f, bz},
                               {0.5f, 0.25f, 0.5f},
                               Kind::Static,
                               kBrick,
                               -1,
                               {}});
    }
    for (int r = 0; r < 6; ++r) {
        const Vector3 base{-30.0f + r * 12.0f, 0, 0};
        // Taken before the push, so it is the index the pelvis is about to get.
        const int pelvis = static_cast<int>(out.size());
        // Returns the new piece's index, which later parts pass as their parent.
        auto add = [&](Vector3 offset, Vector3 size, int parent, Vector3 anchor) {
            out.push_back({base + offset, size, Kind::Dynamic, kPart, parent, anchor});
            return static_cast<int>(out.size()) - 1;
        };
        add({0, 1.0f, 0}, {0.4f, 0.25f, 0.25f}, -1, {});
        // The anchor lies at the lower end of the spine: 1.35 - 0.2 = 1.15, just above the pelvis
        // top at 1.125.
        const int spine = add({0, 1.35f, 0}, {0.4f, 0.4f, 0.25f}, pelvis, {0, -0.2f, 0});
        add({0, 1.75f, 0}, {0.25f, 0.3f, 0.25f}, spine, {0, -0.15f, 0});
        // Four parts a side and the three above make eleven. Multiplying by `side` mirrors the
        // offsets, and the arm anchors use -side so that they point back towards the body: the
        // left upper arm at x = -0.4 joins at -0.23.
        for (float side : {-1.0f, 1.0f}) {
            const int upper =
                add({side * 0.4f, 1.45f, 0}, {0.35f, 0.12f, 0.12f}, spine, {-side * 0.17f, 0, 0});
            add({side * 0.78f, 1.45f, 0}, {0.35f, 0.1f, 0.1f}, upper, {-side * 0.17f, 0, 0});
            const int thigh = add({side * 0.12f, 0.65f, 0}, {0.15f, 0.4f, 0.15f}, pelvis, {0, 0.2f, 0});
            add({side * 0.12f, 0.23f, 0}, {0.12f, 0.4f, 0.12f}, thigh, {0, 0.2f, 0});
        }
    }
    // With a height of 1.8 and the centre at 0.9 they stand exactly on the ground's top face at y
    // = 0.
    for (int h = 0; h < 7; ++h)
        out.push_back({{-24.0f + h * 8.0f, 0.9f, -5}, {0.5f, 1.8f, 0.5f}, Kind::Kinematic, kHostage, -1, {}});
    return out;
}

// Static geometry (ground, bricks) and the kinematic hostages never pair among themselves;
// moving bodies pair with everything.
int RawGroup(const Piece& p) {
    switch (p.kind) {
    case Kind::Static:
        return btBroadphaseProxy::StaticFilter;
    case Kind::Kinematic:
        return btBroadphaseProxy::KinematicFilter;
    default:
        return btBroadphaseProxy::DefaultFilter;
    }
}
int RawMask(const Piece& p) {
    // Bullet keeps a pair only if each body's group is in the other's mask. A brick and a hostage
    // drop each other, while a brick and a ragdoll part accept each other.
    if (p.kind == Kind::Dynamic)
        return btBroadphaseProxy::AllFilter;
    // AllFilter has every bit set, so the exclusive or simply clears these two.
    return btBroadphaseProxy::AllFilter ^
           (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
}

struct OurWorld {
    Engine engine;
    PhysicsWorld world{engine};
    std::vector<GameObject*> objects;
    std::vector<Piece> layout;

    explicit OurWorld(std::vector<Piece> pieces = Layout()) : layout(std::move(pieces)) {
        for (const Piece& p : layout) {
            GameObject* go = GameObject::Create("piece");
            go->SetLayer(p.layer);
            go->transform().SetPosition(p.pos);
            go->AddComponent<BoxCollider>()->SetSize(p.size);
            if (p.kind != Kind::Static) {
                auto* rb = go->AddComponent<Rigidbody>();
                rb->SetIsKinematic(p.kind == Kind::Kinematic);
            }
            objects.push_back(go);
        }
        for (size_t i = 0; i < layout.size(); ++i)
            if (layout[i].parent >= 0) {
                auto* j = objects[i]->AddComponent<CharacterJoint>();
                j->anchor = layout[i].anchor;
                j->connectedBody = objects[static_cast<size_t>(layout[i].parent)]->GetComponent<Rigidbody>();
            }
    }
    void Step() { world.FixedStep(kStep); }
};

// What the engine sets on a dynamic body: the default angular drag at 0.02 s and swept CCD
// with a radius of the smallest half side.
void Tune(btRigidBody& body, const Piece& p) {
    // Bullet scales the speed by (1 - d)^dt each step, so d is chosen to give a factor of 1 - 0.05
    // * dt. At 0.02 s that factor is 0.999; over 50 steps it makes 0.951, so d is about 0.049.
    body.setDamping(0, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
    const float r = 0.5f * std::min({p.size.x, p.size.y, p.size.z});
    // The sweep starts only when a body moves further than r in one step. For a brick r is 0.125,
    // which at 0.02 s means faster than 6.25 m/s; its swept sphere is then 0.1.
    body.setCcdMotionThreshold(r);
    body.setCcdSweptSphereRadius(r * 0.8f);
}

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<Piece> layout;

    explicit RawWorld(std::vector<Piece> pieces = Layout()) : layout(std::move(pieces)) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Piece& p : layout) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
            const float mass = p.kind == Kind::Dynamic ? 1.0f : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0)
                shapes.back()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.pos.x, p.pos.y, p.pos.z));
            auto body = std::make_unique<btRigidBody>(info);
            if (p.kind == Kind::Kinematic)
                body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            else if (p.kind == Kind::Dynamic)
                Tune(*body, p);
            world.addRigidBody(body.get(), RawGroup(p), RawMask(p));
            bodies.push_back(std::move(body));
        }
        for (size_t i = 0; i < layout.size(); ++i)
            if (layout[i].parent >= 0) {
                btRigidBody& a = *bodies[i];
                btRigidBody& b = *bodies[static_cast<size_t>(layout[i].parent)];
                btTransform frameA = btTransform::getIdentity();
                frameA.setOrigin(btVector3(layout[i].anchor.x, layout[i].anchor.y, layout[i].anchor.z));
                const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
                auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
                // The engine's CharacterJoint defaults: swings of 40 degrees, twist of 70.
                c->setLimit(Mathf::Deg2Rad * 40, Mathf::Deg2Rad * 40, Mathf::Deg2Rad * 70);
                world.addConstraint(c.get(), true);
                joints.push_back(std::move(c));
            }
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// Settles the ragdolls until every body sleeps.
template <class W> int Active(W& w);
// Counts the objects that Bullet does not hold asleep or disabled; each isActive() adds 0 or 1.
template <> int Active(OurWorld& w) {
    int n = 0;
    auto& objs = w.world.bullet().getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        n += objs[i]->isActive();
    return n;
}
template <> int Active(RawWorld& w) {
    int n = 0;
    auto& objs = w.world.getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        n += objs[i]->isActive();
    return n;
}
void SleepAll(OurWorld& w) {
    for (GameObject* go : w.objects)
        if (auto* rb = go->GetComponent<Rigidbody>())
            rb->Sleep();
}
void SleepAll(RawWorld& w) {
    // Kinematic hostages are not static objects to Bullet, so they are put to sleep as well.
    for (auto& b : w.bodies)
        if (!b->isStaticObject()) {
            // Cleared first, or a body woken later would carry on with its old speed.
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setActivationState(ISLAND_SLEEPING);
        }
}
// Lets the ragdolls fall and settle, then puts whatever still twitches to sleep.
template <class W> void Settle(W& w) {
    // 300 steps are six seconds of simulated time.
    for (int i = 0; i < 300; ++i)
        w.Step();
    SleepAll(w);
    // Runs once with everything asleep, so the first timed step is not the one right after the
    // change.
    w.Step();
}

// One world of each kind (one engine at a time): the ray and asleep cases run on the settled
// town first, then the moving case throws bricks through it. Run the cases in this order.
template <class W> W& World() {
    // Built on the first call and shared by every case that uses the same type, so what one case
    // does to the world stays for the next.
    static W w;
    return w;
}
template <class W> W& StillWorld() {
    static W& w = World<W>();
    // A static initialiser runs once, and the comma expression makes it call Settle(). Repeated
    // runs of a case therefore do not settle again, and neither does a call after the bricks have
    // been thrown.
    static const bool settled = (Settle(w), true);
    (void)settled;
    return w;
}
template <class W> W& MovingWorld() {
    // Does not settle: each launch places the thrown bricks and the ragdolls itself.
    return World<W>();
}

const btVector3 kRayFrom(0, 2.0f, -40);
// Has to be of unit length, since distances are worked out as a share of kRayLength. By the
// layout, the line passes the first two rows of buildings and meets a brick of the third at z =
// 41.75, about 82.2 m away.
const btVector3 kRayDir = btVector3(0.1f, 0, 1).normalized();
constexpr float kRayLength = 500;
int RayMask() {
    // The complement: every layer except the named ones.
    return ~LayerMask::GetMask({"Sky", "Bullet", "Water", "Normal Bullet", "Part", "Piece"});
}

// From the player's stand into the middle of the town, 500 m long, through our layer.
void BM_RayOurs(benchmark::State& state) {
    // Called for its effect: Physics::Raycast takes no world argument, so the settled one must
    // exist first.
    StillWorld<OurWorld>();
    const Vector3 from = FromBt(kRayFrom), dir = FromBt(kRayDir);
    const int mask = RayMask();
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(from, dir, hit, kRayLength, mask));
    }
    // One more ray outside the timing, to make sure that the loop measured a hit.
    if (!Physics::Raycast(from, dir, hit, kRayLength, mask))
        state.SkipWithError("the ray hit nothing");
    state.counters["dist"] = hit.distance;
}

void BM_RayRaw(benchmark::State& state) {
    RawWorld& w = StillWorld<RawWorld>();
    // Bullet wants the end point, not a direction and a length.
    const btVector3 to = kRayFrom + kRayDir * kRayLength;
    const int mask = RayMask();
    for (auto _ : state) {
        // A new callback for each ray, because it keeps the closest hit so far and a reused one
        // would carry over the previous result.
        btCollisionWorld::ClosestRayResultCallback cb(kRayFrom, to);
        cb.m_collisionFilterMask = mask;
        w.world.rayTest(kRayFrom, to, cb);
        benchmark::DoNotOptimize(cb.hasHit());
    }
    btCollisionWorld::ClosestRayResultCallback cb(kRayFrom, to);
    cb.m_collisionFilterMask = mask;
    w.world.rayTest(kRayFrom, to, cb);
    if (!cb.hasHit())
        state.SkipWithError("the ray hit nothing");
    // The fraction runs from 0 to 1 along the ray: 0.1 would be 50 m.
    state.counters["dist"] = cb.m_closestHitFraction * kRayLength;
}

void BM_StepAsleepOurs(benchmark::State& state) {
    OurWorld& w = StillWorld<OurWorld>();
    for (auto _ : state)
        w.Step();
    // Anything above 0 means the step was not measured on a sleeping world.
    state.counters["awake"] = Active(w);
}

void BM_StepAsleepRaw(benchmark::State& state) {
    RawWorld& w = StillWorld<RawWorld>();
    for (auto _ : state)
        w.Step();
    state.counters["awake"] = Active(w);
}

// 300 bricks thrown over the town and every ragdoll kicked; relaunched every 25 steps.
constexpr int kFlying = 300;
// A sheet of 30 columns and 10 rows, from 8 m up to 13.4 m, with z cycling over the four building
// rows. Brick 31 is column 1, row 1, at (-37.3, 8.6, 58).
Vector3 LaunchPos(int i) {
    return {-40.0f + (i % 30) * 2.7f, 8.0f + (i / 30) * 0.6f, 10.0f + (i % 4) * 16.0f};
}
// Varied but repeatable, so both worlds get the same throw: x from -5 to 5, z from -4 to 4. Brick
// 1 gets (2, 2, 1).
Vector3 LaunchVel(int i) {
    return {static_cast<float>((i * 7) % 11) - 5.0f, 2.0f, static_cast<float>((i * 5) % 9) - 4.0f};
}

void LaunchOurs(OurWorld& w) {
    for (int i = 0; i < kFlying; ++i) {
        // Every fifth brick, from index 1 to 1496, which stays inside the brick range; the others
        // remain in their walls.
        GameObject* go = w.objects[static_cast<size_t>(1 + i * 5)];
        auto* rb = go->GetComponent<Rigidbody>();
        if (!rb) // a brick knocked out of its wall becomes a body
            rb = go->AddComponent<Rigidbody>();
        go->transform().SetPositionAndRotation(LaunchPos(i), Quaternion::identity());
        rb->SetVelocity(LaunchVel(i));
        rb->SetAngularVelocity(Vector3::zero());
    }
    // The ragdolls start over from their stand each time, so every round of both worlds
    // simulates the same scene instead of wherever the kicks have carried them.
    for (size_t i = 0; i < w.layout.size(); ++i)
        if (w.layout[i].kind == Kind::Dynamic) {
            // Not null: the constructor gives every dynamic piece a Rigidbody.
            auto* rb = w.objects[i]->GetComponent<Rigidbody>();
            w.objects[i]->transform().SetPositionAndRotation(w.layout[i].pos, Quaternion::identity());
            rb->SetVelocity({0, 4, 1});
            rb->SetAngularVelocity(Vector3::zero());
        }
}

void LaunchRaw(RawWorld& w) {
    for (int i = 0; i < kFlying; ++i) {
        btRigidBody& b = *w.bodies[static_cast<size_t>(1 + i * 5)];
        // True only at a brick's first launch, since its flags are cleared below and later
        // launches just move it.
        if (b.isStaticOrKinematicObject()) {
            // Bullet files a body by its flags and filter when it is added, so a static one is
            // taken out, changed and added again. Adding it last also gives it the world's
            // gravity, which static bodies do not receive.
            w.world.removeRigidBody(&b);
            btVector3 inertia;
            b.getCollisionShape()->calculateLocalInertia(1, inertia);
            b.setMassProps(1, inertia);
            b.setCollisionFlags(0);
            b.updateInertiaTensor();
            Tune(b, w.layout[static_cast<size_t>(1 + i * 5)]);
            // The same filter as RawGroup and RawMask give a dynamic piece. It is written out
            // because the layout still calls this brick static, which also keeps it out of the
            // ragdoll loop below.
            w.world.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        const Vector3 p = LaunchPos(i), v = LaunchVel(i);
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        b.setLinearVelocity(btVector3(v.x, v.y, v.z));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // A sleeping body would otherwise ignore its new velocity.
        b.activate(true);
        // The body has jumped, so its bounds are refreshed at once for the next broadphase pass.
        w.world.updateSingleAabb(&b);
    }
    for (size_t i = 0; i < w.layout.size(); ++i)
        if (w.layout[i].kind == Kind::Dynamic) {
            btRigidBody& b = *w.bodies[i];
            const Vector3 p = w.layout[i].pos;
            b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b.setLinearVelocity(btVector3(0, 4, 1));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.activate(true);
            w.world.updateSingleAabb(&b);
        }
}

// The work Bullet did, sampled before every launch: contact points, pairs and awake objects per
// step, so a difference between the two worlds' figures can be told from a difference in the scene.
struct Work {
    double points = 0, awake = 0, pairs = 0, stale = 0, manifolds = 0;
    int samples = 0;
    void Sample(btDiscreteDynamicsWorld& world) {
        btDispatcher& d = *world.getDispatcher();
        btBroadphasePairArray& cached = world.getPairCache()->getOverlappingPairArray();
        pairs += cached.size();
        // Pairs the broadphase keeps although their boxes are apart: each costs a narrow-phase
        // look every step.
        for (int i = 0; i < cached.size(); ++i) {
            const btBroadphaseProxy& a = *cached[i].m_pProxy0;
            const btBroadphaseProxy& b = *cached[i].m_pProxy1;
            stale += !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
        }
        manifolds += d.getNumManifolds();
        for (int i = 0; i < d.getNumManifolds(); ++i)
            points += d.getManifoldByIndexInternal(i)->getNumContacts();
        auto& objs = world.getCollisionObjectArray();
        for (int i = 0; i < objs.size(); ++i)
            awake += objs[i]->isActive();
        ++samples;
    }
    void Report(benchmark::State& state, const std::string& prefix = "") const {
        state.counters[prefix + "points"] = samples ? points / samples : 0;
        state.counters[prefix + "awake"] = samples ? awake / samples : 0;
        state.counters[prefix + "pairs"] = samples ? pairs / samples : 0;
        state.counters[prefix + "stale_pairs"] = samples ? stale / samples : 0;
        state.counters[prefix + "manifolds"] = samples ? manifolds / samples : 0;
    }
};

// The launch and the way to the Bullet world are passed in, so both worlds go through the same
// loop.
template <class W, class Launch, class BulletOf>
void StepMoving(benchmark::State& state, W& w, Launch launch, BulletOf bullet) {
    Work work;
    int n = 0;
    for (auto _ : state) {
        // Launches at steps 1, 26, 51 and so on. The increment comes first for the test below: n
        // is 1 at the first launch, when this run has no steps to sample yet.
        if (n++ % 25 == 0) {
            // Keeps sampling and launching out of the measured time.
            state.PauseTiming();
            if (n > 1)
                work.Sample(bullet(w));
            launch(w);
            state.ResumeTiming();
        }
        w.Step();
    }
    work.Report(state);
}

void BM_StepMovingOurs(benchmark::State& state) {
    StepMoving(state, MovingWorld<OurWorld>(), LaunchOurs,
               [](OurWorld& w) -> btDiscreteDynamicsWorld& { return w.world.bullet(); });
}

void BM_StepMovingRaw(benchmark::State& state) {
    StepMoving(state, MovingWorld<RawWorld>(), LaunchRaw,
               [](RawWorld& w) -> btDiscreteDynamicsWorld& { return w.world; });
}

// The same figures measured in alternating short runs of both worlds, so that the load of a
// shared machine falls on both sides alike; `ratio` is ours over raw.
struct Paired {
    double ours = 0, raw = 0;
    int rounds = 0;
    template <class F> static double Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    // Times `steps` steps of each world, ours first.
    template <class Ours, class Raw> void TimeSteps(Ours& o, Raw& r, int steps) {
        ours += Time([&] {
            for (int i = 0; i < steps; ++i)
                o.Step();
        });
        raw += Time([&] {
            for (int i = 0; i < steps; ++i)
                r.Step();
        });
    }
    void Report(benchmark::State& state, int perRound) const {
        state.counters["ours_us"] = ours / (rounds * perRound);
        state.counters["raw_us"] = raw / (rounds * perRound);
        state.counters["ratio"] = ours / raw;
    }
};

void BM_RayPaired(benchmark::State& state) {
    StillWorld<OurWorld>();
    RawWorld& raw = StillWorld<RawWorld>();
    const Vector3 from = FromBt(kRayFrom), dir = FromBt(kRayDir);
    const btVector3 to = kRayFrom + kRayDir * kRayLength;
    const int mask = RayMask();
    // Many rays in each block, so that reading the clock weighs little.
    constexpr int kRays = 200;
    Paired p;
    for (auto _ : state) {
        p.ours += Paired::Time([&] {
            RaycastHit hit;
            for (int i = 0; i < kRays; ++i)
                benchmark::DoNotOptimize(Physics::Raycast(from, dir, hit, kRayLength, mask));
        });
        p.raw += Paired::Time([&] {
            for (int i = 0; i < kRays; ++i) {
                btCollisionWorld::ClosestRayResultCallback cb(kRayFrom, to);
                cb.m_collisionFilterMask = mask;
                raw.world.rayTest(kRayFrom, to, cb);
                benchmark::DoNotOptimize(cb.hasHit());
            }
        });
        ++p.rounds;
    }
    p.Report(state, kRays);
}

void BM_StepAsleepPaired(benchmark::State& state) {
    OurWorld& ours = StillWorld<OurWorld>();
    RawWorld& raw = StillWorld<RawWorld>();
    constexpr int kSteps = 40;
    Paired p;
    for (auto _ : state) {
        p.TimeSteps(ours, raw, kSteps);
        ++p.rounds;
    }
    p.Report(state, kSteps);
    state.counters["awake"] = Active(ours) + Active(raw);
}

void BM_StepMovingPaired(benchmark::State& state) {
    OurWorld& ours = MovingWorld<OurWorld>();
    RawWorld& raw = MovingWorld<RawWorld>();
    constexpr int kSteps = 25; // one launch each
    Paired p;
    for (auto _ : state) {
        // Launched outside Time(), so only the 25 steps count, the same interval as in StepMoving.
        LaunchOurs(ours);
        p.ours += Paired::Time([&] {
            for (int i = 0; i < kSteps; ++i)
                ours.Step();
        });
        LaunchRaw(raw);
        p.raw += Paired::Time([&] {
            for (int i = 0; i < kSteps; ++i)
                raw.Step();
        });
        ++p.rounds;
    }
    p.Report(state, kSteps);
}

// 300 loose bricks dropped in four heaps of five layers on bare ground. Each layer is shifted
// by a third of a brick against the one below, so the bricks land on edges and on each other,
// tip over and come to rest in a heap.
constexpr int kPileBricks = 300, kPerHeap = 75, kPerLayer = 15;
Vector3 DropPos(int i) {
    const int heap = i / kPerHeap, layer = (i % kPerHeap) / kPerLayer, cell = i % kPerLayer;
    const float shift = static_cast<float>(layer % 3) * 0.17f;
    return {-12.0f + static_cast<float>(heap) * 8.0f + static_cast<float>(cell % 5) * 0.55f + shift,
            0.6f + static_cast<float>(layer) * 0.7f + static_cast<float>(cell % 2) * 0.1f,
            static_cast<float>(cell / 5) * 0.55f + shift};
}
std::vector<Piece> PileLayout() {
    std::vector<Piece> out;
    out.push_back({{0, -0.5f, 0}, {120, 1, 120}, Kind::Static, kGround, -1, {}});
    for (int i = 0; i < kPileBricks; ++i)
        out.push_back({DropPos(i), {0.5f, 0.25f, 0.5f}, Kind::Dynamic, kBrick, -1, {}});
    return out;
}
template <class W> W& PileWorld() {
    static W w(PileLayout());
    return w;
}

void DropOurs(OurWorld& w) {
    for (int i = 0; i < kPileBricks; ++i) {
        GameObject* go = w.objects[static_cast<size_t>(1 + i)];
        auto* rb = go->GetComponent<Rigidbody>();
        go->transform().SetPositionAndRotation(DropPos(i), Quaternion::identity());
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->WakeUp();
    }
}
void DropRaw(RawWorld& w) {
    for (int i = 0; i < kPileBricks; ++i) {
        btRigidBody& b = *w.bodies[static_cast<size_t>(1 + i)];
        const Vector3 p = DropPos(i);
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.activate(true);
        w.world.updateSingleAabb(&b);
    }
}
// The heap lying still, woken as a hit nearby would wake it: every contact is solved again
// until Bullet puts the bodies back to sleep two seconds later.
void WakeOurs(OurWorld& w) {
    for (size_t i = 1; i < w.objects.size(); ++i)
        w.objects[i]->GetComponent<Rigidbody>()->WakeUp();
}
void WakeRaw(RawWorld& w) {
    for (size_t i = 1; i < w.bodies.size(); ++i)
        w.bodies[i]->activate(true);
}

// Times `steps` steps in runs of ten, sampling Bullet's work between the runs (untimed).
template <class W> double TimedSteps(W& w, btDiscreteDynamicsWorld& bt, int steps, Work& work) {
    double us = 0;
    for (int done = 0; done < steps; done += 10) {
        us += Paired::Time([&] {
            for (int i = done; i < std::min(done + 10, steps); ++i)
                w.Step();
        });
        work.Sample(bt);
    }
    return us;
}

// The fastest body's speed: near zero once a heap has come to rest.
float MaxSpeed(btDiscreteDynamicsWorld& world) {
    float top = 0;
    auto& objs = world.getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        if (const btRigidBody* b = btRigidBody::upcast(objs[i]))
            top = std::max(top, b->getLinearVelocity().length());
    return top;
}

// From the drop to rest: 3 s of fall, impacts, tumbling and settling, then the same again;
// `end_speed` is the fastest brick at the end of a round.
void BM_StepPileSettlingPaired(benchmark::State& state) {
    OurWorld& ours = PileWorld<OurWorld>();
    RawWorld& raw = PileWorld<RawWorld>();
    constexpr int kSteps = 150;
    Paired p;
    Work ourWork, rawWork;
    for (auto _ : state) {
        DropOurs(ours);
        p.ours += TimedSteps(ours, ours.world.bullet(), kSteps, ourWork);
        DropRaw(raw);
        p.raw += TimedSteps(raw, raw.world, kSteps, rawWork);
        ++p.rounds;
    }
    p.Report(state, kSteps);
    ourWork.Report(state);
    rawWork.Report(state, "raw_");
    state.counters["end_speed"] = MaxSpeed(ours.world.bullet());
    state.counters["raw_end_speed"] = MaxSpeed(raw.world);
}

// The settled heap kept awake: resting contacts only, nothing moving.
void BM_StepPileRestingPaired(benchmark::State& state) {
    OurWorld& ours = PileWorld<OurWorld>();
    RawWorld& raw = PileWorld<RawWorld>();
    static const bool settled = [&] {
        DropOurs(ours);
        DropRaw(raw);
        for (int i = 0; i < 200; ++i) {
            ours.Step();
            raw.Step();
        }
        return true;
    }();
    (void)settled;
    constexpr int kSteps = 20;
    Paired p;
    Work ourWork, rawWork;
    for (auto _ : state) {
        WakeOurs(ours);
        p.ours += TimedSteps(ours, ours.world.bullet(), kSteps, ourWork);
        WakeRaw(raw);
        p.raw += TimedSteps(raw, raw.world, kSteps, rawWork);
        ++p.rounds;
    }
    p.Report(state, kSteps);
    ourWork.Report(state);
    rawWork.Report(state, "raw_");
}

// Four puppets of 11 kinematic capsules on a bone hierarchy walk the streets of the town, close
// along the walls, as a monster's puppet follows its animation: every body gets its animated
// world pose each step (MovePosition and MoveRotation, parents first), among the static bricks.
struct Bone {
    int parent;
    Vector3 offset; // from the parent bone, at rest
    float radius, height;
    float swing, phase; // degrees of swing about the bone's x axis, and its phase in the stride
};
const Bone kBones[] = {
    {-1, {0, 1.0f, 0}, 0.2f, 0.6f, 0, 0},        // pelvis
    {0, {0, 0.35f, 0}, 0.22f, 0.6f, 6, 0},       // chest
    {1, {0, 0.4f, 0}, 0.18f, 0.4f, 4, 1},        // head
    {1, {-0.3f, 0.15f, 0}, 0.07f, 0.35f, 35, 0}, // upper arm
    {3, {0, -0.3f, 0}, 0.06f, 0.3f, 20, 0.5f},   // forearm
    {1, {0.3f, 0.15f, 0}, 0.07f, 0.35f, 35, Mathf::PI},
    {5, {0, -0.3f, 0}, 0.06f, 0.3f, 20, Mathf::PI + 0.5f},
    {0, {-0.12f, -0.25f, 0}, 0.09f, 0.45f, 30, Mathf::PI},  // thigh
    {7, {0, -0.4f, 0}, 0.08f, 0.45f, 25, Mathf::PI - 0.8f}, // shin
    {0, {0.12f, -0.25f, 0}, 0.09f, 0.45f, 30, 0},
    {9, {0, -0.4f, 0}, 0.08f, 0.45f, 25, -0.8f},
};
constexpr int kBoneCount = static_cast<int>(sizeof(kBones) / sizeof(kBones[0]));
constexpr int kPuppets = 4;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Every bone's animated world pose at step `step`: each puppet walks to and fro along the wall
// of a row of buildings, half a metre from it, with a bob and swinging limbs.
void AnimatedPoses(int step, std::vector<Pose>& out) {
    out.resize(static_cast<size_t>(kPuppets * kBoneCount));
    const float t = static_cast<float>(step) * kStep;
    for (int p = 0; p < kPuppets; ++p) {
        const float along = std::fmod(t * 1.5f + static_cast<float>(p) * 17.0f, 180.0f);
        const bool back = along > 90.0f;
        const float x = -42.0f + (back ? 180.0f - along : along);
        const float z = 10.0f + static_cast<float>(p) * 16.0f + (back ? -0.6f : 0.6f);
        const float stride = t * 6.0f + static_cast<float>(p);
        Pose* pose = &out[static_cast<size_t>(p * kBoneCount)];
        for (int b = 0; b < kBoneCount; ++b) {
            const Bone& bone = kBones[b];
            const Quaternion local =
                Quaternion::AngleAxis(bone.swing * std::sin(stride + bone.phase), Vector3::right());
            if (bone.parent < 0) {
                const Quaternion facing = Quaternion::AngleAxis(back ? -90.0f : 90.0f, Vector3::up());
                pose[b] = {Vector3{x, 0.05f * std::sin(stride * 2.0f), z} + bone.offset, facing * local};
                continue;
            }
            const Pose& parent = pose[bone.parent];
            pose[b] = {parent.position + parent.rotation * bone.offset, parent.rotation * local};
        }
    }
}

// The town without its ragdolls and hostages: ground and bricks.
std::vector<Piece> StaticTown() {
    std::vector<Piece> out = Layout();
    out.erase(std::remove_if(out.begin(), out.end(), [](const Piece& p) { return p.kind != Kind::Static; }),
              out.end());
    return out;
}

struct PuppetsOurs {
    OurWorld town{StaticTown()};
    std::vector<Rigidbody*> bodies; // parents before children, as the puppet drives them
    std::vector<Pose> poses;
    int step = 0;

    PuppetsOurs() {
        AnimatedPoses(0, poses);
        for (int p = 0; p < kPuppets; ++p) {
            std::vector<GameObject*> bones;
            for (int b = 0; b < kBoneCount; ++b) {
                GameObject* go = GameObject::Create("bone");
                go->SetLayer(kPart);
                if (kBones[b].parent >= 0)
                    go->transform().SetParent(&bones[static_cast<size_t>(kBones[b].parent)]->transform(),
                                              false);
                const Pose& pose = poses[static_cast<size_t>(p * kBoneCount + b)];
                go->transform().SetPositionAndRotation(pose.position, pose.rotation);
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(kBones[b].radius);
                capsule->SetHeight(kBones[b].height);
                auto* rb = go->AddComponent<Rigidbody>();
                rb->SetIsKinematic(true);
                bones.push_back(go);
                bodies.push_back(rb);
            }
        }
    }
    void Step() {
        AnimatedPoses(++step, poses);
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->MovePosition(poses[i].position);
            bodies[i]->MoveRotation(poses[i].rotation);
        }
        town.Step();
    }
};

struct PuppetsRaw {
    RawWorld town{StaticTown()};
    std::vector<std::unique_ptr<btCapsuleShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Pose> poses;
    int step = 0;

    static btTransform Bt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
    PuppetsRaw() {
        AnimatedPoses(0, poses);
        for (size_t i = 0; i < poses.size(); ++i) {
            const Bone& bone = kBones[i % kBoneCount];
            shapes.push_back(std::make_unique<btCapsuleShape>(bone.radius, bone.height - 2 * bone.radius));
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
            info.m_startWorldTransform = Bt(poses[i]);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            town.world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                                    btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                                                    btBroadphaseProxy::KinematicFilter));
            bodies.push_back(std::move(body));
        }
    }
    void Step() {
        AnimatedPoses(++step, poses);
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->setWorldTransform(Bt(poses[i]));
        town.Step();
    }
};

// `pairs` counts what reached Bullet's pair cache: bones against static bricks and against
// each other never need the narrow phase.
void BM_StepPuppetsPaired(benchmark::State& state) {
    static PuppetsOurs ours;
    static PuppetsRaw raw;
    constexpr int kSteps = 50;
    Paired p;
    for (auto _ : state) {
        p.TimeSteps(ours, raw, kSteps);
        ++p.rounds;
    }
    p.Report(state, kSteps);
    state.counters["bodies"] = static_cast<double>(ours.bodies.size());
    state.counters["pairs"] = ours.town.world.bullet().getPairCache()->getNumOverlappingPairs();
    state.counters["raw_pairs"] = raw.town.world.getPairCache()->getNumOverlappingPairs();
    const Vector3 drift = ours.bodies.back()->transform().position() - raw.poses.back().position;
    state.counters["drift"] = ours.step == raw.step ? drift.magnitude() : -1;
}

// Still town first (ray, asleep step), then the moving case, then the heaps, then the puppets.
BENCHMARK(BM_RayOurs);
BENCHMARK(BM_RayRaw);
BENCHMARK(BM_RayPaired);
BENCHMARK(BM_StepAsleepOurs);
BENCHMARK(BM_StepAsleepRaw);
BENCHMARK(BM_StepAsleepPaired);
BENCHMARK(BM_StepMovingOurs);
BENCHMARK(BM_StepMovingRaw);
BENCHMARK(BM_StepMovingPaired);
BENCHMARK(BM_StepPileSettlingPaired)->MinTime(4.0);
BENCHMARK(BM_StepPileRestingPaired);
BENCHMARK(BM_StepPuppetsPaired);

} // namespace

BENCHMARK_MAIN();
