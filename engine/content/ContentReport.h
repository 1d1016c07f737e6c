#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How bad a content fault is. Fatal faults stop the file from loading (the tree would differ
// from what was authored); errors load with the field's default; warnings only inform.
enum class FaultLevel { Warning, Error, Fatal };

struct ContentFault {
    FaultLevel level = FaultLevel::Error;
    std::string file; // content-relative
    int line = 0;     // 1-based; 0 when the fault has no text position
    int column = 0;
    std::string objectPath; // "Root/Child" inside the file; empty for file-level faults
    std::string message;

    // "file:line:col: path: message", with "warning: " before warnings.
    std::string ToString() const;
};

// Faults collected while loading or validating content.
class ContentReport {
public:
    void Add(ContentFault fault) { faults_.push_back(std::move(fault)); }
    void Add(FaultLevel level, std::string file, std::string objectPath, std::string message);
    void Append(const ContentReport& other);

    const std::vector<ContentFault>& faults() const { return faults_; }
    bool empty() const { return faults_.empty(); }
    bool hasFatal() const { return Count(FaultLevel::Fatal) > 0; }
    // Errors or fatal faults.
    bool hasErrors() const { return Count(FaultLevel::Error) + Count(FaultLevel::Fatal) > 0; }
    int Count(FaultLevel level) const;
    // One fault per line.
    std::string Summary() const;
    // True when some fault's text contains `fragment` (tests and tools look for messages).
    bool Mentions(std::string_view fragment) const;

private:
    std::vector<ContentFault> faults_;
};

// Where loaders send faults of content that did load. The default writes each to the engine's
// error channel.
using ContentFaultSink = std::function<void(const ContentFault&)>;

} // namespace engine
