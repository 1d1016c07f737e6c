/*
 * Activates one random entry of blockList on enabling and deactivates the whole list on disabling,
 * on top of what ThrownObject does.
 */
#include "game/enemies/parts/LetterBlocks.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

void LetterBlocks::Describe(engine::Fields<LetterBlocks>& f) {
    f.Inherit<ThrownObject>();
    f.Field("blockList", &LetterBlocks::blockList);
}

void LetterBlocks::OnEnable() {
    // The base goes first and runs even with an empty list, since it takes the rigid body and arms
    // the contact reactions.
    ThrownObject::OnEnable();
    if (blockList.empty())
        return;
    const int pick = engine::Random::Range(0, static_cast<int>(blockList.size()));
    if (engine::GameObject* block = blockList[static_cast<std::size_t>(pick)].get())
        block->SetActive(true);
}

void LetterBlocks::OnDisable() {
    for (const auto& block : blockList)
        if (block)
            block->SetActive(false);
}
