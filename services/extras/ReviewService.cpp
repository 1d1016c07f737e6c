/*
 * Offers the store page as the review flow. RequestReviewFlow checks the page address and hands it
 * out, LaunchReviewFlow opens it, and both answer with an operation that is already finished,
 * since nothing here runs in the background.
 */
#include "services/extras/ReviewService.h"

#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"

namespace VantorTeam::Sdk::Services::Review {

namespace {
ReviewService*& Slot() {
    static ReviewService* current = nullptr;
    return current;
}
std::shared_ptr<ReviewOperation> Done(ReviewErrorCode error) {
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    op->error = error;
    return op;
}
} // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ErrorRequestFlow:
        return "ErrorRequestFlow";
    case ReviewErrorCode::ErrorLaunchFlow:
        return "ErrorLaunchFlow";
    case ReviewErrorCode::NoStorePage:
        return "NoStorePage";
    }
    // Reached only by a value outside the enum, such as one cast from 9.
    return "Unknown";
}

ReviewService* ReviewService::Current() {
    return Slot();
}
void ReviewService::Install(ReviewService* service) {
    Slot() = service;
}

std::shared_ptr<ReviewOperation> DesktopReviewService::RequestReviewFlow(std::shared_ptr<ReviewInfo>& info) {
    const std::string url = engine::Application::StorePageUrl();
    // On this error info keeps what the caller passed in, so check the error before using it.
    if (!engine::IsBrowsableUrl(url))
        return Done(ReviewErrorCode::NoStorePage);
    info = std::make_shared<ReviewInfo>(ReviewInfo{url});
    return Done(ReviewErrorCode::NoError);
}

std::shared_ptr<ReviewOperation> DesktopReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    // NoError means that OpenURL returned true, not that a review was written.
    return Done(engine::Application::OpenURL(info.storePageUrl) ? ReviewErrorCode::NoError
                                                                : ReviewErrorCode::ErrorLaunchFlow);
}

} // namespace VantorTeam::Sdk::Services::Review
