#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace VantorTeam::Sdk::Services::Ads::Local {

// What a full-screen house advert promotes: one of the game's own features.
struct HouseAdvert {
    const char* headline;
    const char* body;
    float r, g, b; // the panel's colour
};

// The full-screen advert drawn over everything: a dark backdrop that swallows the pointer, a
// house advert panel, a label saying what kind of advert it is, a countdown, and a close
// button that shows once the countdown has run out.
class AdOverlayView {
public:
    static constexpr int kSortingOrder = 32000;

    AdOverlayView(const std::string& label, const HouseAdvert& advert, std::function<void()> onClose);
    ~AdOverlayView();
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    // Whole seconds left (rounded up); 0 shows the close button instead of the countdown.
    void SetSecondsLeft(double seconds);
    bool closeButtonShown() const;
    // Scene path of the close button, for automation clicks.
    std::string closeButtonPath() const;

private:
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> close_;
};

// The banner strip and the medium rectangle, both at the bottom centre of the screen.
class AdStripView {
public:
    enum class Kind { Banner, MRec };
    explicit AdStripView(Kind kind);
    ~AdStripView();
    AdStripView(const AdStripView&) = delete;
    AdStripView& operator=(const AdStripView&) = delete;
    void SetVisible(bool visible);
    bool visible() const;

private:
    engine::Ref<engine::GameObject> root_;
};

} // namespace VantorTeam::Sdk::Services::Ads::Local
