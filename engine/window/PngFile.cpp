/*
 * Writes and reads RGBA images through the stb libraries, as tightly packed rows of four bytes per
 * pixel. Both directions return false on failure and fill the error text only if the caller passed
 * one.
 */
#include "engine/window/PngFile.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string* error) {
    // The sign tests come first, since a negative size cast to size_t would become huge. A longer
    // buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error)
            *error = "screenshot '" + path + "': no image to write";
        return false;
    }
    // stb keeps the level in a library variable; level 1 trades file size for speed.
    stbi_write_png_compression_level = 1;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error)
            *error = "screenshot '" + path + "' could not be written (missing folder or no permission?)";
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                   std::string* error) {
    int channels = 0;
    // The final 4 makes stb convert to RGBA; channels receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        if (error)
            *error = "image '" + path + "' could not be read: " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    // Copied out because stb's buffer must be released with stbi_image_free.
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine
