#pragma once

namespace engine {

// The three moments of the primary pointer, shared by the window's input and the UI events.
enum class PointerPhase { Down, Move, Up };

} // namespace engine
