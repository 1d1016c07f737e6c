/*
 * Collects content faults in the order they were added and formats them as text, joined by
 * newlines in a summary.
 */
#include "engine/content/ContentReport.h"

namespace engine {

// A line of 0 means no position is known. A warning at 3:7 reads "a.json:3:7: Root/Gun: warning:
// text"; other levels carry no tag.
std::string ContentFault::ToString() const {
    std::string out = file;
    if (line > 0)
        out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    if (!objectPath.empty())
        out += objectPath + ": ";
    if (level == FaultLevel::Warning)
        out += "warning: ";
    return out + message;
}

void ContentReport::Add(FaultLevel level, std::string file, std::string objectPath, std::string message) {
    ContentFault f;
    f.level = level;
    f.file = std::move(file);
    f.objectPath = std::move(objectPath);
    f.message = std::move(message);
    faults_.push_back(std::move(f));
}

void ContentReport::Append(const ContentReport& other) {
    faults_.insert(faults_.end(), other.faults_.begin(), other.faults_.end());
}

int ContentReport::Count(FaultLevel level) const {
    int n = 0;
    for (auto& f : faults_)
        n += f.level == level ? 1 : 0;
    return n;
}

std::string ContentReport::Summary() const {
    std::string out;
    for (auto& f : faults_)
        out += (out.empty() ? "" : "\n") + f.ToString();
    return out;
}

bool ContentReport::Mentions(std::string_view fragment) const {
    // The search runs over the formatted text, so a fragment can also match the file name, the
    // position or the object path.
    for (auto& f : faults_)
        if (f.ToString().find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
