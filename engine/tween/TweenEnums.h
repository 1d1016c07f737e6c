#pragma once

#include <functional>

namespace engine {

// How a tween with more than one cycle starts each new cycle.
enum class LoopType {
    Restart,     // jump back to the start value
    Yoyo,        // play the cycle mirrored in time
    Incremental, // continue from where the previous cycle ended
};

// Which engine update pass advances a tween. Manual tweens only move when the owner calls
// TweenManager::Update(UpdateType::Manual, ...).
enum class UpdateType { Normal, Late, Fixed, Manual };

// Euler rotation tweens: Fast takes the shorter way on each axis; FastBeyond360 turns by the
// raw difference, so it can spin several times.
enum class RotateMode { Fast, FastBeyond360 };

// A vector component, for tweens that write one axis and read the others live.
enum class TweenAxis { X = 0, Y = 1, Z = 2 };

template <class T> using TweenGetter = std::function<T()>;
template <class T> using TweenSetter = std::function<void(T)>;
using TweenCallback = std::function<void()>;

} // namespace engine
