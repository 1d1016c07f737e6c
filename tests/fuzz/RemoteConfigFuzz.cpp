// A fetched remote config document.
#include "services/analytics/RemoteConfigService.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped: a run fails only if parsing crashes, throws or hangs.
    RemoteConfigService::ParseDocument(std::string(fuzz::Text(data, size)));
    return 0;
}
