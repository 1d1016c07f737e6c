/*
 * Takes one promotion entry and shows its picture or clip, from disk when the stored version
 * matches the entry's and from the network otherwise. LoadInfo resets the slot and calls LoadData,
 * which picks the picture or the video path. Each path goes through nowState, from None to Loading
 * to Playing, and a new load starts only from None. Downloads and background jobs carry the
 * generation they began in, so an answer that comes after the next LoadInfo is dropped. The
 * version is stored only after the creative has reached its cache file.
 */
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

// Hides or shows the whole object the component sits on; a null component is skipped.
void SetShown(engine::Component* c, bool shown) {
    if (c)
        c->gameObject().SetActive(shown);
}

// The package name is part of the key, so each advertised game has a stored version of its own.
std::string VersionKey(const std::string& package) {
    return keys::Spelling<keys::kPromoVersion.shape>::Of(keys::kPromoVersion.name, package);
}

// An empty error means the server did answer, so the status is the reason, such as "HTTP status
// 404".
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

// The two player events carry on what Prepare starts: a clip that decodes goes to OnVideoPrepared,
// one that fails to OnVideoError.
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
    jobs_.clear(); // waits for the jobs under way; they touch only their own copies
    // Comes after the wait above, because a job may still be writing the pending clip, and
    // removing it earlier would let the job put it back.
    DropPending();
}

int AppInfoItem::Version() const {
    if (!config || !engine::Application::HasContext())
        return 0;
    return engine::Application::prefs().GetInt(VersionKey(config->PackageName), keys::kPromoVersion.def);
}

// Call it only once the creative is in its cache file: a matching number makes the next load trust
// the disk and skip the download.
void AppInfoItem::SetVersion(int version) {
    if (!config || !engine::Application::HasContext())
        return;
    engine::Application::prefs().SetInt(VersionKey(config->PackageName), version);
    engine::Application::prefs().Save();
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel) {
    ++generation_; // jobs and downloads for the previous entry are ignored when they end
    DropPending();
    // LoadData returns at once unless the state is None, so the reset has to come before the call
    // at the end.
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
        // Keeps the player from starting the previous entry's clip by itself; OnVideoPrepared
        // turns this on again for the new one.
        player->playOnAwake = false;
        player->Stop();
    }
    LoadData();
}

// On an inactive slot LoadInfo only stores the entry, and a later LoadData starts the fetch once
// the slot is active. A Gif entry matches neither branch, so its state stays None and its content
// hidden.
void AppInfoItem::LoadData() {
    if (!config || nowState != State::None || !gameObject().activeInHierarchy())
        return;
    if (config->Type == CreativeType::Video)
        LoadVideo();
    else if (config->Type == CreativeType::Image)
        LoadImage();
}

// Requires config to be set. True means the request was accepted and `done` will get the response,
// whether it succeeded or not, unless the slot has gone or moved on to another entry by then.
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
    // The answer may come after the slot is destroyed or refilled, so the callback holds a Ref and
    // the generation instead of `this` alone. A request sent in generation 3 is ignored once
    // LoadInfo has raised the count to 4.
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
        // Back to None, so that a later LoadData can try again.
        nowState = State::None;
    }
    return sent;
}

// `work` runs on another thread and must not touch the slot, so callers capture copies of what it
// needs. `done` runs later from Update, on the main loop, where members may be used.
void AppInfoItem::RunOffThread(std::function<JobResult()> work, void (AppInfoItem::*done)(JobResult&)) {
    jobs_.push_back({generation_, std::async(std::launch::async, std::move(work)), done});
}

