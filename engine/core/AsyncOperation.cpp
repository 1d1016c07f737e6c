/*
 * Completes a scene load or unload and calls its listeners. Fail ends in the same Finish as
 * success, so listeners run either way and have to check failed().
 */
#include "engine/core/AsyncOperation.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback)
        return;
    if (isDone_)
        callback(*this);
    else
        completed_.push_back(std::move(callback));
}

void AsyncOperation::Fail(std::string error) {
    failed_ = true;
    error_ = std::move(error);
    Finish();
}

void AsyncOperation::Finish() {
    isDone_ = true;
    progress_ = 1;
    // Moved out before the walk; isDone_ is already set, so a callback registered by a listener
    // runs at once instead of growing this list.
    auto callbacks = std::move(completed_);
    completed_.clear();
    // One listener that throws must not keep the others (or the frame) from running.
    for (auto& c : callbacks) {
        try {
            c(*this);
        } catch (const std::exception& ex) {
            Debug::EngineError(std::string("scene operation listener threw: ") + ex.what());
        } catch (...) {
            Debug::EngineError("scene operation listener threw an unknown exception");
        }
    }
}

} // namespace engine
