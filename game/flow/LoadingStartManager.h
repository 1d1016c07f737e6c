#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

// The start-up overlay: a bar that fills over the first seconds, then the overlay fades out and
// hides. It is not tied to the level load; it only covers the first seconds. The manager itself
// stays active after that, because it is the one that hears the app come back from the
// background and asks for the app-open advert.
class LoadingStartManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadingStartManager>& f);
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> imgLoading;
    float timeLoading = 5;
    // The bar's fill (0..1) and the overlay's opacity, pushed to imgLoading and group.
    float fillAmount = 0;
    float alpha = 1;

    void Start() override;
    // The overlay is on screen and takes the touches.
    bool IsCovering() const;
    void OnApplicationPause(bool paused) override;

private:
    void SetFill(float v);
    void SetAlpha(float v);
    void HideOverlay();
};
