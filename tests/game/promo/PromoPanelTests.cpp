/*
 * Runs the promotion panel against HTTP servers on the loopback address and checks what it shows,
 * requests and keeps on disk. The panel tests prepare an endpoint, open a PromoWorld on a
 * temporary folder, make a panel with a chosen number of slots, show it and tick the world until
 * the expected slots play. Opening a second world on the same folder stands for a later start of
 * the game, so request counts on the endpoint tell a cached creative from a fetched one. Endpoints
 * are declared before the worlds that use them and so outlive them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "game/promo/PromoCache.h"
#include "tests/game/promo/PromoWorld.h"
#include "tests/support/LoopbackServer.h"
#include "tools/promo_server/PromoCreatives.h"
#include "tools/promo_server/PromoServer.h"

namespace {

using nlohmann::json;

// Builds one list entry. Type 0 is a picture, 1 a Gif and 2 a clip; Id stays 1 unless a test
// changes it, which keeps the cached file's name the same across versions.
json Game(const std::string& package, int version, const std::string& creative, int type = 0, int id = 1) {
    return {{"Version", version},     {"Id", id},
            {"PackageName", package}, {"Name", "N " + package},
            {"Description", "D"},     {"Creative", creative},
            {"Type", type},           {"Url", "https://store.example.invalid/app?id=" + package}};
}

std::string List(const std::vector<json>& games) {
    // A braced pair starting with a string becomes an object member in nlohmann::json, so the
    // result is an object with an App array.
    return json{{"App", games}}.dump();
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares each channel within a tolerance, because JPEG and video coding shift colours; a
// difference equal to the tolerance already fails.
bool Near(engine::Color32 c, int r, int g, int b, int tolerance = 30) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}

// Finds the slot showing a package, or null. A test cannot rely on which slot draws which game, so
// it looks the slot up by name. The pointer belongs to the panel.
AppInfoItem* SlotOf(MoreGamePanel& panel, const std::string& package) {
    for (const auto& slot : panel.listGames)
        if (slot && slot->config && slot->config->PackageName == package)
            return slot.get();
    return nullptr;
}

// Asks for exactly the given number, so with three slots a count of 1 also requires that the other
// two are not playing.
bool AllPlaying(const MoreGamePanel& panel, int count) {
    int playing = 0;
    for (const auto& slot : panel.listGames)
        playing += slot && slot->nowState == AppInfoItem::State::Playing;
    return playing == count;
}

// A scripted endpoint: the list and creatives a test sets, with each creative request counted.
struct ScriptedEndpoint {
    ScriptedEndpoint()
        : server([this](const httplib::Request& req, httplib::Response& res) {
              // Requests arrive on a server thread while the test changes the data, so both sides
              // take the mutex.
              std::lock_guard lock(mutex);
              if (req.path == "/cross_promotion") {
                  res.set_content(list, "application/json");
                  return;
              }
              // Counted before the lookup, so a request for an unknown path that ends in 404 shows
              // up too.
              ++fetched[req.path];
              auto it = files.find(req.path);
              if (it == files.end())
                  res.status = 404;
              else
                  res.set_content(it->second, "application/octet-stream");
          }) {}
    std::string Base() const { return server.Url("/"); }
    std::string Url(const std::string& path) const { return server.Url(path); }
    int Fetched(const std::string& path) {
        std::lock_guard lock(mutex);
        return fetched[path];
    }
    // Replaces the list but only adds or overwrites files: paths set earlier are still served, and
    // the request counts run on.
    void Set(std::string newList, std::map<std::string, std::string> newFiles = {}) {
        std::lock_guard lock(mutex);
        list = std::move(newList);
        for (auto& [k, v] : newFiles)
            files[k] = std::move(v);
    }

    std::mutex mutex;
    std::string list = "{}";
    std::map<std::string, std::string> files;
    std::map<std::string, int> fetched;
    // Declared last, so it is built after the state its handler uses and destroyed before it.
    LoopbackServer server;
};

// The reference endpoint on a free loopback port, already serving; null with `error` set.
std::unique_ptr<PromoServer> StartReferenceServer(std::string& error) {
    PromoServer::Options options;
    options.port = 0;
    auto server = PromoServer::Create(options, error);
    if (server)
        server->Start();
    return server;
}

// The reference endpoint fills every slot: the pictures decode from PNG and JPEG, the clip plays
// frame after frame into its slot's texture, and everything lands in the cache by version.
TEST(MoreGamePanel, ReferenceEndpointFillsPictureAndVideoSlotsAndCachesThem) {
    TempDir dir;
    std::string error;
    auto server = StartReferenceServer(error);
    ASSERT_TRUE(server) << error;
    PromoWorld world(dir.path(), server->BaseUrl());
    MoreGamePanel* panel = world.MakePanel(3);
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 3); })) << testing::PrintToString(world.log);
    EXPECT_EQ(server->listRequests, 1);
    EXPECT_EQ(panel->type, TypeMoreGamePanel::EndGame_SceneLevel);

    AppInfoItem* png = SlotOf(*panel, "com.vantorteam.toyblaster");
    AppInfoItem* jpeg = SlotOf(*panel, "com.vantorteam.plushracer");
    AppInfoItem* video = SlotOf(*panel, "com.vantorteam.fluffydefense");
    ASSERT_TRUE(png && jpeg && video);
    for (AppInfoItem* slot : {png, jpeg, video}) {
        EXPECT_TRUE(Shown(slot));
        EXPECT_TRUE(slot->Name->gameObject().activeSelf());
        EXPECT_EQ(slot->Name->text, slot->config->Name);
        ASSERT_TRUE(slot->Icon->textureObject);
        EXPECT_EQ(slot->Icon->textureObject->width(), PromoCreatives::kWidth);
    }
    EXPECT_TRUE(Near(png->Icon->textureObject->GetPixel(2, 2), 250, 140, 40)) << "the PNG's orange";
    // Rows count from the bottom, so the top corner is at the height minus 3. JPEG loss gets a
    // wider tolerance of 40.
    EXPECT_TRUE(Near(jpeg->Icon->textureObject->GetPixel(2, PromoCreatives::kHeight - 3), 30, 170, 160, 40))
        << "the JPEG's teal top corner";

    // The clip keeps decoding into the same texture while it plays, past its end (it loops).
    const auto clip = video->Icon->textureObject;
    // Frames shown beyond the clip's own count can only come from a second round.
    ASSERT_TRUE(world.RunUntil(
        [&] { return video->videoPlayer->framesShown() > PromoServer::Options{}.clipFrames + 5; }));
    // Pointer equality shows that the frames are decoded into the existing texture, not a new one
    // each.
    EXPECT_EQ(video->Icon->textureObject, clip);
    EXPECT_TRUE(Near(clip->GetPixel(PromoCreatives::kWidth - 3, 3), 120, 50, 170))
        << "the clip's purple field";

    // Closed and opened again, the clip starts over and plays into the slot it shows.
    panel->Show(false, true);
    world.Tick(3);
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return video->videoPlayer->framesShown() > 5; }, 5));
    // The reopened slot must show the player's own texture; otherwise the frame count could rise
    // while the slot's picture stood still.
    EXPECT_EQ(video->Icon->textureObject, video->videoPlayer->texture());
    EXPECT_TRUE(Shown(video));

    EXPECT_EQ(ReadAll(PromoCache::ImageFolder() / "com.vantorteam.toyblaster1"), PromoCreatives::Png());
    EXPECT_TRUE(
        std::filesystem::is_regular_file(PromoCache::VideoFolder() / "com.vantorteam.fluffydefense.mp4"));
    EXPECT_EQ(png->Version(), 1);
    EXPECT_EQ(video->Version(), 1);
    EXPECT_EQ(panel->VantorPromoJsonCache(), server->ListDocument());
}

// Offline, the kept list and the kept creatives fill the slots without a single request.
TEST(MoreGamePanel, OfflineUsesTheCachedListAndCreatives) {
    TempDir dir;
    std::string error;
    auto server = StartReferenceServer(error);
    ASSERT_TRUE(server) << error;
    {
        // The block ends the first world, and its panel with it, before the second opens the same
        // folder.
        PromoWorld online(dir.path(), server->BaseUrl());
        MoreGamePanel* panel = online.MakePanel(3);
        panel->Show(true, true);
        ASSERT_TRUE(online.RunUntil([&] { return AllPlaying(*panel, 3); }));
    }
    // The server keeps running, so an offline world that still sent a request would raise these
    // counts.
    const int creatives = server->creativeRequests;
    PromoWorld offline(dir.path(), server->BaseUrl(), /*online=*/false);
    MoreGamePanel* panel = offline.MakePanel(3);
    panel->Show(true, true);
    ASSERT_TRUE(offline.RunUntil([&] { return AllPlaying(*panel, 3); }))
        << testing::PrintToString(offline.log);
    EXPECT_EQ(server->listRequests, 1);
    EXPECT_EQ(server->creativeRequests, creatives);
}

