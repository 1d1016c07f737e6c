#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback)
        return;
    if (isDone_)
        callback(*this);
    else
        completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    isDone_ = true;
    progress_ = 1;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& c : callbacks)
        c(*this);
}

} // namespace engine