void AppInfoItem::Update() {
    for (std::size_t i = 0; i < jobs_.size();) {
        // A zero wait only asks whether the job has finished, so the frame never blocks on a slow
        // one.
        if (jobs_[i].result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // Taken out of the list before its handler runs, since a handler that queues another job
        // could move the vector's elements. The index stays put after the erase because the next
        // job has slid into this place.
        Job job = std::move(jobs_[i]);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        JobResult result = job.result.get();
        // An answer for an entry the slot no longer shows is dropped.
        if (job.generation == generation_ && config)
            (this->*job.done)(result);
    }
}

namespace {

// Checks and decodes a picture (PNG or JPEG within the bounds).
std::shared_ptr<engine::Texture> DecodeChecked(const std::string& bytes, const std::string& name,
                                               std::string& error) {
    // The check reads only the header, so a picture with too large a side is refused before its
    // pixels are decoded.
    if (!PromoCache::IsAcceptedImage(bytes, error))
        return nullptr;
    return engine::Texture::Decode(bytes, name, &error);
}

} // namespace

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
    // Both must hold: with version 3 stored and 4 in the entry, the old file is passed over and
    // the new creative is downloaded.
    if (std::filesystem::exists(*file, ec) && Version() == config->Version) {
        RunOffThread(
            [path = *file] {
                JobResult r;
                std::string bytes;
                if (PromoCache::Read(path, PromoCache::kMaxImageBytes, bytes, r.error))
                    r.texture = DecodeChecked(bytes, path.filename().string(), r.error);
                r.ok = r.texture != nullptr;
                return r;
            },
            &AppInfoItem::OnCachedImage);
        return;
    }
    Download(&AppInfoItem::OnImageDownloaded, PromoCache::kMaxImageBytes);
}

// The state is still Loading here, and stays so while the replacement is fetched.
void AppInfoItem::OnCachedImage(JobResult& result) {
    if (result.ok) {
        ShowImage(std::move(result.texture));
        return;
    }
    // A damaged cache file would keep the slot empty for good: fetch the creative again.
    engine::Debug::Log("cache load error.\n" + result.error);
    Download(&AppInfoItem::OnImageDownloaded, PromoCache::kMaxImageBytes);
}

void AppInfoItem::OnImageDownloaded(const engine::WebResponse& response) {
    if (!response.Ok()) {
        engine::Debug::Log("File load error.\n" + Why(response));
        nowState = State::None;
        return;
    }
    const auto file = PromoCache::ImageFile(*config);
    if (!file) {
        nowState = State::None;
        return;
    }
    // Only a picture that decodes is shown and written over the cached one.
    RunOffThread(
        [bytes = response.body, path = *file, package = config->PackageName] {
            JobResult r;
            r.texture = DecodeChecked(bytes, package, r.error);
            if (!r.texture) {
                r.error = "the creative of '" + package + "' is refused: " + r.error;
                return r;
            }
            // ok speaks only for the disk write. When it fails the texture is still handed back,
            // so OnCheckedImage can show the picture without recording a version.
            r.ok = PromoCache::WriteAtomically(path, bytes, r.error);
            return r;
        },
        &AppInfoItem::OnCheckedImage);
}

void AppInfoItem::OnCheckedImage(JobResult& result) {
    if (!result.texture) {
        engine::Debug::Log("File load error.\n" + result.error);
        nowState = State::None;
        return;
    }
    ShowImage(std::move(result.texture));
    if (!result.ok) {
        engine::Debug::Log("File write error " + result.error);
        return;
    }
    // Reached only when the file was written. After a failed write the stored number stays as it
    // was.
    SetVersion(config->Version);
}

void AppInfoItem::ShowImage(std::shared_ptr<engine::Texture> texture) {
    if (Icon)
        Icon->textureObject = std::move(texture);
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
        // One message serves three cases: a missing player or config prints as "null", and two
        // real names mean that a load has already begun or finished.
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
    // This also tests for existence, as a missing file sets ec and leads to the download below.
    const auto size = std::filesystem::file_size(*file, ec);
    if (!ec && size <= PromoCache::kMaxVideoBytes && Version() == config->Version) {
        // Tells OnVideoError where a clip that fails came from: a cached one is worth a new
        // download, a fresh one is not.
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
    if (!file) {
        nowState = State::None;
        return;
    }
    // The clip waits beside the cache file until the player has decoded its first picture.
    pendingVideo_ = PromoCache::PendingFile(*file).concat(".mp4");
    RunOffThread(
        [bytes = response.body, path = pendingVideo_] {
            JobResult r;
            r.ok = PromoCache::WriteAtomically(path, bytes, r.error);
            return r;
        },
        &AppInfoItem::OnVideoWritten);
}

// A successful write does not end the loading: the state stays Loading until the player reports
// the clip as prepared or broken.
void AppInfoItem::OnVideoWritten(JobResult& result) {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!result.ok || !player) {
        engine::Debug::Log("File write error " + result.error);
        DropPending();
        nowState = State::None;
        return;
    }
    player->url = "file://" + pendingVideo_.string();
    player->Prepare();
}

