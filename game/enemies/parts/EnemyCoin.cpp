#include "game/enemies/parts/EnemyCoin.h"

#include "engine/content/Fields.h"

void EnemyCoin::Describe(engine::Fields<EnemyCoin>& f) {
    f.Field("coinTextUITemplate", &EnemyCoin::coinTextUITemplate);
    f.Field("CoinRb", &EnemyCoin::CoinRb);
}
