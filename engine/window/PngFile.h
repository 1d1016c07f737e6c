#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG in and out through stb. Writing uses a low zlib level: a 1080x1920 frame at stb's
// default level costs 80-100 ms, which would hitch the game on every F12.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaTopDown,
                      std::string* error = nullptr);
    // RGBA rows top to bottom; false with a message naming the file when it cannot be read.
    static bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgbaTopDown,
                     std::string* error = nullptr);
};

} // namespace engine
