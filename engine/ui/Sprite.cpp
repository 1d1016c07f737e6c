/*
 * Turns a sprite's JSON file into a Sprite asset, checking each value before it is stored.
 * RegisterKind ties Load to the file suffix in an asset database. Load returns null at the first
 * fault, and its own checks add a fatal entry to the request's report, so a caller gets either a
 * complete sprite or none.
 */
#include "engine/ui/Sprite.h"

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"

namespace engine {

void Sprite::RegisterKind(AssetDatabase& database) {
    database.RegisterKind<Sprite>(kSuffix, &Sprite::Load);
}

std::unique_ptr<Asset> Sprite::Load(const AssetLoadRequest& request) {
    nlohmann::json j;
    if (!ContentJson::Load(request.path, request.file, j, request.report))
        return nullptr;
    auto fail = [&](const std::string& message) -> std::unique_ptr<Asset> {
        request.report.Add(FaultLevel::Fatal, request.file, "", message);
        return nullptr;
    };
    if (!j.is_object())
        return fail(std::string("a sprite is an object, got ") + ContentJson::Describe(j));
    auto sprite = std::make_unique<Sprite>();
    auto texture = j.find("texture");
    // The order matters: get_ref throws on a value that is not a string, so the type is tested
    // first.
    if (texture == j.end() || !texture->is_string() || texture->get_ref<const std::string&>().empty())
        return fail("sprite needs a \"texture\" id");
    sprite->texture = texture->get<std::string>();
    auto rect = j.find("rect");
    if (rect == j.end() || !rect->is_array() || rect->size() != 4)
        return fail("sprite needs \"rect\": [x, y, width, height]");
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const auto& e = (*rect)[static_cast<std::size_t>(i)];
        if (!e.is_number() || !std::isfinite(e.get<double>()))
            return fail("sprite \"rect\" holds a non-number");
        v[i] = e.get<float>();
    }
    // Zero width or height is accepted; only negative sizes are refused.
    if (v[2] < 0.0f || v[3] < 0.0f)
        return fail("sprite \"rect\" has a negative size");
    sprite->rect = Rect(v[0], v[1], v[2], v[3]);
    // Optional: a missing key keeps the default of 100, but a present one with a bad value fails
    // the load instead of falling back.
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
        if (!ppu->is_number() || !std::isfinite(ppu->get<double>()) || ppu->get<double>() <= 0.0)
            return fail("sprite \"pixelsPerUnit\" must be a positive number");
        sprite->pixelsPerUnit = ppu->get<float>();
    }
    return sprite;
}

} // namespace engine
