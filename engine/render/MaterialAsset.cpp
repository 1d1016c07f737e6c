/*
 * Turns a material's JSON into a Material wrapped in an asset, and hands out a function that finds
 * materials by id. Load treats faults in two ways: without an object and a shader name there is no
 * asset, while a bad queue or property is reported and passed over so the rest still loads.
 * Textures come from the same database that is loading the material, so one load can set off
 * others. The resolver asks the database on each call and itself remembers only the ids it has
 * warned about.
 */
#include "engine/render/MaterialAsset.h"

#include <cmath>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/TextureAsset.h"

namespace engine {

namespace {

// The finite check runs on the converted floats, because a number such as 1e39 fits a double but
// not a float. By then `out` is already written, so callers may use it only when this returns
// true.
bool ReadPair(const nlohmann::json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

} // namespace

void MaterialAsset::RegisterKind(AssetDatabase& database) {
    database.RegisterKind<MaterialAsset>(kSuffix, &MaterialAsset::Load);
}

std::unique_ptr<Asset> MaterialAsset::Load(const AssetLoadRequest& request) {
    nlohmann::json j;
    if (!ContentJson::Load(request.path, request.file, j, request.report))
        return nullptr;
    auto fault = [&](FaultLevel level, const std::string& message) {
        request.report.Add(level, request.file, "", message);
    };
    if (!j.is_object()) {
        fault(FaultLevel::Fatal, std::string("a material is an object, got ") + ContentJson::Describe(j));
        return nullptr;
    }
    auto shader = j.find("shader");
    if (shader == j.end() || !shader->is_string() || shader->get_ref<const std::string&>().empty()) {
        fault(FaultLevel::Fatal, "a material needs a \"shader\" name");
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader->get<std::string>());
    material->name = request.id;
    if (!material->shaderKnown())
        fault(FaultLevel::Warning,
              "unknown shader '" + material->shaderName() + "': drawn with the standard shader");
    // The range is tested as long long before narrowing to int; otherwise 4294969296 could wrap to
    // 2000 and pass. A rejected value leaves the material's default queue in place.
    if (auto q = j.find("renderQueue"); q != j.end()) {
        if (q->is_number_integer() && q->get<long long>() >= 0 && q->get<long long>() <= 5000)
            material->renderQueue = q->get<int>();
        else
            fault(FaultLevel::Error, "\"renderQueue\" must be an integer from 0 to 5000; kept " +
                                         std::to_string(material->renderQueue));
    }
    auto props = j.find("properties");
    // Moving `props` to the end skips the loop below, so the material still loads with its shader
    // and queue.
    if (props != j.end() && !props->is_object()) {
        fault(FaultLevel::Error, "\"properties\" must be an object; the material has none");
        props = j.end();
    }
    if (props != j.end()) {
        for (auto it = props->begin(); it != props->end(); ++it) {
            const std::string& name = it.key();
            const nlohmann::json& v = *it;
            auto bad = [&](const std::string& why) {
                fault(FaultLevel::Error, "property " + name + ": " + why);
            };
            if (v.is_number()) {
                if (!std::isfinite(v.get<double>()))
                    bad("not a finite number");
                else
                    material->SetFloat(name, v.get<float>());
                continue;
            }
            // A leading "#" is what tells a colour string from a texture id: "#FFCC00" falls
            // through to the colour reader, "textures/Coin" is loaded as a texture. An object
            // counts as a texture only when it has a "texture" member.
            const bool texture = (v.is_string() && !v.get_ref<const std::string&>().starts_with("#")) ||
                                 (v.is_object() && v.contains("texture"));
            if (texture) {
                // Indexing `v` is valid here because a non-string only gets this far if it
                // contains "texture". A value there that is not a string becomes an empty id,
                // which is reported just below.
                const std::string id = v.is_string()              ? v.get<std::string>()
                                       : v["texture"].is_string() ? v["texture"].get<std::string>()
                                                                  : std::string();
                std::string error;
                if (id.empty())
                    bad("\"texture\" must be a texture id");
                else if (auto* t = request.database.Load<TextureAsset>(id, &error))
                    material->SetTexture(name, t->texture);
                else
                    bad("texture '" + id + "' is not loaded, drawn white: " + error);
                // Offset and scale are read even when the texture did not load, so each mistake in
                // the property is reported in one pass.
                if (v.is_object()) {
                    Vector2 p;
                    if (auto o = v.find("offset"); o != v.end()) {
                        if (ReadPair(*o, p))
                            material->SetTextureOffset(name, p);
                        else
                            bad("\"offset\" must be [x, y]");
                    }
                    if (auto s = v.find("scale"); s != v.end()) {
                        if (ReadPair(*s, p))
                            material->SetTextureScale(name, p);
                        else
                            bad("\"scale\" must be [x, y]");
                    }
                }
                continue;
            }
            ReadContext ctx;
            Color c = Color::white();
            if (detail::ReadColor(v, c, ctx))
                material->SetColor(name, c);
            else
                bad("not a number, colour or texture: " + ctx.error);
        }
    }
    auto asset = std::make_unique<MaterialAsset>();
    asset->material = std::move(material);
    return asset;
}

// std::function copies its callable, so the set sits behind a shared_ptr: copies of the resolver
// share one record of warned ids. With no database the result is null, silently and without using
// up the id's one warning.
std::function<std::shared_ptr<Material>(const std::string&)> MaterialAsset::ResourcesResolver() {
    auto told = std::make_shared<std::set<std::string>>();
    return [told](const std::string& id) -> std::shared_ptr<Material> {
        AssetDatabase* db = Resources::database();
        if (!db)
            return nullptr;
        std::string error;
        if (auto* m = db->Load<MaterialAsset>(id, &error))
            return m->material;
        // The database remembers the failure; say it once, not every frame.
        if (told->insert(id).second)
            Debug::LogWarning("material '" + id + "' is not drawn: " + error);
        return nullptr;
    };
}

} // namespace engine
