// The desktop settings document; whatever reads must write back and read the same.
#include <cstdlib>

#include "engine/platform/DesktopSettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DesktopSettings settings;
    std::vector<std::string> notes;
    if (!engine::ParseDesktopSettings(std::string(fuzz::Text(data, size)), settings, notes))
        return 0;
    engine::DesktopSettings again;
    if (!engine::ParseDesktopSettings(engine::SerializeDesktopSettings(settings), again, notes) ||
        !(again == settings))
        std::abort();
    return 0;
}
