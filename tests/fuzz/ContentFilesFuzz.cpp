// Content files through the validator, the loader the game uses: each input is written as a
// scene and as a data asset into a scratch content folder that links every shipped file, so
// the prefabs, materials and records a document names resolve as they would in the game.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/GameComponents.h"
#include "app/GameRuntime.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentValidator.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

// Made once per process and removed at exit; each input only rewrites the two fuzzed files.
class ScratchContent {
public:
    ScratchContent() {
        root_ = fs::temp_directory_path() / ("plush-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const fs::path shipped = PLUSH_FUZZ_CONTENT_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path target = root_ / fs::relative(entry.path(), shipped);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        RegisterGameComponents(registry_);
    }
    ~ScratchContent() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void Validate(std::string_view text) {
        Write("scenes/FuzzInput.scene.json", text);
        Write("data/FuzzInput.asset.json", text);
        engine::AssetDatabase db(root_, registry_);
        RegisterAssetKinds(db);
        engine::ContentReport report;
        db.SetFaultSink([&report](const engine::ContentFault& f) { report.Add(f); });
        engine::ContentValidator::ValidateScene(db, "scenes/FuzzInput.scene.json", report);
        engine::ContentValidator::ValidateDataAsset(db, "data/FuzzInput", report);
    }

private:
    void Write(const char* file, std::string_view text) const {
        std::ofstream out(root_ / file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    fs::path root_;
    engine::ComponentRegistry registry_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchContent scratch;
    scratch.Validate(fuzz::Text(data, size));
    return 0;
}