// With nothing ever received the screen's default list is used; a Gif entry fills its slot with
// hidden texts and fetches nothing. An empty default shows nothing and fails nowhere.
TEST(MoreGamePanel, DefaultListWhenNothingIsCached) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    {
        PromoWorld world(dir.path(), endpoint.Base(), /*online=*/false);
        MoreGamePanel* panel =
            world.MakePanel(2, List({Game("com.maker.gifgame", 1, endpoint.Url("/gif"), /*Gif*/ 1)}));
        panel->Show(true, true);
        world.Settle();
        AppInfoItem* slot = panel->listGames[0].get();
        EXPECT_TRUE(slot->gameObject().activeSelf());
        EXPECT_EQ(slot->Name->text, "N com.maker.gifgame");
        EXPECT_FALSE(slot->gAds->activeSelf());
        EXPECT_FALSE(slot->Name->gameObject().activeSelf());
        EXPECT_FALSE(panel->listGames[1]->gameObject().activeSelf()) << "more slots than games";
        EXPECT_EQ(endpoint.Fetched("/gif"), 0);
    }
    // Its own folder, so nothing kept by the first world can fill the slots.
    PromoWorld world(dir.path() / "empty", endpoint.Base(), /*online=*/false);
    MoreGamePanel* panel = world.MakePanel(2);
    panel->Show(true, true);
    world.Settle(0.2);
    EXPECT_EQ(ShownSlots(*panel), 0);
    EXPECT_FALSE(MoreGamePanel::data());
    EXPECT_EQ(endpoint.server.requests, 0);
}

