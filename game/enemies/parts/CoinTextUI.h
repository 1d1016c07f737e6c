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
};
