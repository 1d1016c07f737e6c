#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of a scene load or unload; completes on a later frame.
class AsyncOperation {
public:
    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }
    // Runs when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Finish();
    bool isDone_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
