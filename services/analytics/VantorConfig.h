#pragma once

// The build's fixed values.
struct VantorConfig {
    // Reported as the "app_version" user property; raised with every store release.
    static constexpr int versionCode = 200019;
};
