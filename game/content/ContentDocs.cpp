/*
 * Lists the regular files under a root folder, then answers lookups from that list and loads JSON
 * on request. The constructor walks the tree and sorts the result, which Has needs for its binary
 * search; Get asks Has before it reads the disk.
 */
#include "game/content/ContentDocs.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/content/ContentJson.h"

namespace {

// Deeper than any content folder; stops a link that points at its own parent.
constexpr int kMaxDepth = 32;

} // namespace

ContentDocs::ContentDocs(std::filesystem::path root, engine::ContentReport& faults)
    : root_(std::move(root)), faults_(faults) {
    std::error_code ec;
    // A missing root or an unreadable folder ends the walk through ec, and the files found so far
    // are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::follow_directory_symlink, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() >= kMaxDepth)
            it.disable_recursion_pending();
        if (it->is_regular_file(ec))
            files_.push_back(it->path().lexically_relative(root_).generic_string());
    }
    std::sort(files_.begin(), files_.end());
}

bool ContentDocs::Has(const std::string& file) const {
    return std::binary_search(files_.begin(), files_.end(), file);
}

const nlohmann::json* ContentDocs::Get(const std::string& file) {
    auto it = docs_.find(file);
    if (it == docs_.end()) {
        std::optional<nlohmann::json> doc;
        if (Has(file)) {
            nlohmann::json parsed;
            if (engine::ContentJson::Load(root_ / file, file, parsed, faults_))
                doc = std::move(parsed);
        }
        // A failure is stored too, so it is not tried again. Map nodes do not move, so pointers
        // returned earlier stay valid as documents are added.
        it = docs_.emplace(file, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}
