#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

// The coin amount that floats up from a landed coin and fades out.
class CoinTextUI : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CoinTextUI>& f);

    engine::Ref<engine::TextMesh> coinTxt;

    static constexpr float kSeconds = 2.0f;
    // The rise ends at a whole local height from kLowest to kHighest.
    static constexpr int kLowest = 5;
    static constexpr int kHighest = 14;

    // Rises and fades together; back to the pool once faded.
    void AnimatingForText();
    // Ready for the next spawn: opaque, at local height 0, no tween left running.
    void OnDisable() override;
};
