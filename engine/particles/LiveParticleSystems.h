#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HierarchyList.h"

namespace engine {

class ParticleSystem;

// The particle systems enabled on active objects of an engine, in hierarchy order; systems
// join and leave themselves, so drawing never walks the scenes to find them.
struct LiveParticleSystems {
    HierarchyList<ParticleSystem> systems;

    static LiveParticleSystems& Of(Engine& engine) { return engine.Extension<LiveParticleSystems>(); }
};

} // namespace engine
