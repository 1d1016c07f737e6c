#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Prefab;
class ReflectedType;
class Scene;
class Transform;
struct FieldInfo;

// Builds object trees from prefab and scene JSON. Everything is made dormant (the top objects
// through GameObject::CreateDormant, the rest as their children), so no Awake runs while the
// tree is incomplete; reference fields wait for WireReferences, which runs once the whole tree
// exists. Activation is the caller's business.
//
// Faults land in the report. Fatal ones (a node that is not an object, an unknown component
// type, a nested prefab that cannot load or nests itself, a tree deeper than kMaxDepth) mean
// the tree is not what the file says: callers throw it away.
class ObjectTreeBuilder {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxPrefabNesting = 16;
    static constexpr int kMaxObjects = 200000;

    ObjectTreeBuilder(AssetDatabase& db, ContentReport& report) : db_(db), report_(report) {}

    // The prefab's tree under `parent`, or as a root of `scene` (null: the active scene).
    // `rootActive` receives the activeSelf the root is authored with.
    GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene, bool& rootActive);
    // Every root of a scene document into `scene`, each with SetActiveAfterLoad. The document
    // must live until WireReferences has run.
    bool BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene);
    // Resolves the reference fields gathered so far.
    void WireReferences();

    bool failed() const { return fatal_; }

private:
    struct Frame {
        std::string file;
        std::string context;        // appended to messages from nested prefab files
        GameObject* root = nullptr; // prefab files: paths start below this object
        Scene* scene = nullptr;     // scene files: paths start with a root's name
    };
    struct PendingField {
        Component* component;
        const ReflectedType* type;
        const FieldInfo* field;
        const nlohmann::json* value;
        const Frame* frame;
        std::string objectPath;
        std::string owner;
    };

    GameObject* BuildNode(const nlohmann::json& node, Frame& frame, Transform* parent, Scene* scene,
                          const std::string& parentPath, int depth, bool* topActive,
                          const std::string& defaultName);
    GameObject* BuildInstance(const nlohmann::json& node, Frame& frame, Transform* parent, Scene* scene,
                              const std::string& parentPath, int depth, bool* topActive);
    void ApplyProperties(const nlohmann::json& node, GameObject& go, const Frame& frame,
                         const std::string& path, bool* topActive, bool applyName);
    void AddComponents(const nlohmann::json& node, GameObject& go, const Frame& frame,
                       const std::string& path, bool mergeExisting);
    void BuildChildren(const nlohmann::json& node, GameObject& go, Frame& frame, const std::string& path,
                       int depth);
    void ApplyOverrides(const nlohmann::json& node, GameObject& instance, const Prefab& prefab, Frame& frame,
                        const std::string& path, int depth, bool* topActive);
    void CheckKeys(const nlohmann::json& node, const Frame& frame, const std::string& path, bool instance,
                   bool overrideEntry);
    static GameObject* Resolve(const Frame& frame, std::string_view path, std::string& error);

    void Fault(FaultLevel level, const Frame& frame, const std::string& path, std::string message);
    void Merge(ContentReport& faults, const Frame& frame);

    AssetDatabase& db_;
    ContentReport& report_;
    std::deque<Frame> frames_;
    std::vector<const Prefab*> nesting_;
    std::vector<PendingField> pending_;
    std::map<std::pair<const Component*, const FieldInfo*>, std::size_t> pendingIndex_;
    int objects_ = 0;
    bool fatal_ = false;
};

} // namespace engine
