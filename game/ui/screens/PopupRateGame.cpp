#include "game/ui/screens/PopupRateGame.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/ui/WaitingCanvas.h"

using namespace VantorTeam::Sdk::Services::Review;

namespace {
void Click() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}
void SetShown(engine::Button* button, bool show) {
    if (button)
        button->gameObject().SetActive(show);
}
} // namespace

void PopupRateGame::Describe(engine::Fields<PopupRateGame>& f) {
    f.Field("btnConfirm", &PopupRateGame::btnConfirm);
    f.Field("btnNoThanks", &PopupRateGame::btnNoThanks);
    f.Field("listBtnStar", &PopupRateGame::listBtnStar);
    f.Field("listImgStar", &PopupRateGame::listImgStar);
    f.Field("listSprStar", &PopupRateGame::listSprStar);
}

void PopupRateGame::Awake() {
    if (!SingletonAwake())
        return;
    // Known from the start: a hidden popup is not found by a search.
    SetInstance(this);
    if (!isShow)
        Hide();
    engine::Ref<PopupRateGame> self(this);
    if (btnConfirm)
        btnConfirm->onClick.AddListener([self] {
            if (self)
                self->Confirm();
        });
    if (btnNoThanks)
        btnNoThanks->onClick.AddListener([self] {
            if (self)
                self->Hide();
        });
}

void PopupRateGame::OnEnable() {
    if (starsBound_)
        return;
    starsBound_ = true;
    engine::Ref<PopupRateGame> self(this);
    for (std::size_t i = 0; i < listBtnStar.size(); ++i) {
        if (engine::Button* button = listBtnStar[i].get())
            button->onClick.AddListener([self, i] {
                if (self)
                    self->OnClickStar(static_cast<int>(i) + 1);
            });
        SetStarSprite(i, false);
    }
    star = 0;
}

void PopupRateGame::Show() {
    isShow = true;
    // Over whichever screen opened last (the win screen): it is not one of the screens that
    // bring themselves to the front.
    transform().SetAsLastSibling();
    SetVisible(true);
    SetShown(btnConfirm.get(), false);
    SetShown(btnNoThanks.get(), true);
}

void PopupRateGame::OnClickStar(int index) {
    // Stars are counted from 1; anything outside the row chooses nothing.
    if (index < 1 || index > static_cast<int>(listImgStar.size()))
        return;
    star = index;
    for (std::size_t i = 0; i < listImgStar.size(); ++i)
        SetStarSprite(i, static_cast<int>(i) < index);
    Click();
    SetShown(btnConfirm.get(), true);
    SetShown(btnNoThanks.get(), false);
}

void PopupRateGame::Confirm() {
    if (star != 5) {
        Hide();
        return;
    }
    if (reviewRoutine_)
        return; // one review flow at a time
    reviewRoutine_ = StartRoutine(ReviewRoutine());
    if (!IsDestroyed())
        Click();
}

void PopupRateGame::Hide() {
    SetVisible(false);
    Click();
}

bool PopupRateGame::IsVisible() const {
    return gameObject().activeSelf();
}

void PopupRateGame::SetVisible(bool visible) {
    if (!IsDestroyed())
        gameObject().SetActive(visible);
}

void PopupRateGame::SetStarSprite(std::size_t i, bool filled) {
    engine::Image* image = i < listImgStar.size() ? listImgStar[i].get() : nullptr;
    const std::size_t look = filled ? 1 : 0;
    if (image && look < listSprStar.size())
        image->sprite = listSprStar[look];
}

namespace {
// A step that could not start: done at once with its error.
std::shared_ptr<ReviewOperation> Failed(ReviewErrorCode error) {
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    op->error = error;
    return op;
}
std::shared_ptr<ReviewOperation> Request(std::shared_ptr<ReviewInfo>& info) {
    if (ReviewService* service = ReviewService::Current())
        return service->RequestReviewFlow(info);
    return Failed(ReviewErrorCode::ErrorRequestFlow);
}
std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info) {
    if (ReviewService* service = ReviewService::Current())
        return service->LaunchReviewFlow(info);
    return Failed(ReviewErrorCode::ErrorLaunchFlow);
}
void HideWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance())
        waiting->Hide();
}
} // namespace

// Plain statements and plain captures only in here: GCC 12 mishandles temporaries that own
// memory inside co_await expressions.
engine::Routine PopupRateGame::ReviewRoutine() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance())
        waiting->Show("", nullptr, kWaitingSeconds);
    std::shared_ptr<ReviewInfo> info;
    std::shared_ptr<ReviewOperation> request = Request(info);
    const ReviewOperation* requesting = request.get(); // kept alive by `request`
    co_await engine::Until{[requesting] { return requesting->isDone; }};
    if (request->error != ReviewErrorCode::NoError || !info) {
        engine::Debug::Log(ReviewErrorName(request->error));
        HideWaiting();
        reviewRoutine_ = {};
        SetVisible(false); // last: it ends this routine
        co_return;
    }
    _playReviewInfo = info;
    std::shared_ptr<ReviewOperation> launch = Launch(*_playReviewInfo);
    const ReviewOperation* launching = launch.get();
    co_await engine::Until{[launching] { return launching->isDone; }};
    _playReviewInfo.reset();
    if (launch->error != ReviewErrorCode::NoError)
        engine::Debug::Log(ReviewErrorName(launch->error));
    HideWaiting();
    reviewRoutine_ = {};
    SetVisible(false); // last: it ends this routine
}

void PopupRateGame::OnDisable() {
    // Hidden from elsewhere (the back key): the routine died with the object.
    reviewRoutine_ = {};
    _playReviewInfo.reset();
}
