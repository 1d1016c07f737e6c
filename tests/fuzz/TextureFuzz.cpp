// Images as the texture loader decodes them.
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::Texture::Decode(std::string(fuzz::Text(data, size)), "fuzz.png", &error);
    return 0;
}
