#pragma once

#include <memory>
#include <string>

namespace VantorTeam::Sdk::Services::Review {

enum class ReviewErrorCode { NoError = 0, ErrorRequestFlow = 1, ErrorLaunchFlow = 2, NoStorePage = 3 };
const char* ReviewErrorName(ReviewErrorCode code);

// One step of the review flow: done some time later, with its error.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string storePageUrl;
};

// The platform's in-app review flow: request it, then launch it with what the request gave.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow(std::shared_ptr<ReviewInfo>& info) = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static ReviewService* Current();
    static void Install(ReviewService* service);
};

// The desktop's review flow is the store page in the browser: the request hands out the page of
// the build settings (an error when there is none), the launch opens it.
class DesktopReviewService final : public ReviewService {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow(std::shared_ptr<ReviewInfo>& info) override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
};

} // namespace VantorTeam::Sdk::Services::Review
