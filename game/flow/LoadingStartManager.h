#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

// The start-up overlay: a bar that fills over the first seconds, then the overlay fades out and
// hides. It is not tied to the level load; it only covers the first seconds.
class LoadingStartManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadingStartManager>& f);
    float timeLoading = 5;
    // The bar's fill (0..1) and the overlay's opacity; the UI binds them to its image and group.
    float fillAmount = 0;
    float alpha = 1;

    void Start() override;
    void OnApplicationPause(bool paused) override;
};
