// WAV files as the audio loader reads them.
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::AudioClip::FromWav(fuzz::Bytes(data, size), &error);
    return 0;
}
