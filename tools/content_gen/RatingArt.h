#pragma once

#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The rating popup's two star looks (sprites/ui/StarFilled, sprites/ui/StarEmpty).
struct RatingArt {
    static void Write(std::vector<GeneratedFile>& files);
};
