#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/data/Singleton.h"
#include "services/extras/ReviewService.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// The star rating popup after some wins: five stars start the review flow (on a desktop the
// store page in the browser), fewer simply close it. It stays in the scene and is only shown
// and hidden.
class PopupRateGame : public Singleton<PopupRateGame> {
public:
    static void Describe(engine::Fields<PopupRateGame>& f);

    bool isShow = false;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Button> btnNoThanks;
    std::vector<engine::Ref<engine::Button>> listBtnStar;
    std::vector<engine::Ref<engine::Image>> listImgStar;
    // 0 the empty star, 1 the filled one.
    std::vector<engine::AssetRef<engine::Sprite>> listSprStar;
    int32_t star = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void OnClickStar(int index);
    void Confirm();
    void Hide();

    bool IsVisible() const;
    // True while the review flow runs (between the five-star confirm and its end).
    bool IsReviewing() const { return static_cast<bool>(reviewRoutine_); }

    static constexpr float kWaitingSeconds = 15.0f;

private:
    engine::Routine ReviewRoutine();
    void SetVisible(bool visible);
    void SetStarSprite(std::size_t i, bool filled);

    bool starsBound_ = false;
    std::shared_ptr<VantorTeam::Sdk::Services::Review::ReviewInfo> _playReviewInfo;
    engine::RoutineHandle reviewRoutine_;
};
