/*
 * Ties a game object to one agent slot in a NavMesh's crowd. JoinMesh and Place take the slot, and
 * a `crowdIndex_` of -1 means there is none, which the other methods test before touching the
 * crowd. SetDestination only queues a request; BeforeCrowdUpdate later passes it on and sets the
 * speed limit, and AfterCrowdUpdate copies the simulated position and heading to the transform.
 * These two must run on either side of the crowd's own update. The path getters read the crowd's
 * state directly.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Replaces negative, NaN and infinite values but keeps zero: Sane(-1, 8) is 8, Sane(0, 8) is 0.
float Sane(float v, float fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}

Vector3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

bool Waiting(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

constexpr int kMaxStraightPath = 256;
// The crowd slows down in proportion to the distance left and never quite gets there; within
// this distance of the end an agent with no stopping distance is put on the end.
constexpr float kArrivalSnap = 0.05f;

} // namespace

void NavMeshAgent::Describe(Fields<NavMeshAgent>& f) {
    f.Field("speed", &NavMeshAgent::speed);
    f.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    f.Field("acceleration", &NavMeshAgent::acceleration);
    f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.Field("autoBraking", &NavMeshAgent::autoBraking);
    f.Field("radius", &NavMeshAgent::radius);
    f.Field("height", &NavMeshAgent::height);
    f.Field("updatePosition", &NavMeshAgent::updatePosition);
    f.Field("updateRotation", &NavMeshAgent::updateRotation);
}

NavMeshAgent::~NavMeshAgent() {
    if (system_)
        system_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* s = NavigationSystem::Current())
        s->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_)
        system_->Unregister(*this);
    // Cleared so that the destructor does not unregister a second time.
    system_ = nullptr;
}

// Leaving first gives up the slot in the old crowd, and a null mesh means only that. If Place
// finds no mesh nearby, `mesh_` stays set, so a later Warp can still succeed.
void NavMeshAgent::JoinMesh(NavMesh* mesh) {
    LeaveMesh();
    mesh_ = mesh;
    if (mesh_)
        Place(transform().position(), false);
}

void NavMeshAgent::LeaveMesh() {
    if (mesh_ && crowdIndex_ >= 0)
        mesh_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    mesh_ = nullptr;
    hasTarget_ = false;
    requestQueued_ = false;
    lastRemaining_ = 0;
}

bool NavMeshAgent::Place(const Vector3& position, bool keepTarget) {
    if (!mesh_ || !Finite(position))
        return false;
    const float h = std::max(Sane(height, 2.0f), 0.5f);
    const float reach = 1.0f + Sane(radius, 0.5f);
    Vector3 onMesh;
    if (!mesh_->SamplePosition(position, Vector3(reach, h, reach), onMesh))
        return false;
    dtCrowd* crowd = mesh_->crowd();
    // Removed only after the sample succeeded, so a failed move keeps the old slot. Removing
    // before adding lets a full crowd reuse that slot.
    if (crowdIndex_ >= 0)
        crowd->removeAgent(crowdIndex_);
    // Placeholder values; PushParams(0) fills them in below, and BeforeCrowdUpdate sets the real
    // speed.
    dtCrowdAgentParams params{};
    const float at[3] = {onMesh.x, onMesh.y, onMesh.z};
    crowdIndex_ = crowd->addAgent(at, &params);
    if (crowdIndex_ < 0) {
        Debug::EngineError("NavMeshAgent on '" + gameObject().name + "': the crowd is full");
        return false;
    }
    PushParams(0);
    // A new slot has no target, so the last accepted one is requested again.
    if (keepTarget && hasTarget_) {
        const float goal[3] = {targetPoint_.x, targetPoint_.y, targetPoint_.z};
        crowd->requestMoveTarget(crowdIndex_, targetRef_, goal);
    } else {
        hasTarget_ = false;
        requestQueued_ = false;
        lastRemaining_ = 0;
    }
    if (updatePosition)
        transform().SetPosition(onMesh);
    return true;
}

// Needs a valid `crowdIndex_`. The whole parameter block is replaced, so every field is set again;
// a radius of 0.5 gives ranges of 6 and 15. BeforeCrowdUpdate calls this each time, so edits to
// the public fields take effect at the next update.
void NavMeshAgent::PushParams(float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = std::max(Sane(radius, 0.5f), 0.01f);
    p.height = std::max(Sane(height, 2.0f), 0.01f);
    p.maxAcceleration = Sane(acceleration, 8.0f);
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    mesh_->crowd()->updateAgentParameters(crowdIndex_, &p);
}

// True means that a mesh point was found near the target, not that it can be reached; pathStatus
// tells that later.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled() || crowdIndex_ < 0) {
        Debug::LogError("NavMeshAgent on '" + gameObject().name +
                        "': SetDestination called on an agent that is not on a NavMesh (inactive, or away "
                        "from the mesh)");
        return false;
    }
    if (!Finite(target)) {
        Debug::LogError("NavMeshAgent on '" + gameObject().name + "': destination is not finite");
        return false;
    }
    const float h = std::max(Sane(height, 2.0f) * 2.0f, 4.0f);
    Vector3 onMesh;
    unsigned int ref = 0;
    if (!mesh_->SamplePosition(target, Vector3(3.0f, h, 3.0f), onMesh, &ref)) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject().name +
                          "': no NavMesh point near the destination");
        return false;
    }
    destination_ = onMesh;
    // A request already waiting keeps its turn and takes the newer point: an agent told where to
    // go every frame must still get there.
    if (!requestQueued_)
        requestFrame_ = system_ ? system_->frame() + 1 : 0;
    requestQueued_ = true;
    requestPoint_ = onMesh;
    requestRef_ = ref;
    return true;
}

// The crowd keeps only the next few corners. Unless the last one is flagged as the path's end, the
// distance is unknown and infinity is returned, which keeps BeforeCrowdUpdate from braking.
float NavMeshAgent::CornerDistanceToEnd() const {
    const dtCrowdAgent* ag = mesh_->crowd()->getAgent(crowdIndex_);
    if (ag->ncorners == 0)
        return 0;
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        return std::numeric_limits<float>::infinity();
    float d = 0;
    Vector3 from = FromDetour(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = FromDetour(&ag->cornerVerts[i * 3]);
        d += Vector3::Distance(from, c);
        from = c;
    }
    return d;
}

void NavMeshAgent::BeforeCrowdUpdate(int frame) {
    if (crowdIndex_ < 0)
        return;
    dtCrowd* crowd = mesh_->crowd();
    // A request made while the system's frame is 10 is stamped 11, so it goes out at frame 12 at
    // the earliest.
    if (requestQueued_ && requestFrame_ < frame) {
        requestQueued_ = false;
        const float goal[3] = {requestPoint_.x, requestPoint_.y, requestPoint_.z};
        if (crowd->requestMoveTarget(crowdIndex_, requestRef_, goal)) {
            hasTarget_ = true;
            targetRef_ = requestRef_;
            targetPoint_ = requestPoint_;
        }
    }
    float maxSpeed = isStopped_ ? 0.0f : Sane(speed, 0.0f);
    const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
    if (hasTarget_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && maxSpeed > 0) {
        // Braking follows v = sqrt(2 * a * d): with an acceleration of 8 and 1 unit left, the
        // limit is 4. With a stopping distance of 2 and 1.5 left to the end, `left` is -0.5 and
        // the agent halts.
        const float left = CornerDistanceToEnd() - std::max(Sane(stoppingDistance, 0.0f), 0.0f);
        if (left <= 0 && stoppingDistance > 0)
            maxSpeed = 0;
        else if (autoBraking && std::isfinite(left))
            // Slow enough to stop at the braking limit by the stopping point.
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * Sane(acceleration, 8.0f) * std::max(left, 0.0f)));
    }
    PushParams(maxSpeed);
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    if (crowdIndex_ < 0)
        return;
    dtCrowdAgent* ag = mesh_->crowd()->getEditableAgent(crowdIndex_);
    if (hasTarget_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners == 1 &&
        (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) && Sane(stoppingDistance, 0) <= kArrivalSnap &&
        Vector3::Distance(FromDetour(ag->npos), FromDetour(ag->cornerVerts)) <= kArrivalSnap) {
        // Changes the crowd's own position, so the next update starts from the end point. The
        // zeroed velocity also skips the turn below.
        dtVcopy(ag->npos, ag->cornerVerts);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
    Transform& t = transform();
    if (updatePosition)
        t.SetPosition(FromDetour(ag->npos));
    if (updateRotation) {
        const Vector3 flat(ag->vel[0], 0, ag->vel[2]);
        // Below a speed of 0.01 the direction means little, so the rotation is left alone.
        if (flat.sqrMagnitude() > 1e-4f) {
            const Quaternion look = Quaternion::LookRotation(flat);
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), look, Sane(angularSpeed, 0) * deltaTime));
        }
    }
}

bool NavMeshAgent::pathPending() const {
    if (requestQueued_)
        return true;
    return crowdIndex_ >= 0 && hasTarget_ && Waiting(mesh_->crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavMeshAgent::hasPath() const {
    if (crowdIndex_ < 0 || !hasTarget_)
        return false;
    const dtCrowdAgent* ag = mesh_->crowd()->getAgent(crowdIndex_);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

// PathComplete is also the answer when there is no path or one is pending, so callers need hasPath
// to tell these apart.
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (hasPath())
        return mesh_->crowd()->getAgent(crowdIndex_)->partial ? NavMeshPathStatus::PathPartial
                                                              : NavMeshPathStatus::PathComplete;
    if (crowdIndex_ >= 0 && hasTarget_ &&
        mesh_->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return NavMeshPathStatus::PathInvalid;
    return NavMeshPathStatus::PathComplete;
}

// Measures the whole corridor, not just the crowd's next corners, so far goals get a finite length
// too. While a path is pending, or if the measurement fails, the last result is returned.
float NavMeshAgent::remainingDistance() const {
    if (pathPending())
        return lastRemaining_;
    if (!hasPath())
        return lastRemaining_ = 0;
    const dtCrowdAgent* ag = mesh_->crowd()->getAgent(crowdIndex_);
    float straight[kMaxStraightPath * 3];
    int count = 0;
    const dtStatus st = mesh_->query()->findStraightPath(
        ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(), straight,
        nullptr, nullptr, &count, kMaxStraightPath);
    if (dtStatusFailed(st) || count == 0)
        return lastRemaining_;
    float d = 0;
    for (int i = 1; i < count; ++i)
        d += Vector3::Distance(FromDetour(&straight[(i - 1) * 3]), FromDetour(&straight[i * 3]));
    return lastRemaining_ = d;
}

void NavMeshAgent::ResetPath() {
    requestQueued_ = false;
    if (crowdIndex_ >= 0)
        mesh_->crowd()->resetMoveTarget(crowdIndex_);
    hasTarget_ = false;
    lastRemaining_ = 0;
}

Vector3 NavMeshAgent::velocity() const {
    return crowdIndex_ >= 0 ? FromDetour(mesh_->crowd()->getAgent(crowdIndex_)->vel) : Vector3::zero();
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return crowdIndex_ >= 0 ? FromDetour(mesh_->crowd()->getAgent(crowdIndex_)->dvel) : Vector3::zero();
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (crowdIndex_ < 0)
        return transform().position();
    const dtCrowdAgent* ag = mesh_->crowd()->getAgent(crowdIndex_);
    return ag->ncorners > 0 ? FromDetour(ag->cornerVerts) : FromDetour(ag->npos);
}

// Can differ from the transform while updatePosition is off.
Vector3 NavMeshAgent::nextPosition() const {
    return crowdIndex_ >= 0 ? FromDetour(mesh_->crowd()->getAgent(crowdIndex_)->npos)
                            : transform().position();
}

// Keeps the current target and any queued request; a point away from the mesh changes nothing.
void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (crowdIndex_ >= 0)
        Place(position, true);
}

// Asks for a mesh but not for a slot, so it can bring in an agent that JoinMesh could not place. A
// successful warp drops the target and any queued request.
bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled() || !mesh_) {
        Debug::LogError("NavMeshAgent on '" + gameObject().name +
                        "': Warp needs an enabled agent and a NavMesh");
        return false;
    }
    return Place(position, false);
}

} // namespace engine
