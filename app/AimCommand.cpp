/*
 * Resolves a text target to a world position, turns the player's camera toward it and tells how
 * far off the view ended up; a second entry point adds combat fields to a state report.
 * ResolveTarget gives either a point or an error text. AimCommand turns the point into pitch and
 * yaw, hands them to the player controller and then reads the camera back. Enemy and hostage
 * numbers are places in the level manager's lists, so they hold only as long as those lists keep
 * their order.
 */
#include "app/AimCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/ViewAngles.h"
#include "engine/content/EnumTable.h"
#include "engine/content/ScenePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/DataEnumNames.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

using nlohmann::json;

namespace {

// Decides which object FindPart prefers among those sharing a name, and which colliders
// MonsterCenter's fallback loop accepts.
constexpr int kBodyPartLayer = 14;

json Fail(std::string error) {
    return {{"ok", false}, {"error", std::move(error)}};
}

json ToJson(const engine::Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

// "enemy:3" -> 3; nullopt for anything but a whole non-negative number.
std::optional<std::size_t> IndexAfter(const std::string& target, std::string_view prefix) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (target.rfind(prefix, 0) != 0)
        return std::nullopt;
    const char* first = target.data() + prefix.size();
    const char* last = target.data() + target.size();
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(first, last, index);
    // from_chars stops at the first character it can't use, so `end != last` refuses "enemy:3x".
    // An empty number, a minus sign and a value too large for size_t come back as an error code.
    // ResolveTarget then reports the whole text as an unknown target.
    if (ec != std::errc{} || end != last || first == last)
        return std::nullopt;
    return index;
}

engine::Vector3 CenterOf(engine::GameObject& go) {
    // A disabled collider is passed over, and the object's own position is used instead.
    if (engine::Collider* col = go.GetComponent<engine::Collider>(); col && col->enabled())
        return col->bounds().center;
    return go.transform().position();
}

// The named part under `root`, preferring a body-part volume; null when there is none.
engine::GameObject* FindPart(engine::GameObject& root, const std::string& name) {
    // Remembers the first object with the right name while the search goes on for a body-part
    // volume. If a plain "Head" comes first and a "Head" on the body-part layer with a collider
    // comes later, the later one is returned.
    engine::GameObject* any = nullptr;
    for (engine::Transform* t : root.GetComponentsInChildren<engine::Transform>(true)) {
        engine::GameObject& go = t->gameObject();
        if (go.name != name)
            continue;
        if (go.layer() == kBodyPartLayer && go.GetComponent<engine::Collider>())
            return &go;
        if (!any)
            any = &go;
    }
    return any;
}

// Where a monster is aimed at without a part: its spine volume, else any body-part volume.
engine::Vector3 MonsterCenter(engine::GameObject& root) {
    // FindPart may return a "Spine" that has no collider; CenterOf then gives its position.
    if (engine::GameObject* spine = FindPart(root, "Spine"))
        return CenterOf(*spine);
    for (engine::Collider* col : root.GetComponentsInChildren<engine::Collider>())
        if (col->gameObject().layer() == kBodyPartLayer)
            return col->bounds().center;
    return root.transform().position();
}

// The i-th breakable building of the level scene, in hierarchy order.
engine::GameObject* BuildingAt(LevelManager& lm, std::size_t index) {
    engine::Scene* scene = lm.gameObject().scene();
    if (!scene)
        return nullptr;
    // Counts only the components that have a parent, because the parent is the object returned. If
    // the first component has none, the second is building 0 and the third building 1. Two
    // components under one parent take two numbers.
    std::size_t seen = 0;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (BrokenBuilding* b : root->GetComponentsInChildren<BrokenBuilding>(true)) {
            engine::Transform* parent = b->transform().parent();
            if (parent && seen++ == index)
                return &parent->gameObject();
        }
    return nullptr;
}

engine::Vector3 BuildingCenter(engine::GameObject& building) {
    engine::Transform& t = building.transform();
    // Takes the first active child that yields a collider, so switched-off children do not draw
    // the aim. With no such child the building's own position is used.
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf())
            continue;
        if (engine::Collider* col = child.GetComponentInChildren<engine::Collider>())
            return col->bounds().center;
    }
    return t.position();
}

// An empty `error` is what marks `point` as valid. The point can't show it itself, since the
// origin is a legal target.
struct AimPoint {
    engine::Vector3 point;
    std::string error;
};

