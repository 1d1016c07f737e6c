#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMesh;
class NavigationSystem;
template <class T> class Fields;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// An agent of the crowd of the current navigation mesh. Paths are asked for by SetDestination
// and arrive on a later frame (pathPending meanwhile); movement follows Time.deltaTime.
class NavMeshAgent : public Behaviour {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    static void Describe(Fields<NavMeshAgent>& f);

    // False (and a logged error) when the agent is not on a mesh; false when no mesh point lies
    // near `target`. An unreachable target gives a partial path to the nearest reachable point.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    // 0 with no path, the previous value while a new path is pending, else the path length.
    float remainingDistance() const;
    void ResetPath();

    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    Vector3 steeringTarget() const;
    Vector3 nextPosition() const;
    // Moves the simulated position to the nearest mesh point (the transform follows only when
    // updatePosition is on).
    void SetNextPosition(const Vector3& position);
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

    // Called by the navigation system.
    void JoinMesh(NavMesh* mesh);
    void LeaveMesh();
    void BeforeCrowdUpdate(int frame);
    void AfterCrowdUpdate(float deltaTime);

private:
    friend class NavigationSystem;
    bool Place(const Vector3& position, bool keepTarget);
    void PushParams(float maxSpeed);
    float CornerDistanceToEnd() const;

    NavigationSystem* system_ = nullptr;
    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    Vector3 destination_{0, 0, 0};
    // A SetDestination not yet handed to the crowd.
    bool requestQueued_ = false;
    int requestFrame_ = 0;
    Vector3 requestPoint_{0, 0, 0};
    unsigned int requestRef_ = 0;
    bool hasTarget_ = false; // the crowd holds a move target
    Vector3 targetPoint_{0, 0, 0};
    unsigned int targetRef_ = 0;
    mutable float lastRemaining_ = 0;
    bool isStopped_ = false;
};

} // namespace engine
