#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/window/PngFile.h"
#include "tests/app/GameProcess.h"

// A screenshot of a window run, read back for pixel checks.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Share of pixels inside a rectangle given in fractions of the frame that are close to `rgb`.
    double Share(double x0, double y0, double x1, double y1, int r, int g, int b) const {
        int hits = 0;
        int total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                ++total;
                if (std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24)
                    ++hits;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
    // Mean difference of the colour channels against another frame of the same size (0..255).
    double MeanDifference(const Frame& other) const {
        if (other.rgba.size() != rgba.size() || rgba.empty())
            return 255.0;
        double sum = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                sum += std::abs(rgba[i + c] - other.rgba[i + c]);
        return sum / (static_cast<double>(rgba.size()) / 4 * 3);
    }
};

inline Frame Shot(GameProcess& game, const char* name) {
    nlohmann::json answer = nlohmann::json::parse(
        game.Ask(std::string(R"({"cmd":"screenshot","file":")") + name + "\"}"), nullptr, false);
    Frame f;
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    std::string error;
    EXPECT_TRUE(engine::PngFile::Read(answer.value("path", ""), f.width, f.height, f.rgba, &error)) << error;
    return f;
}
