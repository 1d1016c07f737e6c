// The desktop settings document. What reads must write a file that reads back cleanly and is
// written again unchanged (the file keeps two decimals, so the first write may round).
#include <cstdlib>

#include "engine/platform/DesktopSettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DesktopSettings settings;
    std::vector<std::string> notes;
    if (!engine::ParseDesktopSettings(std::string(fuzz::Text(data, size)), settings, notes))
        return 0;
    const std::string written = engine::SerializeDesktopSettings(settings);
    engine::DesktopSettings again;
    std::vector<std::string> againNotes;
    if (!engine::ParseDesktopSettings(written, again, againNotes) || !againNotes.empty() ||
        engine::SerializeDesktopSettings(again) != written)
        std::abort();
    return 0;
}