AimPoint ResolveTarget(const json& c, LevelManager* lm) {
    auto it = c.find("target");
    if (it == c.end() || !it->is_string())
        return {{}, "aim needs \"target\": enemy:I, hostage:I, building:I or point:[x,y,z]"};
    const std::string target = it->get<std::string>();
    std::string part;
    if (auto p = c.find("part"); p != c.end()) {
        if (!p->is_string())
            return {{}, "\"part\" must be a string"};
        part = p->get<std::string>();
    }
    // Handled before the level check, so a fixed point works with no level loaded. "part" must
    // still be a string if present, but has no effect here.
    if (target.rfind("point:", 0) == 0) {
        // Skips the six characters of "point:", so "point:[1,2.5,-3]" parses as the array
        // [1,2.5,-3]. With exceptions turned off, bad text gives a discarded value that is not an
        // array, and the test below reports it.
        json xyz = json::parse(target.substr(6), nullptr, false);
        if (!xyz.is_array() || xyz.size() != 3 || !xyz[0].is_number() || !xyz[1].is_number() ||
            !xyz[2].is_number())
            return {{}, "point needs three numbers: point:[x,y,z]"};
        engine::Vector3 v{xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
        // Tested after the conversion because a number such as 1e300 is finite as a double but
        // does not fit a float.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return {{}, "point must be finite"};
        return {v, {}};
    }
    if (!lm)
        return {{}, "no level is loaded"};
    engine::GameObject* root = nullptr;
    engine::Vector3 fallback;
    if (auto i = IndexAfter(target, "enemy:")) {
        // The range is checked before the entry is read. An entry can also be empty, and is then
        // refused without shifting the numbers of the others.
        if (*i >= lm->EnenmyInLevelList.size() || !lm->EnenmyInLevelList[*i])
            return {{}, "no enemy " + std::to_string(*i) + " in this level"};
        root = &lm->EnenmyInLevelList[*i]->gameObject();
        fallback = MonsterCenter(*root);
    } else if (auto h = IndexAfter(target, "hostage:")) {
        if (*h >= lm->HostageInLevelList.size() || !lm->HostageInLevelList[*h])
            return {{}, "no hostage " + std::to_string(*h) + " in this level"};
        BaseHostage& hostage = *lm->HostageInLevelList[*h];
        root = &hostage.gameObject();
        // The collider may be unset, in which case the hostage's position is used.
        fallback = hostage.hostageCol ? hostage.hostageCol->bounds().center : root->transform().position();
    } else if (auto b = IndexAfter(target, "building:")) {
        root = BuildingAt(*lm, *b);
        if (!root)
            return {{}, "no building " + std::to_string(*b) + " in this level"};
        fallback = BuildingCenter(*root);
    } else {
        return {{}, "unknown target \"" + target + "\": use enemy:I, hostage:I, building:I or point:[x,y,z]"};
    }
    if (part.empty())
        return {fallback, {}};
    // The search starts at the chosen target's root, so the same part name on another enemy can't
    // match.
    engine::GameObject* found = FindPart(*root, part);
    if (!found)
        return {{}, "no part \"" + part + "\" on " + engine::ScenePathOf(*root)};
    return {CenterOf(*found), {}};
}

// The order of the tests decides the answer: a player who can shoot is "up" even while other flags
// are set, and an overlay that shows before shooting is allowed means "raising".
const char* ScopeState(const PlayerController& pc) {
    if (pc.CanShoot)
        return "up";
    if (pc.scopeOverlay && pc.scopeOverlay->gameObject().activeInHierarchy())
        return "raising";
    if (pc.IsShooting || !pc.IsInteractive)
        return "busy";
    return "ready";
}

} // namespace

json AimCommand(const json& c) {
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = gm ? gm->PlayerController() : nullptr;
    engine::Camera* camera = pc ? pc->m_camera.get() : nullptr;
    // Each pointer above is null when the one before it is, so a camera here proves that `gm` and
    // `pc` exist. The code below uses them unchecked.
    if (!camera)
        return Fail("no player camera to aim");
    AimPoint aim = ResolveTarget(c, gm->CurrentLevelManager());
    if (!aim.error.empty())
        return Fail(aim.error);
    const engine::Vector3 from = camera->transform().position();
    const engine::Vector3 d = aim.point - from;
    // A target this close gives no usable direction, and normalizing a zero-length vector would
    // have no meaningful result.
    if (d.magnitude() < 1e-4f)
        return Fail("the target is at the camera");
    const engine::Vector3 dir = d.normalized();
    const ViewAngles angles = ViewAnglesAlong(dir);
    const engine::Vector3 reached = pc->AimTo(angles.pitch, angles.yaw);
    // Must be read after AimTo so that it is the view as turned. `dir` is still measured from the
    // camera position before the turn.
    const engine::Vector3 forward = camera->transform().forward();
    // How far the view is left off the target (0 when the limits allowed the whole turn).
    const float offBy = engine::Vector3::Angle(forward, dir);
    return {{"ok", true}, {"rotation", ToJson(reached)}, {"point", ToJson(aim.point)}, {"offBy", offBy}};
}

// Each source may be missing, and its field then gets a stand-by value ("none", "Normal", 0 or an
// empty list), so the keys are present either way.
void AddCombatState(json& s) {
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = gm ? gm->PlayerController() : nullptr;
    PlayerDataManager* data = gm ? gm->PlayerDataManager() : nullptr;
    s["scope"] = pc ? ScopeState(*pc) : "none";
    std::string gun = "Normal";
    if (data) {
        const auto value = static_cast<std::int64_t>(data->GetCurrentGun());
        // A gun value without an entry in the name table also leaves "Normal" in place.
        if (const std::string* name = engine::EnumTableOf<GunTypeName>().NameOf(value))
            gun = *name;
    }
    s["gun"] = gun;
    s["shotsLeft"] = data ? data->GetDestroyBulletAmount() : 0;
    // Each listed monster's health in list order (null for one that is gone), the order "aim"
    // counts them in.
    json health = json::array();
    if (LevelManager* lm = gm ? gm->CurrentLevelManager() : nullptr)
        for (const auto& e : lm->EnenmyInLevelList)
            health.push_back(e ? json(e->HeathPoint) : json(nullptr));
    s["enemyHealth"] = health;
}
