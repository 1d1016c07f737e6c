#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/ContentGenerator.h"

// The game's own icon for the desktop and the window: a plush monster in the scope's reticle.
// Painted at each size rather than scaled down, so the small ones stay sharp.
class AppIcon {
public:
    static constexpr std::array<int, 6> kSizes = {16, 32, 48, 64, 128, 256};

    static Canvas Draw(int size);
    // icons/plushsniper-<size>.png for every size.
    static void Write(std::vector<GeneratedFile>& files);
};
