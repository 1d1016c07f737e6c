#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// One file of generated content: its content-relative path and its exact bytes.
struct GeneratedFile {
    std::string path;
    std::string bytes;
};

// Writes the game's data assets and the sprites they show, the level scenes with the meshes,
// textures and materials they are drawn with, the build list, and the characters' animation. The output
// depends on nothing but this code, so regenerating gives the same bytes.
class ContentGenerator {
public:
    // Folders whose every file is generated (a file there that the generator does not make is stale).
    static constexpr std::array<const char*, 6> kOwnedFolders = {"sprites",  "meshes", "materials",
                                                                 "textures", "anim",   "icons"};

    // Every generated file, in a fixed order.
    static std::vector<GeneratedFile> Generate();

    // Writes the files under `root`, creating folders; false with `error` on the first failure.
    static bool Write(const std::filesystem::path& root, const std::vector<GeneratedFile>& files,
                      std::string& error);

    // Content-relative paths whose bytes under `root` differ from `files` (or are missing), and
    // files of the owned folder that the generator does not make.
    static std::vector<std::string> Differences(const std::filesystem::path& root,
                                                const std::vector<GeneratedFile>& files);
};
