#include "game/enemies/hostages/Emoji.h"

#include "engine/content/Fields.h"

void Emoji::Describe(engine::Fields<Emoji>&) {}