void AppInfoItem::OnVideoPrepared() {
    engine::VideoPlayer* player = videoPlayer.get();
    // Also after the slot was hidden and shown again: the player starts over with a new picture.
    if (!config || !player || (nowState != State::Loading && nowState != State::Playing))
        return;
    // A pending path means the clip was just downloaded and has now proved that it decodes, so it
    // may replace the cached one. For a clip from the cache, or a slot shown again, the path is
    // empty and this step is skipped.
    if (!pendingVideo_.empty()) {
        const auto file = PromoCache::VideoFile(*config);
        std::error_code ec;
        if (file)
            std::filesystem::rename(pendingVideo_, *file, ec);
        if (!file || ec) {
            engine::Debug::Log("File write error " + (ec ? ec.message() : std::string("no cache name")));
        } else {
            SetVersion(config->Version);
            // The next start of the player (the slot shown again) reads the cached file.
            player->url = "file://" + file->string();
        }
        // Forgotten in both cases: after the rename the file belongs to the cache, and after a
        // failed one the player still points at it, so DropPending must not delete it.
        pendingVideo_.clear();
    }
    if (gAds)
        gAds->SetActive(true);
    nowState = State::Playing;
    // Lets the player start by itself when the slot is hidden and shown again.
    player->playOnAwake = true;
    player->Play();
    if (Icon)
        Icon->textureObject = player->texture();
    ShowContent();
}

// What happens depends on how far the clip got: one already playing hides the slot, a cached one
// is downloaded again, and a fresh download is given up.
void AppInfoItem::OnVideoError(const std::string& error) {
    if (!config || nowState == State::None)
        return;
    if (nowState == State::Playing) {
        // The clip stopped playing when the slot came back: the slot hides until its next redraw.
        engine::Debug::Log("cache load error.\n" + error);
        if (gAds)
            gAds->SetActive(false);
        nowState = State::None;
        return;
    }
    // Removes only the refused download. An older clip in the cache file is left untouched, since
    // the new one had not yet replaced it.
    DropPending();
    if (playingCached_) {
        // The cached clip no longer plays: fetch it again once.
        engine::Debug::Log("cache load error.\n" + error);
        // Cleared before the new download, so if that clip fails too the other branch runs and the
        // retries end there.
        playingCached_ = false;
        if (Download(&AppInfoItem::OnVideoDownloaded, PromoCache::kMaxVideoBytes))
            return;
    } else {
        engine::Debug::Log("File load error.\nthe creative of '" + config->PackageName +
                           "' is refused: " + error);
    }
    nowState = State::None;
}

// Can be called at any time: without a pending clip it does nothing, and a failed removal is
// ignored.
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
    // The values are joined on with '&', so the entry's Url must already contain its '?' part. For
    // a picture shown in the SceneChoose panel the link ends in
    // "&af_adset=SceneChoose&af_ad=Image".
    const std::string url =
        config->Url + "&c=" + engine::EncodeUrlComponent(services ? services->packageName : "") +
        "&af_adset=" + engine::EncodeUrlComponent(std::string(TypeMoreGamePanelName(typeMoreGamePanel))) +
        "&af_ad=" + engine::EncodeUrlComponent(std::string(CreativeTypeName(config->Type)));
    // This text is logged when there is no browser service to call.
    std::string error = "no browser";
    if (!services || !services->browser || !services->browser->Open(url, &error))
        engine::Debug::Log(error + kHint);
}
