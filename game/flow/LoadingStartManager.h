#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The start-up overlay: a bar that fills over the first seconds, then fades out.
class LoadingStartManager : public engine::Behaviour {
public:
    float timeLoading = 5;
    // The bar's fill (0..1) and the overlay's opacity; the UI binds them to its image and group.
    float fillAmount = 0;
    float alpha = 1;

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Run();
};
