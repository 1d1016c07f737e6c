#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// A UI text. Drawing, fonts and layout join it with the renderer; the string is what the game
// writes and what tests read.
class Text : public Behaviour {
public:
    static void Describe(engine::Fields<Text>& f);
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 40;
};

} // namespace engine
