// One automation input line read as a command.
#include "app/AutomationLine.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    ParseAutomationLine(fuzz::Text(data, size), error);
    return 0;
}
