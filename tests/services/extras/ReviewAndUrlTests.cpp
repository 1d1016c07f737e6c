/*
 * Checks which addresses reach a launcher, what the real launcher reports, and how the review flow
 * uses both. The address and review tests put a recording launcher behind the opener and assert on
 * argument lists, so no browser starts; the SpawnLauncher test runs real programs. The review
 * service is handed no context, so the application context and its opener must exist before a
 * request is made.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/ProcessLaunch.h"
#include "engine/platform/UrlOpener.h"
#include "services/extras/ReviewService.h"
#include "tests/services/extras/RecordingLauncher.h"
#include "tests/support/TempDir.h"

namespace {

using namespace VantorTeam::Sdk::Services::Review;

TEST(UrlOpener, OnlyPlainWebAddressesReachTheBrowserAsOneArgument) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The refused cases cover other schemes, option-like text, a missing host, whitespace and
    // control characters, and length: the long one has 18 + 3000 = 3018 characters.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.plushsniper.game", true},
        {"http://127.0.0.1:8080/page#x", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-e", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"http:///path", false},
        {"https://a.example/\x7f", false},
        {"https://a.example/ spaced", false},
        {"https://a.example/\nsecond", false},
        {"https://a.example/$(id);`id`", true}, // odd but harmless: no shell ever sees it
        {"https://a.example/" + std::string(3000, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new launcher for each case keeps the expected count at one or zero.
        RecordingLauncher launcher;
        engine::XdgUrlOpener opener(launcher);
        std::string error;
        EXPECT_EQ(opener.Open(c.url, &error), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launcher.launches.size(), 1u);
            EXPECT_EQ(launcher.launches[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launcher.launches.empty()) << c.url;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(SpawnLauncher, PassesEachArgumentVerbatimAndReportsFailures) {
    engine::SpawnLauncher launcher;
    const std::string odd = "a;b $(echo x) `id` | c > d";
    std::string error;
    // The program `test` succeeds here only if both operands arrive whole and equal; a split or
    // expanded argument would change its operands and fail it.
    EXPECT_TRUE(launcher.Run({"test", odd, "=", odd}, &error)) << error;
    EXPECT_FALSE(launcher.Run({"false"}, &error));
    EXPECT_NE(error.find("exited with 1"), std::string::npos) << error;
    EXPECT_FALSE(launcher.Run({"plush-no-such-program"}, &error));
    // An empty list names no program, so the call must answer false.
    EXPECT_FALSE(launcher.Run({}, &error));
}

// The desktop review flow is the store page of the build settings, opened in the browser.
struct ReviewWorld {
    // Members are destroyed in reverse order: the context goes before the opener it points to, the
    // opener before its launcher, and the folder with the preferences file last.
    TempDir dir;
    RecordingLauncher launcher;
    engine::XdgUrlOpener opener{launcher};
    std::unique_ptr<engine::ApplicationContext> app;
    ReviewWorld() {
        auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
        app = std::make_unique<engine::ApplicationContext>(
            std::move(prefs), engine::AppPaths{dir.path(), dir.path(), dir.path()});
        app->urlOpener = &opener;
    }
};

TEST(DesktopReview, RequestHandsOutTheStorePageAndLaunchOpensIt) {
    ReviewWorld w;
    w.app->storePageUrl = "https://play.google.com/store/apps/details?id=com.plushsniper.game";
    DesktopReviewService review;
    std::shared_ptr<ReviewInfo> info;
    auto request = review.RequestReviewFlow(info);
    ASSERT_TRUE(request->isDone);
    ASSERT_EQ(request->error, ReviewErrorCode::NoError);
    ASSERT_TRUE(info);
    auto launch = review.LaunchReviewFlow(*info);
    EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
    ASSERT_EQ(w.launcher.launches.size(), 1u);
    // Element 0 is the program and element 1 the address.
    EXPECT_EQ(w.launcher.launches[0][1], w.app->storePageUrl);

    // The same info is used again, so the launcher's answer is the only thing that changed.
    w.launcher.succeed = false;
    EXPECT_EQ(review.LaunchReviewFlow(*info)->error, ReviewErrorCode::ErrorLaunchFlow);
}

TEST(DesktopReview, WithoutAStorePageTheRequestFails) {
    ReviewWorld w;
    // An empty page and a non-web scheme must both fail at the request, before anything is
    // launched.
    for (const char* page : {"", "market://details?id=x"}) {
        w.app->storePageUrl = page;
        std::shared_ptr<ReviewInfo> info;
        EXPECT_EQ(DesktopReviewService().RequestReviewFlow(info)->error, ReviewErrorCode::NoStorePage)
            << page;
        EXPECT_FALSE(info);
    }
    EXPECT_TRUE(w.launcher.launches.empty());
}

} // namespace
