#include "game/promo/AppInfoItem.h"

#include <system_error>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/data/keys/ServiceKeys.h"
#include "game/promo/PromoCache.h"
#include "game/promo/PromotionServices.h"

namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c)
        c->gameObject().SetActive(shown);
}

std::string VersionKey(const std::string& package) {
    return keys::Spelling<keys::kPromoVersion.shape>::Of(keys::kPromoVersion.name, package);
}

std::string Why(const engine::WebResponse& r) {
    return r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
}

} // namespace

void AppInfoItem::Describe(engine::Fields<AppInfoItem>& f) {
    f.Field("gAds", &AppInfoItem::gAds);
    f.Field("Icon", &AppInfoItem::Icon);
    f.Field("Name", &AppInfoItem::Name);
    f.Field("Des", &AppInfoItem::Des);
    f.Field("videoPlayer", &AppInfoItem::videoPlayer);
    f.Field("btnOpen", &AppInfoItem::btnOpen);
}

void AppInfoItem::Awake() {
    if (btnOpen)
        btnOpen->onClick.AddListener([this] { OnOpenButtonClick(); });
    if (engine::VideoPlayer* player = videoPlayer.get()) {
        player->prepareCompleted.AddListener([this](engine::VideoPlayer&) { OnVideoPrepared(); });
        player->errorReceived.AddListener(
            [this](engine::VideoPlayer&, const std::string& error) { OnVideoError(error); });
    }
}

void AppInfoItem::OnDestroy() {
    DropPending();
}

int AppInfoItem::Version() const {
    if (!config || !engine::Application::HasContext())
        return 0;
    return engine::Application::prefs().GetInt(VersionKey(config->PackageName), keys::kPromoVersion.def);
}

void AppInfoItem::SetVersion(int version) {
    if (!config || !engine::Application::HasContext())
        return;
    engine::Application::prefs().SetInt(VersionKey(config->PackageName), version);
    engine::Application::prefs().Save();
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel) {
    ++generation_;
    DropPending();
    nowState = State::None;
    config = info;
    if (gAds)
        gAds->SetActive(false);
    if (Name) {
        Name->text = info.Name;
        SetShown(Name.get(), false);
    }
    SetShown(Icon.get(), false);
    if (Des) {
        Des->text = info.Description;
        SetShown(Des.get(), false);
    }
    typeMoreGamePanel = _typeMoreGamePanel;
    if (engine::VideoPlayer* player = videoPlayer.get()) {
        player->playOnAwake = false;
        player->Stop();
    }
    LoadData();
}

void AppInfoItem::LoadData() {
    if (!config || nowState != State::None || !gameObject().activeInHierarchy())
        return;
    if (config->Type == CreativeType::Video)
        LoadVideo();
    else if (config->Type == CreativeType::Image)
        LoadImage();
}

bool AppInfoItem::Download(void (AppInfoItem::*done)(const engine::WebResponse&), std::size_t maxBytes) {
    PromotionServices* services = PromotionServices::Current();
    if (config->Creative.empty()) {
        engine::Debug::Log("URL is nothing.");
        return false;
    }
    if (!engine::IsBrowsableUrl(config->Creative) || !services || !services->web) {
        engine::Debug::Log("File load error.\n" + std::string(services && services->web
                                                                  ? "the creative is not an http or https URL"
                                                                  : "no web client"));
        nowState = State::None;
        return false;
    }
    engine::WebRequest request;
    request.url = config->Creative;
    request.timeoutMs = services->timeoutMs;
    request.maxResponseBytes = maxBytes;
    engine::Ref<AppInfoItem> self(this);
    const std::uint64_t generation = generation_;
    const bool sent =
        services->web->Send(std::move(request), [self, generation, done](const engine::WebResponse& r) {
            AppInfoItem* item = self.get();
            if (item && item->generation_ == generation)
                (item->*done)(r);
        });
    if (!sent) {
        engine::Debug::Log("File load error.\ntoo many requests waiting");
        nowState = State::None;
    }
    return sent;
}

void AppInfoItem::LoadImage() {
    if (!config || nowState != State::None)
        return;
    nowState = State::Loading;
    const auto file = PromoCache::ImageFile(*config);
    if (!file) {
        engine::Debug::Log("File load error.\nno cache name for '" + config->PackageName + "'");
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(*file, ec) && Version() == config->Version) {
        std::string bytes, error;
        std::shared_ptr<engine::Texture> texture;
        if (PromoCache::Read(*file, PromoCache::kMaxImageBytes, bytes, error) &&
            PromoCache::IsAcceptedImage(bytes, error))
            texture = engine::Texture::Decode(bytes, file->filename().string(), &error);
        if (texture) {
            if (Icon)
                Icon->textureObject = texture;
            ShowImage();
            return;
        }
        // A damaged cache file would keep the slot empty for good: fetch the creative again.
        engine::Debug::Log("cache load error.\n" + error);
    }
    Download(&AppInfoItem::OnImageDownloaded, PromoCache::kMaxImageBytes);
}