// Installed games (a desktop entry in the user's or the system's folder) are never advertised.
TEST(MoreGamePanel, InstalledGamesAreLeftOut) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    const std::string png = PromoCreatives::Png();
    // All three pictures are served, so a missing game can only be due to its being installed.
    endpoint.Set(List({Game("com.maker.one", 1, endpoint.Url("/1.png")),
                       Game("com.maker.two", 1, endpoint.Url("/2.png")),
                       Game("com.maker.three", 1, endpoint.Url("/3.png"))}),
                 {{"/1.png", png}, {"/2.png", png}, {"/3.png", png}});
    PromoWorld world(dir.path(), endpoint.Base());
    world.Install("com.maker.one");
    world.Install("com.maker.two", /*system=*/true);
    MoreGamePanel* panel = world.MakePanel(3);
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }));
    EXPECT_TRUE(SlotOf(*panel, "com.maker.three"));
    EXPECT_EQ(ShownSlots(*panel), 1);
    EXPECT_EQ(endpoint.Fetched("/1.png") + endpoint.Fetched("/2.png"), 0);

    world.Install("com.maker.three");
    // The list is shared between panels through this static; clearing it makes the second panel
    // build it anew and see the last install.
    MoreGamePanel::data().reset();
    MoreGamePanel* second = world.MakePanel(3);
    second->Show(true, true);
    world.Settle();
    EXPECT_EQ(ShownSlots(*second), 0) << "every advertised game installed";
    for (const auto& slot : second->listGames)
        EXPECT_FALSE(slot->gameObject().activeSelf());
}

