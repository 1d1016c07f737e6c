/*
 * Checks type and size before opening a file, then copies it whole; `bytes` is assigned only after
 * the last check, so a failed read leaves the caller's string as it was.
 */
#include "engine/content/ContentFile.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadContentFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file not found: " + path.string();
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxContentFileBytes) {
        error = "file is unreadable or larger than " + std::to_string(kMaxContentFileBytes) +
                " bytes: " + path.string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on `buffer`, not on `in`, so it still succeeds and yields an
    // empty string.
    if (in.bad()) {
        error = "read failed: " + path.string();
        return false;
    }
    bytes = std::move(buffer).str();
    return true;
}

} // namespace engine