void AppInfoItem::OnImageDownloaded(const engine::WebResponse& response) {
    if (!response.Ok()) {
        engine::Debug::Log("File load error.\n" + Why(response));
        nowState = State::None;
        return;
    }
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    if (PromoCache::IsAcceptedImage(response.body, error))
        texture = engine::Texture::Decode(response.body, config->PackageName, &error);
    if (!texture) {
        engine::Debug::Log("File load error.\nthe creative of '" + config->PackageName +
                           "' is refused: " + error);
        nowState = State::None;
        return;
    }
    if (Icon)
        Icon->textureObject = texture;
    ShowImage();
    const auto file = PromoCache::ImageFile(*config);
    if (!file || !PromoCache::WriteAtomically(*file, response.body, error)) {
        engine::Debug::Log("File write error " + error);
        return;
    }
    SetVersion(config->Version);
}

void AppInfoItem::ShowImage() {
    ShowContent();
    nowState = State::Playing;
}

void AppInfoItem::ShowContent() {
    if (gAds)
        gAds->SetActive(true);
    SetShown(Des.get(), true);
    SetShown(Name.get(), true);
    SetShown(Icon.get(), true);
    if (Icon)
        Icon->color = engine::Color(1, 1, 1, 1);
}

void AppInfoItem::LoadVideo() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player || !config || nowState != State::None) {
        engine::Debug::Log(std::string("Already loading. | ") +
                           (player ? player->gameObject().name : "null") + " | " +
                           (config ? config->PackageName : "null"));
        return;
    }
    nowState = State::Loading;
    const auto file = PromoCache::VideoFile(*config);
    if (!file) {
        engine::Debug::Log("File load error.\nno cache name for '" + config->PackageName + "'");
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (!ec && size <= PromoCache::kMaxVideoBytes && Version() == config->Version) {
        playingCached_ = true;
        player->url = "file://" + file->string();
        player->Prepare();
        return;
    }
    playingCached_ = false;
    Download(&AppInfoItem::OnVideoDownloaded, PromoCache::kMaxVideoBytes);
}

void AppInfoItem::OnVideoDownloaded(const engine::WebResponse& response) {
    if (!response.Ok()) {
        engine::Debug::Log("File load error.\n" + Why(response));
        nowState = State::None;
        return;
    }
    const auto file = PromoCache::VideoFile(*config);
    std::string error;
    // The clip waits beside the cache file until the player has decoded its first picture.
    const std::filesystem::path pending = file ? PromoCache::PendingFile(*file).concat(".mp4") : "";
    if (!file || !PromoCache::WriteAtomically(pending, response.body, error)) {
        engine::Debug::Log("File write error " + error);
        nowState = State::None;
        return;
    }
    pendingVideo_ = pending;
    if (engine::VideoPlayer* player = videoPlayer.get()) {
        player->url = "file://" + pending.string();
        player->Prepare();
    }
}

void AppInfoItem::OnVideoPrepared() {
    if (!config || nowState != State::Loading)
        return;
    if (!pendingVideo_.empty()) {
        const auto file = PromoCache::VideoFile(*config);
        std::error_code ec;
        if (file)
            std::filesystem::rename(pendingVideo_, *file, ec);
        if (!file || ec)
            engine::Debug::Log("File write error " + (ec ? ec.message() : std::string("no cache name")));
        else
            SetVersion(config->Version);
        pendingVideo_.clear();
    }
    engine::VideoPlayer* player = videoPlayer.get();
    if (gAds)
        gAds->SetActive(true);
    nowState = State::Playing;
    player->playOnAwake = true;
    player->Play();
    if (Icon)
        Icon->textureObject = player->texture();
    ShowContent();
}

void AppInfoItem::OnVideoError(const std::string& error) {
    if (!config || nowState != State::Loading)
        return;
    DropPending();
    if (playingCached_) {
        // The cached clip no longer plays: fetch it again once.
        engine::Debug::Log("cache load error.\n" + error);
        playingCached_ = false;
        if (Download(&AppInfoItem::OnVideoDownloaded, PromoCache::kMaxVideoBytes))
            return;
    } else {
        engine::Debug::Log("File load error.\nthe creative of '" + config->PackageName +
                           "' is refused: " + error);
    }
    nowState = State::None;
}

void AppInfoItem::DropPending() {
    if (pendingVideo_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(pendingVideo_, ec);
    pendingVideo_.clear();
}

void AppInfoItem::OnOpenButtonClick() {
    if (!config)
        return;
    static constexpr const char* kHint = " không có package name làm ơn điền vào";
    PromotionServices* services = PromotionServices::Current();
    if (!engine::IsBrowsableUrl(config->Url)) {
        engine::Debug::Log("the store link '" + config->Url.substr(0, 256) + "' is not an http or https URL" +
                           kHint);
        return;
    }
    const std::string url =
        config->Url + "&c=" + engine::EncodeUrlComponent(services ? services->packageName : "") +
        "&af_adset=" + engine::EncodeUrlComponent(std::string(TypeMoreGamePanelName(typeMoreGamePanel))) +
        "&af_ad=" + engine::EncodeUrlComponent(std::string(CreativeTypeName(config->Type)));
    std::string error = "no browser";
    if (!services || !services->browser || !services->browser->Open(url, error))
        engine::Debug::Log(error + kHint);
}