// Package names, versions and ids from the endpoint become file names only in the strict form:
// nothing is written or fetched for the others, and nothing appears outside the cache folder.
TEST(MoreGamePanel, HostileEntriesNeverNameAFileOutsideTheCache) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    const std::string png = PromoCreatives::Png();
    std::vector<json> games;
    // Steps to a parent folder, absolute and nested paths, an overlong name, a line break, a
    // space, empty segments, a name without a dot and percent codes. Each entry has its own
    // address, /h0.png onwards, so a fetch names the entry that got through.
    const std::vector<std::string> hostile = {"../x",
                                              "../../escaped.game",
                                              "/tmp/absolute.game",
                                              "com.maker/../../up",
                                              "com.maker/sub.dir",
                                              std::string(200, 'a') + ".b",
                                              "com.maker.new\nline",
                                              "com maker.space",
                                              "com..maker",
                                              ".com.maker",
                                              "com.maker.",
                                              "single",
                                              "com.maker.%2e%2e",
                                              ""};
    for (std::size_t i = 0; i < hostile.size(); ++i)
        games.push_back(Game(hostile[i], 1, endpoint.Url("/h" + std::to_string(i) + ".png")));
    json badVersion = Game("com.maker.textversion", 1, endpoint.Url("/v.png"));
    badVersion["Version"] = "../1";
    json fraction = Game("com.maker.fraction", 1, endpoint.Url("/v.png"));
    fraction["Version"] = 1.5;
    // 1 shifted by 40 is 1099511627776; cut to 32 bits it would be 0, an ordinary number, so it
    // must be refused before narrowing.
    json hugeId = Game("com.maker.hugeid", 1, endpoint.Url("/v.png"));
    hugeId["Id"] = 1LL << 40;
    games.insert(games.end(),
                 {badVersion, fraction, hugeId, Game("com.maker.good", 1, endpoint.Url("/good.png"))});
    std::map<std::string, std::string> files{{"/good.png", png}, {"/v.png", png}};
    // Every address serves a good picture, so only the checks on the entries can keep them out.
    for (std::size_t i = 0; i < hostile.size(); ++i)
        files["/h" + std::to_string(i) + ".png"] = png;
    endpoint.Set(List(games), files);

    // The world sits one folder down, so a file written beside it lands in the temporary folder
    // listed below.
    PromoWorld world(dir.path() / "game", endpoint.Base());
    // One slot per entry, 18 in all, so no entry goes untested for lack of a slot.
    MoreGamePanel* panel = world.MakePanel(static_cast<int>(games.size()));
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }));
    // Leaves time for a late request, since the counts below must hold after the good slot is
    // ready.
    world.Settle(0.3);
    EXPECT_EQ(ShownSlots(*panel), 1);
    EXPECT_TRUE(SlotOf(*panel, "com.maker.good"));
    EXPECT_EQ(endpoint.Fetched("/good.png"), 1);
    EXPECT_EQ(endpoint.Fetched("/v.png"), 0);
    for (std::size_t i = 0; i < hostile.size(); ++i)
        EXPECT_EQ(endpoint.Fetched("/h" + std::to_string(i) + ".png"), 0) << hostile[i];
    EXPECT_TRUE(world.LogHas("promotion entry skipped")) << testing::PrintToString(world.log);

    // Beside the game's folder nothing was made; inside it, only the store and the cache.
    std::set<std::string> top;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        top.insert(e.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"game"}));
    std::vector<std::string> cached;
    for (const auto& e : std::filesystem::recursive_directory_iterator(world.data / "AppPromotion"))
        if (e.is_regular_file())
            cached.push_back(std::filesystem::relative(e.path(), world.data).string());
    EXPECT_EQ(cached, (std::vector<std::string>{"AppPromotion/Image/com.maker.good1"}));
}

// A new version of a cached creative is fetched again and its version stored; the same version
// is read from disk.
TEST(MoreGamePanel, AChangedVersionFetchesTheCreativeAgain) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    // Two different formats serve as recognisable bytes, so the cached file tells which creative
    // was stored.
    const std::string first = PromoCreatives::Png(), second = PromoCreatives::Jpeg();
    auto run = [&](int version, const std::string& bytes) {
        endpoint.Set(List({Game("com.maker.game", version, endpoint.Url("/c"))}), {{"/c", bytes}});
        // A new world for each run makes the panel rely on the folder alone, as after a restart.
        PromoWorld world(dir.path(), endpoint.Base());
        MoreGamePanel* panel = world.MakePanel(1);
        panel->Show(true, true);
        EXPECT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }));
        return panel->listGames[0]->Version();
    };
    EXPECT_EQ(run(1, first), 1);
    // The endpoint now serves other bytes under the same version; the panel must not ask for them.
    EXPECT_EQ(run(1, second), 1);
    EXPECT_EQ(endpoint.Fetched("/c"), 1) << "the same version comes from the cache";
    EXPECT_EQ(run(2, second), 2);
    EXPECT_EQ(endpoint.Fetched("/c"), 2);
    // The 1 in the name is not the version: version 2 has overwritten the same file, as the Id
    // stayed 1.
    EXPECT_EQ(ReadAll(dir.path() / "data/AppPromotion/Image/com.maker.game1"), second);
}

