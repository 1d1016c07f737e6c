/*
 * Exercises the loader that turns a shipped JSON file and an optional user file into game
 * settings, along with the format checks for keys, unit ids and addresses. Problems are appended
 * to a vector passed in by the caller, so the tests look at both the returned settings and the
 * messages. The first test reads the real shipped file, while the bad-value and override tests
 * write small files into a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/ads/local/BuildSettingsFile.h"
#include "tests/support/TempDir.h"

namespace VantorTeam::Sdk::Services::Ads::Local {
namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so the
// text is on disk before the loader opens the file.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Matches by substring, so a test names just the member it expects and not the full wording of the
// message. A short part such as "ads" therefore also matches a message about "ads.sdkKey".
bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(BuildSettingsFile, TheShippedFileIsCompleteAndWellFormed) {
    std::vector<std::string> errors;
    const auto s =
        LoadBuildSettings(std::filesystem::path(PLUSH_CONTENT_DIR) / "build-settings.json", "", errors);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(IsSdkKey(s.ads.sdkKey));
    for (const auto* unit : {&s.ads.interstitialAdUnitId, &s.ads.rewardedAdUnitId, &s.ads.bannerAdUnitId})
        EXPECT_TRUE(IsMediationUnitId(*unit)) << *unit;
    for (const auto& unit : s.ads.appOpenAdUnitIds)
        EXPECT_TRUE(IsAppOpenUnitId(unit)) << unit;
    // This placeholder does not pass IsMediationUnitId, as the next test shows, yet it loads
    // without an error and is kept word for word.
    EXPECT_EQ(s.ads.rewardedInterstitialAdUnitId, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.ads.mrecAdUnitId, "");
    EXPECT_FALSE(s.offline);
    EXPECT_TRUE(IsWebUrl(s.analytics.eventsUrl)) << s.analytics.eventsUrl;
    EXPECT_TRUE(IsWebUrl(s.analytics.remoteConfigUrl)) << s.analytics.remoteConfigUrl;
    EXPECT_TRUE(s.analytics.sending);
    EXPECT_TRUE(IsWebUrl(s.promotion.endpoint)) << s.promotion.endpoint;
    EXPECT_FALSE(s.promotion.packageName.empty());
    EXPECT_EQ(s.ads.adPlatform, "local");
}

TEST(BuildSettingsFile, TheFormsOfTheAccountValues) {
    const std::string key86(86, 'a');
    EXPECT_TRUE(IsSdkKey(key86));
    // 40 + 40 + 6 characters make the same length of 86, here with upper case, digits, hyphens and
    // underscores.
    EXPECT_TRUE(IsSdkKey(std::string(40, 'Z') + std::string(40, '9') + "-_-_-_"));
    // 85 characters fail on length alone; adding "!" in the next check restores the length, so
    // that one fails on the character.
    EXPECT_FALSE(IsSdkKey(key86.substr(1)));
    EXPECT_FALSE(IsSdkKey(key86.substr(1) + "!"));
    EXPECT_TRUE(IsMediationUnitId("0123456789abcdef"));
    EXPECT_FALSE(IsMediationUnitId("0123456789ABCDEF")) << "lower case only";
    EXPECT_FALSE(IsMediationUnitId("0123456789abcde"));
    EXPECT_FALSE(IsMediationUnitId("ENTER_REWARD_INTER_AD_UNIT_ID_HERE"));
    // The valid form has 16 digits, a slash and 10 digits. The three checks after it break one
    // thing each: the separator, a letter among the 16 digits, and a last group of 9 digits.
    EXPECT_TRUE(IsAppOpenUnitId("ca-app-pub-1234567890123456/1234567890"));
    EXPECT_FALSE(IsAppOpenUnitId("ca-app-pub-1234567890123456-1234567890"));
    EXPECT_FALSE(IsAppOpenUnitId("ca-app-pub-12345678901234x6/1234567890"));
    EXPECT_FALSE(IsAppOpenUnitId("ca-app-pub-1234567890123456/123456789"));
}

TEST(BuildSettingsFile, BadValuesAreReportedByNameAndLeaveNothingUsable) {
    TempDir dir;
    struct Case {
        const char* json;
        const char* member;
    };
    // Each file is paired with text that some error must contain. A bad array item is reported
    // with its zero-based index, and the last two files, one cut short and one with an array at
    // the top, are rejected as a whole.
    const Case cases[] = {
        {R"({"ads":{"rewardedAdUnitId":"XYZ"}})", "ads.rewardedAdUnitId"},
        {R"({"ads":{"rewardedAdUnitId":12}})", "ads.rewardedAdUnitId"},
        {R"({"ads":{"sdkKey":"short"}})", "ads.sdkKey"},
        {R"({"ads":{"appOpenAdUnitIds":["a","b"]}})", "ads.appOpenAdUnitIds"},
        {R"({"ads":{"appOpenAdUnitIds":["ca-app-pub-1234567890123456/1234567890", 5, ""]}})",
         "ads.appOpenAdUnitIds[1]"},
        {R"({"ads":[]})", "ads"},
        {R"({"network":{"offline":"yes"}})", "network.offline"},
        {R"({"localAdNetwork":{"fillRate":1.5}})", "localAdNetwork.fillRate"},
        {R"({"localAdNetwork":{"latencySeconds":-1}})", "localAdNetwork.latencySeconds"},
        {R"({"localAdNetwork":{"revenue":{"banner":"lots"}}})", "localAdNetwork.revenue.banner"},
        {R"({"analytics":{"eventsUrl":"file:///etc/passwd"}})", "analytics.eventsUrl"},
        {R"({"analytics":{"remoteConfigUrl":"http://host/a b"}})", "analytics.remoteConfigUrl"},
        {R"({"analytics":{"sending":1}})", "analytics.sending"},
        {R"({"analytics":{"batchSize":0}})", "analytics.batchSize"},
        {R"({"ads":{"adPlatform":"Local Net"}})", "ads.adPlatform"},
        {R"({"promotion":{"endpoint":"ftp://promo/"}})", "promotion.endpoint"},
        {R"({"promotion":{"packageName":"../game"}})", "promotion.packageName"},
        {R"({"ads": )", "not a JSON object"},
        {R"([1,2])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        Write(dir.path() / "s.json", c.json);
        std::vector<std::string> errors;
        const auto s = LoadBuildSettings(dir.path() / "s.json", "", errors);
        EXPECT_TRUE(Mentions(errors, c.member)) << c.json << " gave " << (errors.empty() ? "" : errors[0]);
        // A bad value is dropped and not passed on: "XYZ" leaves the unit id empty.
        EXPECT_TRUE(s.ads.rewardedAdUnitId.empty() && s.ads.sdkKey.empty()) << c.json;
        // An out-of-range number such as 1.5 is not clamped; the built-in default remains.
        EXPECT_EQ(s.localNetwork.fillRate, LocalNetworkSettings{}.fillRate) << c.json;
    }
    {
        // One bad unit of three leaves the good ones.
        Write(dir.path() / "s.json",
              R"({"ads":{"appOpenAdUnitIds":["ca-app-pub-1234567890123456/1234567890", 5,
                 "ca-app-pub-1234567890123456/1234567892"]}})");
        std::vector<std::string> errors;
        const auto s = LoadBuildSettings(dir.path() / "s.json", "", errors);
        EXPECT_EQ(s.ads.appOpenAdUnitIds[0], "ca-app-pub-1234567890123456/1234567890");
        // The bad entry becomes an empty string in its own place, so the third id is still found
        // at index 2 and does not move up.
        EXPECT_EQ(s.ads.appOpenAdUnitIds[1], "");
        EXPECT_EQ(s.ads.appOpenAdUnitIds[2], "ca-app-pub-1234567890123456/1234567892");
    }
}

TEST(BuildSettingsFile, TheUserFileOverridesOnlyWhatItNamesAndMayBeAbsent) {
    TempDir dir;
    Write(dir.path() / "shipped.json",
          R"({"ads":{"interstitialAdUnitId":"00000000000000a1","rewardedAdUnitId":"00000000000000b2"},
              "localAdNetwork":{"fillRate":0.9}})");
    Write(dir.path() / "user.json",
          R"({"ads":{"rewardedAdUnitId":"00000000000000ff"},"network":{"offline":true},
              "analytics":{"eventsUrl":"https://collector.example/v1/events","sending":false}})");
    std::vector<std::string> errors;
    // The rewarded id is in both files and the user's ...ff wins over ...b2, while the
    // interstitial id and the fill rate of 0.9 come through from the shipped file.
    auto s = LoadBuildSettings(dir.path() / "shipped.json", dir.path() / "user.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.ads.interstitialAdUnitId, "00000000000000a1");
    EXPECT_EQ(s.ads.rewardedAdUnitId, "00000000000000ff");
    EXPECT_TRUE(s.offline);
    EXPECT_DOUBLE_EQ(s.localNetwork.fillRate, 0.9);
    EXPECT_EQ(s.analytics.eventsUrl, "https://collector.example/v1/events");
    EXPECT_FALSE(s.analytics.sending);

    s = LoadBuildSettings(dir.path() / "shipped.json", dir.path() / "absent.json", errors);
    EXPECT_TRUE(errors.empty()) << "no user file is the usual case";
    // The shipped file, unlike the user file, is required. The errors vector is reused, and the
    // check before this call proved it was still empty, so the message found comes from this load.
    s = LoadBuildSettings(dir.path() / "absent.json", "", errors);
    EXPECT_TRUE(Mentions(errors, "missing"));
}

} // namespace
} // namespace VantorTeam::Sdk::Services::Ads::Local
