#pragma once

namespace engine {

// A pad or keyboard press that moves the UI focus or presses the focused control, shared by
// the window's input and the UI. Next and Previous are Tab and Shift+Tab.
enum class NavigationKey { Up, Down, Left, Right, Next, Previous, Submit };

} // namespace engine
