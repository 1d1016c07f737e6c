/*
 * Reads the icon property of the current GL window back from the X server, giving an empty list
 * when there is no X11 window or no 32-bit data.
 */
#include "tests/engine/render/NetWmIcon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<unsigned long> NetWmIcon() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 16,
                       False, XA_CARDINAL, &type, &format, &count, &after, &data);
    std::vector<unsigned long> values;
    // Xlib hands out format 32 items as unsigned long, even where that is 64 bits wide, so count
    // is in items, not bytes.
    if (data && format == 32)
        values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    return values;
}
