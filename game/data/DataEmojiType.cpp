/*
 * Binds the two emoji sprite lists to the content fields they are loaded from.
 */
#include "game/data/DataEmojiType.h"

#include "engine/content/Fields.h"

void DataEmojiType::Describe(engine::Fields<DataEmojiType>& f) {
    f.Field("HappyEmojiIcon", &DataEmojiType::HappyEmojiIcon);
    f.Field("SadEmojiIcon", &DataEmojiType::SadEmojiIcon);
}
