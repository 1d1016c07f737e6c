#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleBurst.h"

namespace engine {

template <class T> class Fields;

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// Emits and moves particles in world space on the engine clock (scaled unless
// useUnscaledTime). Drawing belongs to the renderer, which reads particles().
class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    bool useUnscaledTime = false;
    float shapeAngle = 25.0f; // half-angle of the emission cone around the object's forward
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    // Once per play, when the system has stopped emitting and its last particle has died;
    // then the stop action applies.
    Event<ParticleSystem&> stopped;

    static void Describe(Fields<ParticleSystem>& f);

    // Restarts a stopped or finishing system; resumes a paused one.
    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    void Clear() { particles_.clear(); }
    // Advances by `deltaTime` seconds as a frame would.
    void Simulate(float deltaTime);

    // Playing from Play until the last particle after Stop (or the end of a one-shot) has died.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    float time() const { return time_; } // into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Restart();
    void Emit(float ageOffset);
    void Advance(Particle& p, float dt) const;
    void Finish();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0; // fraction of a particle owed by the rate
    std::vector<int> burstsFired_;
    std::vector<Particle> particles_;
};

} // namespace engine
