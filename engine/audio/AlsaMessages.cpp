#include "engine/audio/AlsaMessages.h"

#include <dlfcn.h>
#include <mutex>

namespace engine {

namespace {

void Discard(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

} // namespace

void SilenceAlsaMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for the whole run: SDL's own load of it finds this copy and its handler.
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            return;
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
            set(&Discard);
    });
}

} // namespace engine
