/*
 * Simulates particles on the frame clock. Update passes the scaled or unscaled frame time to
 * Simulate, which moves and ages the live particles, drops expired ones, then emits new ones in
 * steps that end at cycle boundaries. Emit places each newborn where it would be at the end of the
 * frame, so emission is spread over the frame rather than bunched at its end. state_ and emitting_
 * are separate because emission ends before the last particles die; Finish runs once both are
 * over.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/particles/LiveParticleSystems.h"

namespace engine {

// Bursts in content: {"time": 0, "count": 30, "cycles": 1, "interval": 0.01} or [t, n, c, i].
template <> struct FieldCodec<ParticleBurst> : PlainCodec {
    static bool Read(const nlohmann::json& j, ParticleBurst& out, ReadContext& ctx) {
        static constexpr const char* names[] = {"time", "count", "cycles", "interval"};
        float v[4] = {out.time, static_cast<float>(out.count), static_cast<float>(out.cycles),
                      out.repeatInterval};
        if (!detail::ReadFloats(j, v, names, 4, ctx))
            return false;
        // Written as a negated range so that NaN fails too. The upper bounds keep the int casts
        // below in range; fractions are cut, so a count of 2.7 becomes 2.
        if (!(v[1] >= 0 && v[1] <= 1e6f && v[2] >= 1 && v[2] <= 1e6f))
            return ctx.Fail("burst count must be 0 to 1e6 and cycles 1 to 1e6");
        out = {v[0], static_cast<int>(v[1]), static_cast<int>(v[2]), v[3]};
        return true;
    }
    static nlohmann::json Write(const ParticleBurst& b, WriteContext&) {
        const float f[4] = {b.time, static_cast<float>(b.count), static_cast<float>(b.cycles),
                            b.repeatInterval};
        return detail::WriteFloats(f, 4);
    }
};

namespace {

constexpr float kGravity = -9.81f;
// A cycle shorter than this would make a long frame loop many times over.
constexpr float kMinDuration = 0.05f;
constexpr float kDefaultDuration = 5.0f;

// Negative, NaN and infinite values all become 0.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

} // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Field("duration", &ParticleSystem::duration);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("startLifetime", &ParticleSystem::startLifetime);
    f.Field("startSpeed", &ParticleSystem::startSpeed);
    f.Field("startSize", &ParticleSystem::startSize);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("gravityModifier", &ParticleSystem::gravityModifier);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("rateOverTime", &ParticleSystem::rateOverTime);
    f.Field("bursts", &ParticleSystem::bursts);
    f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    f.Field("shapeAngle", &ParticleSystem::shapeAngle);
    f.Enum("stopAction", &ParticleSystem::stopAction,
           {{"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3}});
}

void ParticleSystem::OnEnable() {
    LiveParticleSystems::Of(Engine::Current()).systems.Add(this);
    if (playOnAwake && state_ == State::Stopped)
        Play();
}

// Play state and particles are kept, so a system disabled while playing carries on from there
// instead of restarting.
void ParticleSystem::OnDisable() {
    LiveParticleSystems::Of(Engine::Current()).systems.Remove(this);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// A system paused after emission ended resumes dying out; it takes another Play to restart it.
void ParticleSystem::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_)
        return;
    Restart();
}

// Particles of the previous play stay alive beside the new ones and count toward maxParticles.
void ParticleSystem::Restart() {
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    burstsFired_.assign(bursts.size(), 0);
}

// Does not call Finish itself: even with no particles left, the stopped event waits for the next
// Simulate.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    if (state_ == State::Stopped)
        return;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        particles_.clear();
    // A paused system that is told to stop still finishes (and reports) on its next frame.
    state_ = State::Playing;
}

void ParticleSystem::Pause() {
    if (state_ == State::Playing)
        state_ = State::Paused;
}

// Velocity changes before position, so the new speed covers the whole step: from rest with
// gravityModifier 1 and dt 0.1, velocity.y becomes -0.981 and the particle drops 0.0981.
void ParticleSystem::Advance(Particle& p, float dt) const {
    p.velocity.y += kGravity * gravityModifier * dt;
    p.position = p.position + p.velocity * dt;
    p.age += dt;
}

// ageOffset is the time from birth to the end of the frame; the particle is advanced by it in a
// single step.
void ParticleSystem::Emit(float ageOffset) {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    const float lifetime = NonNegative(startLifetime);
    if (ageOffset >= lifetime)
        return; // born and dead within this frame
    const Transform& t = transform();
    // Radius of the cone at distance 1: 45 degrees gives 1. The clamp stops short of 90, where the
    // tangent has no finite value.
    const float spread = std::tan(Mathf::Clamp(NonNegative(shapeAngle), 0.0f, 89.0f) * Mathf::Deg2Rad);
    const Vector2 offset = Random::insideUnitCircle() * spread;
    const Vector3 direction = t.rotation() * Vector3(offset.x, offset.y, 1.0f).normalized();
    Particle p;
    p.position = t.position();
    p.velocity = direction * (std::isfinite(startSpeed) ? startSpeed : 0.0f);
    p.size = NonNegative(startSize);
    p.color = startColor;
    p.lifetime = lifetime;
    Advance(p, ageOffset);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (state_ != State::Playing)
        return;
    // A zero or non-finite dt moves and emits nothing, but the finish check at the end still runs.
    if (std::isfinite(dt) && dt > 0) {
        // Existing particles move before emission because Emit already advances newborns to the
        // frame's end; the other order would move them twice. Removing the expired first also
        // frees room under maxParticles.
        for (Particle& p : particles_)
            Advance(p, dt);
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

        const float cycle = std::max(std::isfinite(duration) ? duration : kDefaultDuration, kMinDuration);
        const float rate = NonNegative(rateOverTime);
        // The burst list may change size during play; added entries start with none fired.
        if (burstsFired_.size() != bursts.size())
            burstsFired_.resize(bursts.size(), 0);
        float used = 0; // of dt, before the current step
        while (emitting_ && used < dt) {
            // With a cycle of 1, time_ 0.9 and dt 0.25, the first step is 0.1 with stepEnd 0.15,
            // and a looping system takes the other 0.15 from the start of the next cycle.
            const float step = std::min(dt - used, cycle - time_);
            const float stepEnd = dt - used - step; // frame time left after this step
            // Rate emission: the k-th particle is born when the carry crosses k + 1.
            const float carry = rateCarry_ + rate * step;
            const int owed = static_cast<int>(carry);
            const int room = std::max(maxParticles - static_cast<int>(particles_.size()), 0);
            for (int k = 0; k < std::min(owed, room); ++k) {
                // At rate 10, carry 0.5 and step 0.25, three are owed, born at 0.05, 0.15 and
                // 0.25. A zero rate owes nothing, since the carry left over is below 1, so the
                // division is not reached.
                const float born = (static_cast<float>(k + 1) - rateCarry_) / rate; // into the step
                Emit(step - born + stepEnd);
            }
            // Particles that found no room are written off too, so no backlog bursts out when
            // space frees up.
            rateCarry_ = carry - static_cast<float>(owed);
            for (size_t b = 0; b < bursts.size(); ++b) {
                const ParticleBurst& burst = bursts[b];
                const int cycles = std::max(burst.cycles, 1);
                const float interval = std::max(NonNegative(burst.repeatInterval), 0.0001f);
                while (burstsFired_[b] < cycles) {
                    const float at = NonNegative(burst.time) + static_cast<float>(burstsFired_[b]) * interval;
                    // The step's end is exclusive; a burst exactly there belongs to the next step.
                    // With time 0.1 and interval 0.2, a step from 0.2 to 0.4 fires the second
                    // repeat at 0.3, aged 0.1 plus stepEnd.
                    if (at >= cycle || at >= time_ + step)
                        break;
                    // A burst whose time has already passed, such as one added during play, counts
                    // as born at the start of the step.
                    const float age = time_ + step - std::max(at, time_) + stepEnd;
                    for (int n = 0; n < burst.count; ++n)
                        Emit(age);
                    ++burstsFired_[b];
                }
            }
            time_ += step;
            used += step;
            if (time_ >= cycle) {
                if (looping) {
                    // Resetting to 0 loses no time, because a step is cut at the cycle's end. The
                    // rate carry is kept across the wrap.
                    time_ = 0;
                    std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty())
        Finish();
}

void ParticleSystem::Finish() {
    // Set before the event so that a listener calling Play is not overwritten here; the stop
    // action still follows.
    state_ = State::Stopped;
    stopped.Invoke(*this);
    switch (stopAction) {
    case ParticleSystemStopAction::Disable:
        gameObject().SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Object::Destroy(&gameObject());
        break;
    // None and Callback need nothing more: the event is raised whatever the action.
    default:
        break;
    }
}

} // namespace engine
