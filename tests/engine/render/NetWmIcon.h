#pragma once

#include <vector>

// What the window manager is offered as the icon of the window whose GL context is current:
// width, height, then ARGB pixels; empty when there is none. Apart from the window tests because
// Xlib's macros (None, Status, ...) clash with the engine's names.
std::vector<unsigned long> NetWmIcon();
