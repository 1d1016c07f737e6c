#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of a scene load or unload; completes on a later frame.
class AsyncOperation {
public:
    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }
    // Done without its result (a scene that failed to build); why is in error().
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Runs when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Finish();
    void Fail(std::string error);
    bool isDone_ = false;
    bool failed_ = false;
    std::string error_;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
