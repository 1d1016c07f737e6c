#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where this run reads its content from. In order: the folder the command line names, the
// folder PLUSH_CONTENT_DIR names, the content installed beside the binary
// (<prefix>/bin/plushsniper reads <prefix>/share/plushsniper/content), and last the source
// tree of a developer build. The first that exists wins; an explicit choice that does not
// exist is an error rather than a silent fallback.
struct ContentSearch {
    std::optional<std::filesystem::path> commandLine;
    std::string environment;          // PLUSH_CONTENT_DIR, empty when unset
    std::filesystem::path binary;     // this program's own path, empty when unknown
    std::filesystem::path sourceTree; // compiled in by developer builds
};

struct ContentLookup {
    std::filesystem::path folder;             // empty when nothing was found
    std::vector<std::filesystem::path> tried; // every place looked at, in order
    std::string error;
};

// The installed content's place relative to the binary's folder.
std::filesystem::path InstalledContentBeside(const std::filesystem::path& binary);

ContentLookup FindContentDir(const ContentSearch& search);
