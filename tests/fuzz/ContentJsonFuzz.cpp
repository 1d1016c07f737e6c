// Content text: the comment-aware JSON reader, then the animation clip reader on any object it
// yields (clips are the largest hand-edited documents the loader walks).
#include "engine/anim/AnimationClip.h"
#include "engine/content/ContentJson.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ContentReport report;
    nlohmann::json doc;
    if (!engine::ContentJson::Parse(fuzz::Text(data, size), "fuzz.json", doc, report))
        return 0;
    if (doc.is_object())
        engine::AnimationClip::FromJson(doc, "fuzz.anim.json", "fuzz", report);
    return 0;
}