// A creative that is not a real picture or clip, or too big, is refused: its slot stays hidden
// and the good file already cached (and its version) stay as they were.
TEST(MoreGamePanel, CorruptOrOversizedCreativesAreRefused) {
    const std::string png = PromoCreatives::Png();
    std::string wide;
    {
        // A real PNG of 2100 by 1 pixels: small in bytes, so only the check on its dimensions can
        // refuse it. The encoder may call back in pieces, hence the append.
        std::vector<uint8_t> row(2100 * 3, 200);
        stbi_write_png_to_func(
            [](void* ctx, void* data, int size) {
                static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
            },
            &wide, 2100, 1, 3, row.data(), 0);
    }
    // Zeros after a complete PNG leave the picture itself intact, so this case depends on the byte
    // bound alone, passed by 1024.
    std::string huge = png;
    huge.resize(PromoCache::kMaxImageBytes + 1024, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        int type;
    };
    // The cut-off PNG still has its signature, so recognising the header is not enough; type 2
    // sends the last two down the clip path.
    const std::vector<Case> cases = {
        {"a web page", "<html>not found</html>", 0},
        {"a cut-off PNG", png.substr(0, 120), 0},
        {"a BMP", "BM" + std::string(200, '\x01'), 0},
        {"a picture wider than the bound", wide, 0},
        {"more bytes than the bound", huge, 0},
        {"a picture sent as a clip", png, 2},
        {"noise sent as a clip", std::string(4096, '\x7f'), 2},
    };
    std::string encodeError;
    const std::string clip = PromoCreatives::Mp4(10, encodeError);
    ASSERT_FALSE(clip.empty()) << encodeError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScriptedEndpoint endpoint;
        // A good creative of version 1 is cached first.
        endpoint.Set(List({Game("com.maker.game", 1, endpoint.Url("/good"), c.type)}),
                     {{"/good", c.type == 2 ? clip : png}});
        std::string good;
        {
            PromoWorld world(dir.path(), endpoint.Base());
            MoreGamePanel* panel = world.MakePanel(1);
            panel->Show(true, true);
            ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }))
                << testing::PrintToString(world.log);
        }
        // Versions 1 and 2 share this path, so a bad creative that got through would change the
        // bytes read here.
        const auto file = dir.path() / "data/AppPromotion" /
                          (c.type == 2 ? "Video/com.maker.game.mp4" : "Image/com.maker.game1");
        good = ReadAll(file);
        ASSERT_FALSE(good.empty());

        // The higher version forces a fetch, and the new address keeps its count apart from the
        // good one's.
        endpoint.Set(List({Game("com.maker.game", 2, endpoint.Url("/bad"), c.type)}), {{"/bad", c.bytes}});
        PromoWorld world(dir.path(), endpoint.Base());
        MoreGamePanel* panel = world.MakePanel(1);
        panel->Show(true, true);
        AppInfoItem* slot = panel->listGames[0].get();
        // The None state alone might hold before the download has begun, so the wait asks for the
        // request as well.
        ASSERT_TRUE(world.RunUntil([&] {
            return endpoint.Fetched("/bad") == 1 && slot->nowState == AppInfoItem::State::None;
        })) << testing::PrintToString(world.log);
        world.Settle(0.2);
        EXPECT_FALSE(Shown(slot));
        EXPECT_EQ(slot->nowState, AppInfoItem::State::None);
        EXPECT_EQ(ReadAll(file), good);
        EXPECT_EQ(slot->Version(), 1);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{file.filename().string()}) << "no half-written file is left";
    }
}

