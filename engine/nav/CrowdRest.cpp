#include "engine/nav/CrowdRest.h"

#include <cstring>

#include <recastnavigation/DetourCrowd.h>

namespace engine {

namespace {

bool Zero(const float* v) {
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

} // namespace

// What a pass over a resting agent reads or writes. Positions are compared bit for bit, so a
// -0 turning into +0 counts as a change.
struct CrowdRest::AgentState {
    int index = 0;
    float npos[3] = {};
    float boundaryCenter[3] = {};
    unsigned int firstPoly = 0;
    dtCrowdAgentParams params{};

    bool operator==(const AgentState& o) const {
        return index == o.index && firstPoly == o.firstPoly && std::memcmp(npos, o.npos, sizeof npos) == 0 &&
               std::memcmp(boundaryCenter, o.boundaryCenter, sizeof boundaryCenter) == 0 &&
               SameParams(params, o.params);
    }
};

CrowdRest::CrowdRest() = default;
CrowdRest::~CrowdRest() = default;

void CrowdRest::Forget() {
    crowd_ = nullptr;
    everTargeted_ = false;
    settled_ = false;
    before_.clear();
    after_.clear();
}

bool CrowdRest::CaptureAtRest(dtCrowd& crowd, std::vector<AgentState>& into) {
    into.clear();
    // The crowd keeps its agents in one array.
    const dtCrowdAgent* agents = crowd.getAgent(0);
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent& ag = agents[i];
        if (!ag.active)
            continue;
        if (ag.targetState != DT_CROWDAGENT_TARGET_NONE)
            everTargeted_ = true;
        // With no speed wanted and none had, velocity planning picks zero and integration
        // moves nothing, whatever the time step.
        if (everTargeted_ || ag.state != DT_CROWDAGENT_STATE_WALKING || ag.desiredSpeed != 0 ||
            !Zero(ag.vel) || !Zero(ag.dvel))
            return false;
        AgentState s;
        s.index = i;
        std::memcpy(s.npos, ag.npos, sizeof s.npos);
        std::memcpy(s.boundaryCenter, ag.boundary.getCenter(), sizeof s.boundaryCenter);
        s.firstPoly = ag.corridor.getFirstPoly();
        s.params = ag.params;
        into.push_back(s);
    }
    return !everTargeted_;
}

void CrowdRest::Update(dtCrowd& crowd, float deltaTime) {
    if (crowd_ != &crowd) {
        Forget();
        crowd_ = &crowd;
    }
    const bool rest = enabled && CaptureAtRest(crowd, before_);
    if (rest) {
        // Nothing changed since the full pass that changed nothing.
        if (settled_ && before_ == after_) {
            ++skipped_;
            return;
        }
    }
    crowd.update(deltaTime, nullptr);
    settled_ = false;
    if (!rest)
        return;
    settled_ = CaptureAtRest(crowd, after_) && before_ == after_;
}

} // namespace engine
