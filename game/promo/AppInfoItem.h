#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/promo/AppPromotion.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Texture;
class VideoPlayer;
struct WebResponse;
} // namespace engine

// One slot of the promotion panel: an advertised game's title, description and creative (a
// picture or a looping clip), fetched once and kept on disk by version. Tapping it opens the
// game's store link. Until a creative shows, the slot's content stays hidden. Reading, checking,
// decoding and writing creatives run off the main loop; their results are taken up in Update.
class AppInfoItem : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AppInfoItem>& f);

    enum class State : std::int32_t { None = 0, Loading = 1, Playing = 2 };

    engine::Ref<engine::GameObject> gAds;
    engine::Ref<engine::RawImage> Icon;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Des;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Button> btnOpen;

    std::optional<PromotionConfig> config;
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::SceneMainHome;
    State nowState = State::None;

    void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel);
    void LoadData();
    void OnOpenButtonClick();
    // The creative version cached on disk for this slot's game (0 when none).
    int Version() const;
    void SetVersion(int version);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What a file or decoding job hands back to the main loop.
    struct JobResult {
        std::shared_ptr<engine::Texture> texture;
        std::string error;
        bool ok = false;
    };
    struct Job {
        std::uint64_t generation;
        std::future<JobResult> result;
        void (AppInfoItem::*done)(JobResult&);
    };
    void RunOffThread(std::function<JobResult()> work, void (AppInfoItem::*done)(JobResult&));
    void OnCachedImage(JobResult& result);
    void OnCheckedImage(JobResult& result);
    void OnVideoWritten(JobResult& result);
    void LoadImage();
    void LoadVideo();
    void OnImageDownloaded(const engine::WebResponse& response);
    void OnVideoDownloaded(const engine::WebResponse& response);
    bool Download(void (AppInfoItem::*done)(const engine::WebResponse&), std::size_t maxBytes);
    void ShowImage(std::shared_ptr<engine::Texture> texture);
    void OnVideoPrepared();
    void OnVideoError(const std::string& error);
    void ShowContent();
    void DropPending();

    // Raised at every LoadInfo, so an answer for an earlier entry is ignored.
    std::uint64_t generation_ = 0;
    // A downloaded clip waiting to prove it plays before it takes the cache file's place.
    std::filesystem::path pendingVideo_;
    bool playingCached_ = false;
    std::vector<Job> jobs_;
};
