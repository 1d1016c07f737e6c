#pragma once

#include <vector>

class dtCrowd;

namespace engine {

// Runs the crowd's passes, leaving out the ones that provably change nothing.
//
// An agent that never had a move target, stands still and wants no speed only gets pushed
// apart from overlapping neighbours and clamped back onto the mesh. Whether that moves it
// depends only on where the agents stand, their parameters and the (static) mesh; time plays
// no part. So once a full pass over such a crowd left every agent bit for bit where it was, the
// next pass over the same agents with the same parameters leaves them there too and can be
// skipped. Any change (an agent added, removed, warped, retuned or given a target) runs the
// full pass again. A crowd that ever held a target is always passed in full: its path queue
// may still be working on requests nobody sees.
class CrowdRest {
public:
    CrowdRest();
    ~CrowdRest();
    CrowdRest(const CrowdRest&) = delete;
    CrowdRest& operator=(const CrowdRest&) = delete;

    // Moves the crowd by `deltaTime`, or not at all when that is known to change nothing.
    void Update(dtCrowd& crowd, float deltaTime);
    // Call when the crowd is replaced.
    void Forget();
    // Off, every pass runs in full (to compare against).
    bool enabled = true;
    int skippedPasses() const { return skipped_; }

private:
    struct AgentState;
    // What a pass reads of every agent, and whether all of them are at rest.
    bool CaptureAtRest(dtCrowd& crowd, std::vector<AgentState>& into);

    const dtCrowd* crowd_ = nullptr;
    bool everTargeted_ = false;
    bool settled_ = false; // the last full pass changed nothing it can see
    std::vector<AgentState> before_;
    std::vector<AgentState> after_;
    int skipped_ = 0;
};

} // namespace engine