// A write cut short (here by the file size limit, as a full disk would) reports failure and
// leaves the good cached file as it was, with no partial file beside it.
TEST(PromoCache, AWriteCutShortNeverReplacesTheCachedFile) {
    TempDir dir;
    const auto file = dir.path() / "Image" / "com.maker.game1";
    std::string error;
    const std::string good = PromoCreatives::Png();
    ASSERT_TRUE(PromoCache::WriteAtomically(file, good, error)) << error;
    // The size limit applies to the whole process, so a child takes it and the test run keeps its
    // own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, the write
        // fails with an error that WriteAtomically has to report.
        signal(SIGXFSZ, SIG_IGN);
        std::string why;
        // The 64 KiB go past the limit of 4 KiB. Exit code 0 means the write reported failure, and
        // _exit leaves without running the parent's test cleanup a second time.
        _exit(PromoCache::WriteAtomically(file, std::string(64 * 1024, 'x'), why) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write reports failure";
    EXPECT_EQ(ReadAll(file), good);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{file.filename().string()});
}

// Tapping a slot opens its store link with the tracking values, URL-encoded, in the browser; a
// link that is not a web address opens nothing.
TEST(MoreGamePanel, TappingASlotOpensTheStoreLinkWithTracking) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    json script = Game("com.maker.game", 1, endpoint.Url("/c"));
    script["Url"] = "https://store.example.invalid/app?id=com.maker.game";
    json hostileLink = Game("com.maker.other", 1, endpoint.Url("/c"));
    hostileLink["Url"] = "file:///etc/passwd";
    endpoint.Set(List({script}), {{"/c", PromoCreatives::Png()}});
    PromoWorld world(dir.path(), endpoint.Base());
    // The space and the ampersand need encoding: a bare & would start a new parameter and cut the
    // name short.
    world.services.packageName = "com.vantorteam.plush sniper&x";
    MoreGamePanel* panel = world.MakePanel(1);
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }));
    panel->listGames[0]->btnOpen->onClick.Invoke();
    ASSERT_EQ(world.browser.opened.size(), 1u);
    // The link already has a query, so the values follow with &. The space becomes %20 and &
    // becomes %26, and the last two values are the panel's type and the creative's kind.
    EXPECT_EQ(world.browser.opened[0],
              "https://store.example.invalid/app?id=com.maker.game"
              "&c=com.vantorteam.plush%20sniper%26x&af_adset=EndGame_SceneLevel&af_ad=Image");

    // Put into the slot directly, past the list's checks, so the tap itself has to refuse the
    // link.
    PromotionConfig other;
    other.PackageName = "com.maker.other";
    other.Url = hostileLink["Url"];
    panel->listGames[0]->config = other;
    panel->listGames[0]->OnOpenButtonClick();
    EXPECT_EQ(world.browser.opened.size(), 1u);
    EXPECT_TRUE(world.LogHas("không có package name làm ơn điền vào"));
}

// While shown, the slots are drawn again every period of real time, even with the game paused.
TEST(MoreGamePanel, RedrawsPeriodicallyWhileShown) {
    TempDir dir;
    ScriptedEndpoint endpoint;
    const std::string png = PromoCreatives::Png();
    std::vector<json> games;
    std::map<std::string, std::string> files;
    for (int i = 0; i < 4; ++i) {
        games.push_back(Game("com.maker.g" + std::to_string(i), 1, endpoint.Url("/" + std::to_string(i))));
        files["/" + std::to_string(i)] = png;
    }
    endpoint.Set(List(games), files);
    PromoWorld world(dir.path(), endpoint.Base());
    MoreGamePanel* panel = world.MakePanel(1);
    panel->timeToLoadPromo = 0.5f;
    panel->Show(true, true);
    ASSERT_TRUE(world.RunUntil([&] { return AllPlaying(*panel, 1); }));
    // Set only once the slot is filled; with game time at 0, a timer on scaled time would never
    // fire. The scale is global, so the checks until it is restored are EXPECTs, which do not
    // leave the test early.
    engine::Time::SetTimeScale(0.0f);
    std::set<std::string> seen;
    // Four games share one slot. With even draws, twelve equal results in a row have a chance of
    // about one in four million.
    for (int redraw = 0; redraw < 12; ++redraw) {
        world.Tick(30);
        world.RunUntil([&] { return AllPlaying(*panel, 1); }, 5);
        seen.insert(panel->listGames[0]->config->PackageName);
    }
    EXPECT_GE(seen.size(), 2u) << "each redraw draws the slot's game again";

    panel->Show(false, true);
    const std::string before = panel->listGames[0]->config->PackageName;
    world.Tick(120);
    EXPECT_EQ(panel->listGames[0]->config->PackageName, before) << "hidden, nothing is redrawn";
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
