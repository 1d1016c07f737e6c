// The promotion document of the other advertised games.
#include "game/promo/AppPromotion.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> skipped;
    ParseAppPromotion(fuzz::Text(data, size), skipped);
    return 0;
}
