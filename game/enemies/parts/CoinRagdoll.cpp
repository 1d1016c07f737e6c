#include "game/enemies/parts/CoinRagdoll.h"

#include "engine/content/Fields.h"

void CoinRagdoll::Describe(engine::Fields<CoinRagdoll>& f) {
    f.Field("coinTemplate", &CoinRagdoll::coinTemplate);
}
