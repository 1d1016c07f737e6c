// content_gen: writes the generated content into a content folder.
//   content_gen <content dir>          write (regenerate)
//   content_gen --check <content dir>  list files that differ from what would be written
#include <cstdio>
#include <string>

#include "tools/content_gen/ContentGenerator.h"
#include "tools/content_gen/LevelNavMeshes.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: content_gen [--check] <content dir>\n");
        return 2;
    }
    const std::filesystem::path root = argv[argc - 1];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "content_gen: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    const auto files = ContentGenerator::Generate();
    std::string error;
    if (check) {
        auto differ = ContentGenerator::Differences(root, files);
        // The meshes are baked from the scenes in the folder; scenes that differ are listed already.
        std::vector<GeneratedFile> meshes;
        if (!BakeLevelNavMeshes(root, meshes, error)) {
            std::fprintf(stderr, "content_gen: %s\n", error.c_str());
            return 1;
        }
        for (const auto& path : ContentGenerator::Differences(root, meshes))
            differ.push_back(path);
        for (const auto& path : differ)
            std::printf("differs: %s\n", path.c_str());
        return differ.empty() ? 0 : 1;
    }
    // The meshes last: they are baked from the scenes and templates just written.
    std::vector<GeneratedFile> meshes;
    if (!ContentGenerator::Write(root, files, error) || !BakeLevelNavMeshes(root, meshes, error) ||
        !ContentGenerator::Write(root, meshes, error)) {
        std::fprintf(stderr, "content_gen: %s\n", error.c_str());
        return 1;
    }
    std::printf("content_gen: wrote %zu files and %zu navigation meshes into %s\n", files.size(),
                meshes.size(), root.string().c_str());
    return 0;
}
