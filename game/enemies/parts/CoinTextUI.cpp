#include "game/enemies/parts/CoinTextUI.h"

#include "engine/content/Fields.h"

void CoinTextUI::Describe(engine::Fields<CoinTextUI>& f) {
    f.Field("coinTxt", &CoinTextUI::coinTxt);
}
