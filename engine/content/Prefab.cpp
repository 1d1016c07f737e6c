/*
 * Loads a prefab file as a parsed JSON tree and answers questions about its root node without
 * building objects. Load returns null with a fault in the report when the document is not an
 * object. The root's name and rotation are read from the kept JSON on each call, with a fallback
 * when the entry is absent or unusable.
 */
#include "engine/content/Prefab.h"

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/FieldContext.h"

namespace engine {

std::string Prefab::rootName() const {
    auto it = root_.find("name");
    if (it != root_.end() && it->is_string())
        return it->get<std::string>();
    // An id such as "enemies/Slime" gives "Slime"; one without a slash is used whole.
    const std::string& id = assetId();
    const auto slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

std::unique_ptr<Asset> Prefab::Load(const AssetLoadRequest& request) {
    nlohmann::json doc;
    if (!ContentJson::Load(request.path, request.file, doc, request.report))
        return nullptr;
    if (!doc.is_object()) {
        request.report.Add(FaultLevel::Fatal, request.file, "",
                           std::string("a prefab holds one object node, not ") + ContentJson::Describe(doc));
        return nullptr;
    }
    auto prefab = std::make_unique<Prefab>();
    prefab->root_ = std::move(doc);
    prefab->database_ = &request.database;
    return prefab;
}

Quaternion Prefab::rootRotation() const {
    Quaternion rotation = Quaternion::identity();
    if (!root_.is_object())
        return rotation;
    const auto it = root_.find("rotation");
    if (it == root_.end())
        return rotation;
    // The context is local, so the error of an unreadable rotation is dropped and identity
    // returned.
    ReadContext ctx;
    Quaternion read = rotation;
    return FieldCodec<Quaternion>::Read(*it, read, ctx) ? read : rotation;
}

} // namespace engine
