// The stored level record, read back as the game does at start.
#include "game/data/DataLevel.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto record = DataLevel::FromJson(fuzz::Text(data, size)))
        DataLevel::FromJson(record->ToJson());
    return 0;
}
