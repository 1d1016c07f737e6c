/*
 * Checks a whole content folder and writes what breaks the rules into a content report.
 * CheckFolder sorts the files by suffix, loads the data assets and groups them by type, and runs
 * one check per type before the checks that compare assets with each other. Scenes and prefabs are
 * read as plain JSON, never instantiated, so object references are resolved here by walking names.
 * RuleRun carries the database, the report and the sprite verdicts through these checks, while
 * ContentDocs owns the parsed JSON that the scene checks point into. Level checks come after the
 * asset checks because they need the monster icon count, and the separate rule sets run last on
 * the same documents.
 */
#include "game/content/ContentRules.h"
#include "game/content/ContentNode.h"

#include "game/combat/destruction/BuildingTemplateRules.h"
#include "game/combat/guns/WeaponTemplateRules.h"
#include "game/content/ContentDocs.h"
#include "game/content/LayerRules.h"
#include "game/content/ShopScreenRules.h"
#include "game/enemies/hostages/HostageTemplateRules.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "game/enemies/parts/ThrownTemplateRules.h"
#include "game/enemies/pets/PetTemplateRules.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/DataAsset.h"
#include "engine/content/EnumTable.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataEnumNames.h"
#include "game/data/LevelEnumNames.h"
#include "game/data/SharedDataAssets.h"

namespace {

using contentnode::ComponentOf;
using contentnode::Member;

using engine::FaultLevel;
using SpriteRef = engine::AssetRef<engine::Sprite>;

// Appended to a list's name to form a fault path, so entry 3 of ListIconHats is reported as
// "ListIconHats[3]".
std::string Index(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}

// The size test is strict, so a file named by the suffix alone does not match. CheckFolder cuts
// the suffix off to get an asset id, and this keeps that id from being empty.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One run of the rules: where faults go, and what has been checked already.
class RuleRun {
public:
    // Both references are kept, so the database and the report must outlive the run.
    RuleRun(engine::AssetDatabase& db, engine::ContentReport& report) : db_(db), report_(report) {}

    // The report takes the level first; here it comes last so that it can default to Error, which
    // is what the checks below rely on.
    void Fault(const std::string& file, const std::string& path, const std::string& message,
               FaultLevel level = FaultLevel::Error) {
        report_.Add(level, file, path, message);
    }

    // A sprite reference that must show something: assigned, loadable, and its picture present
    // and large enough for its rect.
    void RequireSprite(const SpriteRef& ref, const std::string& file, const std::string& path) {
        // An empty reference has no id to look up, so it is reported here and never enters the
        // cache.
        if (ref.empty()) {
            Fault(file, path, "no sprite is assigned");
            return;
        }
        // The verdict on a sprite is worked out once per id, but it is reported at each place that
        // uses the sprite. A broken icon used in three lists costs one decode and gives three
        // faults, each with its own path.
        auto checked = spriteFaults_.find(ref.id());
        if (checked == spriteFaults_.end())
            checked = spriteFaults_.emplace(ref.id(), SpriteFault(ref.id())).first;
        // An empty verdict means the sprite passed, so nothing is reported.
        if (!checked->second.empty())
            Fault(file, path, checked->second);
    }

    engine::AssetDatabase& db() { return db_; }

private:
    // Returns the first fault found, or an empty string when there is none. The steps depend on
    // each other: the picture's name comes from the sprite, and the rect can only be judged once
    // the picture is decoded.
    std::string SpriteFault(const std::string& id) {
        std::string error;
        const engine::Sprite* sprite = db_.Load<engine::Sprite>(id, &error);
        if (!sprite)
            return "sprite '" + id + "' does not load: " + error;
        // The sprite stores its picture's name without the extension.
        const std::string picture = sprite->texture + ".png";
        // With an error code, is_regular_file returns false on a file system error instead of
        // throwing, so an unreadable path is reported as a missing picture and the run goes on.
        std::error_code ec;
        // The name is tested before it is turned into a path, so PathOf is not called with a name
        // that IsValidId refuses.
        if (!engine::AssetDatabase::IsValidId(picture, &error) ||
            !std::filesystem::is_regular_file(db_.PathOf(picture), ec))
            return "sprite '" + id + "' shows '" + picture + "', which does not exist";
        // The picture is decoded to learn its width and height and to prove that it can be decoded
        // at all.
        auto texture = engine::Texture::LoadFromFile(db_.PathOf(picture).string(), &error);
        if (!texture)
            return "sprite '" + id + "' shows '" + picture + "', which does not decode: " + error;
        // The rect is in pixels and may touch the right and bottom edges. On a picture 128 wide, x
        // 96 with width 32 ends at 128 and passes; x 97 with the same width ends at 129 and is a
        // fault.
        const engine::Rect& r = sprite->rect;
        if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(texture->width()) ||
            r.y + r.height > static_cast<float>(texture->height()))
            return "sprite '" + id + "' has a rect outside its " + std::to_string(texture->width()) + "x" +
                   std::to_string(texture->height()) + " picture";
        return {};
    }

    engine::AssetDatabase& db_;
    engine::ContentReport& report_;
    // Lives as long as the run, so a sprite or picture changed on disk during the run keeps its
    // first verdict.
    std::map<std::string, std::string> spriteFaults_; // by sprite id; empty: sound
};

// Walks the gun types rather than the map's own entries, because a type missing from the map could
// not be found by walking the map. It checks that each template exists, not what is in it.
void CheckGun(RuleRun& run, const DataGun& gun, const std::string& file) {
    for (const auto& entry : engine::EnumNames<GunTypeName>::entries) {
        const std::string path = std::string("DataGunList[") + entry.name + "]";
        auto it = gun.DataGunList.find(entry.value);
        if (it == gun.DataGunList.end()) {
            run.Fault(file, path, "no gun template for this gun type (all five are needed)");
            continue;
        }
        std::string error;
        // A malformed id gets the database's own explanation; only a well-formed one goes on to
        // the existence test.
        if (!engine::AssetDatabase::IsValidId(it->second, &error)) {
            run.Fault(file, path, error);
            continue;
        }
        if (!run.db().Exists<engine::Prefab>(it->second))
            run.Fault(file, path, "the gun template '" + it->second + "' does not exist");
    }
}

// The faults here are independent: a list that is too short still has its entries checked, and an
// entry with the wrong gun type still has its icon checked.
void CheckGunOffer(RuleRun& run, const DataGunItemReward& offer, const std::string& file) {
    if (offer.DestroyGunItemList.size() < 2)
        run.Fault(file, "DestroyGunItemList",
                  "the offer needs at least two entries to alternate, it has " +
                      std::to_string(offer.DestroyGunItemList.size()));
    for (std::size_t i = 0; i < offer.DestroyGunItemList.size(); ++i) {
        const DestroyGunItem& item = offer.DestroyGunItemList[i];
        const std::string path = "DestroyGunItemList" + Index(i);
        if (item.GunTypeName == GunTypeName::Normal)
            run.Fault(file, path + ".GunTypeName",
                      "the offer lends destroy guns; Normal has no shot of its own");
        run.RequireSprite(item.GunIcon, file, path + ".GunIcon");
    }
}

// Compares the list with the fixed slots of a clip set. A wrong count does not end the check, so a
// set of seven clips gets one fault for the count and then has its seven entries checked.
void CheckClipSet(RuleRun& run, const DataBrokenAnim& set, const std::string& file) {
    const std::size_t count = set.BrokenAnimList.size();
    if (count != static_cast<std::size_t>(DataBrokenAnim::kClipCount))
        run.Fault(file, "BrokenAnimList",
                  "a clip set holds nine clips, one per override slot; this one has " +
                      std::to_string(count));
    // Clips without a file are gathered into one fault for the set, while invalid ids are reported
    // one by one. With three of nine files gone, the report says "3 clip(s) do not exist" and
    // names the first.
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& id = set.BrokenAnimList[i];
        std::string path = "BrokenAnimList" + Index(i);
        // Entries beyond the known slots have no slot name, so their path shows the index alone.
        if (i < DataBrokenAnim::kSlotNames.size())
            path += " (" + std::string(DataBrokenAnim::kSlotNames[i]) + ")";
        std::string error;
        if (!engine::AssetDatabase::IsValidId(id, &error)) {
            run.Fault(file, path, "no clip: " + error);
            continue;
        }
        std::error_code ec;
        // Only the presence of the clip's file is tested; the clip itself is not loaded.
        if (!std::filesystem::is_regular_file(run.db().PathOf(id + engine::AnimationClip::kSuffix), ec))
            missing.push_back(id);
    }
    if (!missing.empty())
        run.Fault(file, "BrokenAnimList",
                  std::to_string(missing.size()) + " clip(s) do not exist (first: '" + missing.front() +
                      "'): a broken limb would keep the intact pose");
}

void CheckEmoji(RuleRun& run, const DataEmojiType& emoji, const std::string& file) {
    // An empty list is a fault of its own, since the loops below would pass over it in silence.
    if (emoji.HappyEmojiIcon.empty())
        run.Fault(file, "HappyEmojiIcon", "the happy face needs at least one icon");
    if (emoji.SadEmojiIcon.empty())
        run.Fault(file, "SadEmojiIcon", "the sad face needs at least one icon");
    for (std::size_t i = 0; i < emoji.HappyEmojiIcon.size(); ++i)
        run.RequireSprite(emoji.HappyEmojiIcon[i], file, "HappyEmojiIcon" + Index(i));
    for (std::size_t i = 0; i < emoji.SadEmojiIcon.size(); ++i)
        run.RequireSprite(emoji.SadEmojiIcon[i], file, "SadEmojiIcon" + Index(i));
}

// Icons are matched to monster kinds by position, so the list must be long enough and each entry
// must show something.
void CheckEnemyIcons(RuleRun& run, const DataTypeEnemyIcon& icons, const std::string& file) {
    const auto& list = icons.DataEnemyIconList;
    // Starts at the first position without an icon and reports each uncovered kind by name. When
    // the list is full or longer, the loop does not run. It needs a name in kKindNames for each
    // index below kIconCount.
    for (std::size_t i = list.size(); i < static_cast<std::size_t>(DataTypeEnemyIcon::kIconCount); ++i)
        run.Fault(file, "DataEnemyIconList" + Index(i),
                  "no icon for the monster kind " + std::string(DataTypeEnemyIcon::kKindNames[i]));
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = "DataEnemyIconList" + Index(i);
        // Icons past the named kinds are still checked, but under their index alone.
        if (i < DataTypeEnemyIcon::kKindNames.size())
            path += " (" + std::string(DataTypeEnemyIcon::kKindNames[i]) + ")";
        run.RequireSprite(list[i], file, path);
    }
}

// Holds the rule that an item's id equals its position. CheckRewardTrack depends on it: there an
// id counts as being in the catalogue when it is below the list's size.
void CheckCatalogue(RuleRun& run, const std::vector<DataShop>& list, const std::string& file,
                    const std::string& name) {
    if (list.empty())
        run.Fault(file, name, "the catalogue needs at least the starting item (id 0)");
    // The comparison is by position, so one item inserted in the middle without renumbering gives
    // a fault for it and for those after it. An item at position 2 with id 3 is reported at
    // "[2].idSkin".
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].idSkin != static_cast<int32_t>(i))
            run.Fault(file, name + Index(i) + ".idSkin",
                      "the item at position " + std::to_string(i) + " must have id " + std::to_string(i) +
                          ", it has " + std::to_string(list[i].idSkin));
}

// The two catalogues are numbered separately, each from 0.
void CheckShop(RuleRun& run, const DataShopSkin& shop, const std::string& file) {
    CheckCatalogue(run, shop.listDataShopHats, file, "listDataShopHats");
    CheckCatalogue(run, shop.listDataShopSkins, file, "listDataShopSkins");
}

// Checks the icons on their own; whether there are enough of them for the shop is left to
// CheckIconsCoverShop.
void CheckIcons(RuleRun& run, const DataTexture& icons, const std::string& file) {
    for (std::size_t i = 0; i < icons.ListIconHats.size(); ++i)
        run.RequireSprite(icons.ListIconHats[i], file, "ListIconHats" + Index(i));
    for (std::size_t i = 0; i < icons.ListIconSkins.size(); ++i)
        run.RequireSprite(icons.ListIconSkins[i], file, "ListIconSkins" + Index(i));
    run.RequireSprite(icons.IconCoin, file, "IconCoin");
    // The count and the entries are checked apart, so a third key icon gives a count fault and is
    // still tested as a sprite.
    if (icons.ListIconSprKey.size() != 2)
        run.Fault(file, "ListIconSprKey",
                  "the key icons are two (an owned key, an empty slot), not " +
                      std::to_string(icons.ListIconSprKey.size()));
    for (std::size_t i = 0; i < icons.ListIconSprKey.size(); ++i)
        run.RequireSprite(icons.ListIconSprKey[i], file, "ListIconSprKey" + Index(i));
}

// The icon tables cover every catalogue item.
void CheckIconsCoverShop(RuleRun& run, const DataTexture& icons, const std::string& iconFile,
                         const DataShopSkin& shop, const std::string& shopFile) {
    // Only a shortage is a fault; spare icons at the end are allowed. The message speaks of
    // weapons for the hats list and, further down, of bullets for the skins list, in line with how
    // CheckRewardTrack picks the list for TypeEquipment::WEAPON.
    if (icons.ListIconHats.size() < shop.listDataShopHats.size())
        run.Fault(iconFile, "ListIconHats",
                  std::to_string(shop.listDataShopHats.size()) + " weapons in " + shopFile + " but only " +
                      std::to_string(icons.ListIconHats.size()) + " weapon icons");
    if (icons.ListIconSkins.size() < shop.listDataShopSkins.size())
        run.Fault(iconFile, "ListIconSkins",
                  std::to_string(shop.listDataShopSkins.size()) + " bullets in " + shopFile + " but only " +
                      std::to_string(icons.ListIconSkins.size()) + " bullet icons");
}

// Checks each reward against every shop asset found, so an id missing from two catalogues gives
// two faults, each naming its catalogue file.
void CheckRewardTrack(RuleRun& run, const DataRewardEndGame& track, const std::string& file,
                      const std::vector<std::pair<const DataShopSkin*, std::string>>& shops) {
    if (track.Datas.empty())
        run.Fault(file, "Datas", "the reward track is empty");
    for (std::size_t i = 0; i < track.Datas.size(); ++i) {
        const RewardEndGame& r = track.Datas[i];
        const std::string path = "Datas" + Index(i);
        // Zero and negative values are both refused, since zero cannot divide and a negative count
        // of wins has no meaning on the track.
        if (r.NumberWin <= 0)
            run.Fault(file, path + ".NumberWin",
                      "the track divides by NumberWin; it must be positive, not " +
                          std::to_string(r.NumberWin));
        // Id 0 is a real catalogue entry, so the range test below would let it through when the
        // catalogue is not empty.
        if (r.Id == 0)
            run.Fault(file, path + ".Id", "item 0 is the starting item and is never a reward");
        for (const auto& [shop, shopFile] : shops) {
            const auto& list =
                r.Type == TypeEquipment::WEAPON ? shop->listDataShopHats : shop->listDataShopSkins;
            // Valid ids run from 0 to one below the list's size: with 10 items, 9 is accepted and
            // 10 is a fault.
            if (r.Id < 0 || static_cast<std::size_t>(r.Id) >= list.size())
                run.Fault(file, path + ".Id",
                          std::string(TypeEquipmentName(r.Type)) + " " + std::to_string(r.Id) +
                              " is not in the catalogue " + shopFile);
        }
    }
}

// Checks the icon table by itself. Whether a row has as many icons as its room item has levels can
// only be told from a scene or prefab, which CheckHouseComponent does.
void CheckHouseIcons(RuleRun& run, const HouseSystemTexture& house, const std::string& file) {
    if (house.itemTextures.empty())
        run.Fault(file, "itemTextures", "the house has no items");
    for (std::size_t i = 0; i < house.itemTextures.size(); ++i) {
        const auto& row = house.itemTextures[i];
        if (row.empty())
            run.Fault(file, "itemTextures" + Index(i),
                      "an item needs an icon for each of its levels; this has none");
        // Paths carry two indexes here, item first and then level, so "itemTextures[2][0]" is the
        // first level of the third item.
        for (std::size_t level = 0; level < row.size(); ++level)
            run.RequireSprite(row[level], file, "itemTextures" + Index(i) + Index(level));
    }
    if (house.UIBackground.size() != 2)
        run.Fault(file, "UIBackground",
                  "the card backgrounds are two (coin offer, video offer), not " +
                      std::to_string(house.UIBackground.size()));
    for (std::size_t i = 0; i < house.UIBackground.size(); ++i)
        run.RequireSprite(house.UIBackground[i], file, "UIBackground" + Index(i));
}

void CheckNotifications(RuleRun& run, const DataNotification& texts, const std::string& file) {
    // Both reminders draw from the Spin texts.
    const DataNoti* spin = texts.Find(TypeNoti::Spin);
    // Without the Spin entry the check stops here, so the texts of other entries are not looked at
    // until it is restored.
    if (!spin) {
        run.Fault(file, "DictDataNoti[Spin]",
                  "the reminders draw their texts from the Spin entry, which is missing");
        return;
    }
    // Only Spin must have texts. Other entries may have empty lists, but a text that is listed
    // anywhere must not be blank, which the loop below checks for Spin as well.
    if (spin->ListTitles.empty())
        run.Fault(file, "DictDataNoti[Spin].ListTitles", "at least one title is needed");
    if (spin->ListContents.empty())
        run.Fault(file, "DictDataNoti[Spin].ListContents", "at least one body text is needed");
    for (const auto& [type, noti] : texts.DictDataNoti) {
        // A type with no name in the enum table is shown as "?" rather than read through a null
        // pointer.
        const std::string* name = engine::EnumTableOf<TypeNoti>().NameOf(static_cast<int32_t>(type));
        const std::string path = "DictDataNoti[" + (name ? *name : std::string("?")) + "]";
        for (std::size_t i = 0; i < noti.ListTitles.size(); ++i)
            if (noti.ListTitles[i].empty())
                run.Fault(file, path + ".ListTitles" + Index(i), "the title is empty");
        for (std::size_t i = 0; i < noti.ListContents.size(); ++i)
            if (noti.ListContents[i].empty())
                run.Fault(file, path + ".ListContents" + Index(i), "the body text is empty");
    }
}

// --- Houses authored in scenes: the room items' level counts must match their icon rows. ---

// contentnode::NameOf(node, "") == name, without copying the name.
bool NameIs(const nlohmann::json& node, std::string_view name) {
    // A node whose name is missing or is not a string matches only the empty name.
    const nlohmann::json* n = Member(node, "name");
    return n && n->is_string() ? n->get_ref<const std::string&>() == name : name.empty();
}

// The object at a root-relative path ("House/Sofa") among the scene's roots.
const nlohmann::json* FindNode(const nlohmann::json& roots, const std::string& path) {
    // `level` is the array of siblings being searched and `found` the match in it. For
    // "House/Sofa" the first pass finds House among the roots and moves to its children; the
    // second finds Sofa there, sees no further slash and ends.
    const nlohmann::json* level = &roots;
    const nlohmann::json* found = nullptr;
    std::size_t start = 0;
    // The bound includes path.size() so that an empty path, or the part after a trailing slash, is
    // still looked up, as an empty name.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!level || !level->is_array())
            return nullptr;
        found = nullptr;
        // The first sibling with the name wins and there is no going back. If two roots are called
        // House and only the second holds Sofa, "House/Sofa" is not found.
        for (const auto& child : *level)
            if (NameIs(child, part)) {
                found = &child;
                break;
            }
        if (!found)
            return nullptr;
        // This is null for an object without children; if the path has more parts, the next pass
        // then returns null.
        level = Member(*found, "children");
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return found;
}

// Levels of a room item as its component authors them; -1 when it holds no room item.
int ItemLevels(const nlohmann::json& node) {
    // The first room item component on the node decides. An ItemMesh or ItemTexture has as many
    // levels as its list has entries, and an ItemEquip has two.
    const nlohmann::json* components = Member(node, "components");
    if (!components || !components->is_array())
        return -1;
    for (const auto& c : *components) {
        const nlohmann::json* type = Member(c, "type");
        if (!type || !type->is_string())
            continue;
        const std::string& t = type->get_ref<const std::string&>();
        const char* list = t == "ItemMesh" ? "meshesList" : t == "ItemTexture" ? "textureList" : nullptr;
        // An ItemEquip has no list to count, so its levels are fixed here.
        if (t == "ItemEquip")
            return 2;
        if (list) {
            const nlohmann::json* l = Member(c, list);
            // A missing or mistyped list counts as 0 levels, not -1: the node is still a room
            // item, and the caller must compare it with its icons.
            return l && l->is_array() ? static_cast<int>(l->size()) : 0;
        }
    }
    return -1;
}

// Compares the room items named by one house component with the icon rows of the asset it refers
// to. `roots` is the array in which the item paths start: the scene's objects, or the children of
// a prefab's root.
void CheckHouseComponent(RuleRun& run, const nlohmann::json& roots, const nlohmann::json& component,
                         const std::string& file, const std::string& objectPath) {
    const nlohmann::json* items = Member(component, "ItemRooms");
    const nlohmann::json* textureId = Member(component, "houseSystemUI");
    // Without both fields there is nothing to compare, so the component is passed over without a
    // fault.
    if (!items || !items->is_array() || !textureId || !textureId->is_string())
        return;
    std::string error;
    auto* asset = run.db().Load<engine::DataAsset>(textureId->get<std::string>(), &error);
    // The cast gives null both when the load failed and when the asset is of another type, so one
    // test covers both.
    auto* house = dynamic_cast<const HouseSystemTexture*>(asset);
    if (!house)
        return; // the loader reports a bad reference
    // A difference in count does not end the check; the positions that both sides have are still
    // compared below.
    if (items->size() != house->itemTextures.size())
        run.Fault(file, objectPath,
                  std::to_string(items->size()) + " room items but " +
                      std::to_string(house->itemTextures.size()) + " icon rows in " + house->assetFile());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        if (!item.is_string())
            continue;
        const nlohmann::json* node = FindNode(roots, item.get<std::string>());
        // Two cases become -1 here: the path leads to no object, or the object holds no room item.
        const int levels = node ? ItemLevels(*node) : -1;
        if (levels < 0)
            continue; // not a room item: loading reports the bad reference
        const int icons = house->LevelCount(static_cast<int32_t>(i));
        // Items beyond the last icon row are left out, because the count fault above already
        // covers them. An item with 4 levels and a row of 3 icons is reported under the item's own
        // path.
        if (i < house->itemTextures.size() && levels != icons)
            run.Fault(file, item.get<std::string>(),
                      "room item " + std::to_string(i) + " has " + std::to_string(levels) + " levels but " +
                          std::to_string(icons) + " level icons in " + house->assetFile());
    }
}

// The objects from a scene root down to one object; its path is spelled out only when needed.
struct Trail {
    // Points to the parent's link, which lives on the stack of the recursive walk. A Trail is
    // therefore valid only while the walk is inside that parent and must not be kept.
    const Trail* up;
    const nlohmann::json& node;
};

// Builds the path by recursion from the root down: a Sofa below House gives "House/Sofa". An
// unnamed root adds nothing, so its child's path starts without a slash.
std::string PathOf(const Trail& at) {
    const std::string name = contentnode::NameOf(at.node, "");
    if (!at.up)
        return name;
    const std::string prefix = PathOf(*at.up);
    return prefix.empty() ? name : prefix + "/" + name;
}

using ComponentVisit =
    std::function<void(const nlohmann::json& component, const std::string& type, const std::string& path)>;

// Every component of `type` in the trees of `nodes`, with its object's path.
void ForEachComponent(const nlohmann::json& nodes, std::string_view type, const ComponentVisit& visit,
                      const Trail* up = nullptr) {
    // Goes depth first and visits a node's own components before its children. A node with two
    // components of the type is visited twice, with the same path. Callers start with `up` null,
    // which marks the roots.
    if (!nodes.is_array())
        return;
    for (const auto& node : nodes) {
        // Stays alive until the recursion below returns, so the children can safely point to it.
        const Trail here{up, node};
        if (const nlohmann::json* components = Member(node, "components");
            components && components->is_array())
            for (const auto& c : *components)
                if (const nlohmann::json* t = Member(c, "type");
                    t && t->is_string() && t->get_ref<const std::string&>() == type)
                    visit(c, t->get_ref<const std::string&>(), PathOf(here));
        // The children need no shape test here, since the call returns at once when they are not
        // an array.
        if (const nlohmann::json* children = Member(node, "children"))
            ForEachComponent(*children, type, visit, &here);
    }
}

// The roots are used twice: as the trees to search for houses, and as the starting point of the
// item paths, which count from the scene's roots and not from the house.
void CheckHousesIn(RuleRun& run, const nlohmann::json& roots, const std::string& file) {
    ForEachComponent(roots, "HouseSystem",
                     [&](const nlohmann::json& c, const std::string&, const std::string& path) {
                         CheckHouseComponent(run, roots, c, file, path);
                     });
}

// A room made as a prefab: its house names items by paths below the prefab's root.
void CheckHousePrefab(RuleRun& run, const nlohmann::json& root, const std::string& file) {
    // Only components on the prefab's root are looked at, not those on objects below it.
    const nlohmann::json* components = Member(root, "components");
    if (!components || !components->is_array())
        return;
    // Stands in for the children of a root that has none, as the call below takes a reference. No
    // item path resolves in it, but the number of items is still compared with the icon rows.
    static const nlohmann::json kNoChildren = nlohmann::json::array();
    const nlohmann::json* children = Member(root, "children");
    for (const auto& c : *components)
        if (const nlohmann::json* t = Member(c, "type"); t && t->is_string() && *t == "HouseSystem")
            CheckHouseComponent(run, children ? *children : kNoChildren, c, file,
                                contentnode::NameOf(root, ""));
}

// A scene file's object roots; scenes that do not parse are the loader's fault to report.
struct SceneDoc {
    std::string file;
    // Points into the document held by ContentDocs, which must outlive this struct.
    const nlohmann::json* roots; // the scene's "objects" array
};

// Gives null when the scene is not listed, does not parse or has no "objects" array; CheckFolder
// then leaves the scene out of the level and house checks.
const nlohmann::json* SceneRoots(ContentDocs& docs, const std::string& file) {
    const nlohmann::json* doc = docs.Get(file);
    const nlohmann::json* objects = doc ? Member(*doc, "objects") : nullptr;
    return objects && objects->is_array() ? objects : nullptr;
}

// --- Level scenes, the game scene and the build list. ---

// The largest draws of a generated level (from level 21 on): every list of a layout needs at
// least this many nodes, since no two objects share a spawn node and no two monsters a walk.
struct Draws {
    int enemies, hostages, buildings, walks, hides;
};
// In the order of the fields: 6 monsters, 7 hostages, 24 buildings, 6 walks and 1 hiding place.
constexpr Draws kNormalDraws{6, 7, 24, 6, 1};
// A need of 0 switches off the count test for a list, but the entries it has must still be objects
// of the scene.
constexpr Draws kBonusDraws{5, 0, 0, 5, 0}; // a bonus level only generates its monsters
constexpr int kHalloween = static_cast<int>(SkyboxTopic::Halloween);

// An enumeration field by name or number; `fallback` when absent, -1 when it names nothing.
template <class E> int EnumField(const nlohmann::json& component, const char* field, int fallback) {
    // Absent and wrong are kept apart: a missing field gives the fallback, while an unknown name,
    // or a value that is neither an integer nor a string, gives -1. Callers treat a negative
    // result as the fault.
    const nlohmann::json* v = Member(component, field);
    if (!v)
        return fallback;
    std::int64_t value = -1;
    if (v->is_number_integer())
        value = v->get<std::int64_t>();
    else if (!v->is_string() || !engine::EnumTableOf<E>().ValueOf(v->get<std::string>(), value))
        return -1;
    // Integers and names both end here, so a number that no enum entry has is refused just as an
    // unknown name is.
    return engine::EnumTableOf<E>().NameOf(value) ? static_cast<int>(value) : -1;
}

// Falls back to the number, so a fault can be written even for a theme without a name.
std::string TopicName(int topic) {
    const std::string* name = engine::EnumTableOf<SkyboxTopic>().NameOf(topic);
    return name ? *name : std::to_string(topic);
}

// Carries facts between the level checks: the icon count and file are set before the first level,
// and the themes are gathered from all levels and then read by CheckGameScene.
struct LevelContext {
    std::size_t iconCount = 0;
    std::string iconFile; // empty: no monster icon asset (reported elsewhere)
    std::set<int> topicsUsed;
};

// One node list of a layout: every entry an object of the scene, and enough of them.
void CheckNodeList(RuleRun& run, const std::string& file, const nlohmann::json& roots,
                   const nlohmann::json& layout, const std::string& layoutPath, const char* list, int needed,
                   const char* what) {
    // A missing or mistyped list is treated as having no entries, so it is a fault only when some
    // are needed.
    const nlohmann::json* entries = Member(layout, list);
    int found = 0;
    if (entries && entries->is_array())
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& e = (*entries)[i];
            // Only entries that resolve are counted. With 6 needed and 6 listed, one bad path
            // gives two faults: one for the entry and one saying the layout has 5.
            if (e.is_string() && FindNode(roots, e.get<std::string>()))
                ++found;
            else
                run.Fault(file, layoutPath,
                          std::string(list) + Index(i) + ": " +
                              (e.is_string() ? "'" + e.get<std::string>() + "'" : e.dump()) +
                              " is not an object of the scene");
        }
    if (found < needed)
        run.Fault(file, layoutPath,
                  std::string(list) + ": generation draws up to " + std::to_string(needed) + " " + what +
                      ", the layout has " + std::to_string(found));
}

// A hand-made level's placed monsters and hostages: each listed one is an object of the scene,
// and the counters the level starts from agree with the lists (a generated level refills both).
void CheckPlaced(RuleRun& run, const std::string& file, const nlohmann::json& roots,
                 const nlohmann::json& manager, const std::string& path) {
    // Checks one list with its counter and returns how many are placed, or -1 when the list is
    // absent or empty. In that case the counter is not compared, since nothing is placed by hand.
    auto count = [&](const char* list, const char* amount) {
        const nlohmann::json* entries = Member(manager, list);
        if (!entries || !entries->is_array() || entries->empty())
            return -1;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& e = (*entries)[i];
            if (!e.is_string() || !FindNode(roots, e.get<std::string>()))
                run.Fault(file, path,
                          std::string(list) + Index(i) + ": " + e.dump() + " is not an object of the scene");
        }
        const nlohmann::json* n = Member(manager, amount);
        const int placed = static_cast<int>(entries->size());
        // A counter that is missing or not an integer is a fault too, as the level would not start
        // from the number placed.
        if (!n || !n->is_number_integer() || n->get<int>() != placed)
            run.Fault(file, path,
                      std::string(amount) + ": " + (n ? n->dump() : std::string("missing")) + ", but " +
                          std::to_string(placed) + " are placed in " + list);
        return placed;
    };
    count("EnenmyInLevelList", "EnemyAmount");
    const int hostages = count("HostageInLevelList", "HostageAmount");
    const nlohmann::json* limit = Member(manager, "HostageDeathLimit");
    // The limit must be below the number placed: with 3 hostages, 2 passes and 3 is a fault. The
    // test for more than 0 leaves out levels with no placed hostages, where the count is -1.
    if (hostages > 0 && limit && limit->is_number_integer() && limit->get<int>() >= hostages)
        run.Fault(file, path,
                  "HostageDeathLimit: " + limit->dump() + " is reached before a hostage is lost (" +
                      std::to_string(hostages) + " placed)");
}

// Follows one level from its theme to the layout for that theme and then into the layout's node
// lists. Each step needs the one before, so a bad theme or layout ends the check early, while a
// bad monster kind does not. The themes it meets are added to `ctx` for the game scene check.
void CheckLevelManager(RuleRun& run, const std::string& file, const nlohmann::json& roots,
                       const nlohmann::json& manager, const std::string& path, LevelContext& ctx) {
    const int topic = EnumField<SkyboxTopic>(manager, "skyboxTopic", 0);
    // The theme is used below as an index and is stored for CheckGameScene to use as one, so a
    // negative value must not get past this point.
    if (topic < 0) {
        run.Fault(file, path, "skyboxTopic: not a theme");
        return;
    }
    ctx.topicsUsed.insert(topic);
    // The Halloween look may apply to any level (always on levels 1 and 2).
    ctx.topicsUsed.insert(kHalloween);

    const int icon = EnumField<TypeEnemyIcon>(manager, "newtypeEnemyIcon", 0);
    if (icon < 0)
        run.Fault(file, path, "newtypeEnemyIcon: not a monster kind");
    else if (!ctx.iconFile.empty() && static_cast<std::size_t>(icon) >= ctx.iconCount)
        run.Fault(file, path,
                  "newtypeEnemyIcon: no icon for monster kind " +
                      *engine::EnumTableOf<TypeEnemyIcon>().NameOf(icon) + " in " + ctx.iconFile +
                      " (it has " + std::to_string(ctx.iconCount) + ")");

    // The layouts are ordered by theme number: a level with theme 2 uses dataMapTranforms[2]. A
    // list that is too short is treated like an empty entry.
    const nlohmann::json* layouts = Member(manager, "dataMapTranforms");
    const nlohmann::json* entry =
        layouts && layouts->is_array() && static_cast<std::size_t>(topic) < layouts->size()
            ? &(*layouts)[static_cast<std::size_t>(topic)]
            : nullptr;
    const std::string field = "dataMapTranforms" + Index(static_cast<std::size_t>(topic));
    // The string test must come before get_ref, which throws on a value of another type.
    if (!entry || !entry->is_string() || entry->get_ref<const std::string&>().empty()) {
        run.Fault(file, path, field + ": no spawn layout for the level's theme " + TopicName(topic));
        return;
    }
    const std::string layoutPath = entry->get<std::string>();
    const nlohmann::json* node = FindNode(roots, layoutPath);
    // The path may lead to an object that has no layout component, and that is reported in the
    // same way as a path that leads nowhere.
    const nlohmann::json* layout = node ? ComponentOf(*node, "DataMapTranform") : nullptr;
    if (!layout) {
        run.Fault(file, path, field + ": '" + layoutPath + "' is not a DataMapTranform of the scene");
        return;
    }
    // Only a boolean true selects the smaller bonus needs; a missing or mistyped flag is held to
    // the normal ones.
    const nlohmann::json* bonus = Member(manager, "IsBonusLevel");
    const Draws& d = bonus && bonus->is_boolean() && bonus->get<bool>() ? kBonusDraws : kNormalDraws;
    CheckNodeList(run, file, roots, *layout, layoutPath, "EnemyTransformData", d.enemies, "monsters");
    CheckNodeList(run, file, roots, *layout, layoutPath, "HostageTransformData", d.hostages, "hostages");
    CheckNodeList(run, file, roots, *layout, layoutPath, "BuildingTransformData", d.buildings, "buildings");
    CheckNodeList(run, file, roots, *layout, layoutPath, "EnemyTargetData", d.walks,
                  "monsters, each with its own walk");
    CheckNodeList(run, file, roots, *layout, layoutPath, "HostageTargetData", d.hides, "hiding places");

    // Throwers of a generated level aim at the first building node's children.
    const nlohmann::json* lots = Member(*layout, "BuildingTransformData");
    if (lots && lots->is_array() && !lots->empty() && lots->front().is_string()) {
        const nlohmann::json* lot = FindNode(roots, lots->front().get<std::string>());
        const nlohmann::json* targets = lot ? Member(*lot, "children") : nullptr;
        // A first lot that cannot be found is passed over, since CheckNodeList has just reported
        // it.
        if (lot && (!targets || !targets->is_array() || targets->empty()))
            run.Fault(file, layoutPath,
                      "BuildingTransformData[0]: '" + lots->front().get<std::string>() +
                          "' has no children for throwing monsters to aim at");
    }
    CheckPlaced(run, file, roots, manager, path);
}

// The game scene holds the template store, and the store a skybox for every theme in use.
void CheckGameScene(RuleRun& run, const std::string& file, const nlohmann::json& roots,
                    const LevelContext& ctx) {
    // Looks at each template store in the scene and counts them, so that a scene without one can
    // be reported after the walk.
    int stores = 0;
    ForEachComponent(roots, "PrefabStorage",
                     [&](const nlohmann::json& c, const std::string& type, const std::string& path) {
                         if (type != "PrefabStorage")
                             return;
                         ++stores;
                         const nlohmann::json* skies = Member(c, "skyboxes");
                         // Only themes that some level uses need a skybox, so empty slots for
                         // other themes are accepted. The set is ordered, which keeps the faults
                         // in theme order.
                         for (int topic : ctx.topicsUsed) {
                             const std::string field = "skyboxes" + Index(static_cast<std::size_t>(topic));
                             const nlohmann::json* sky =
                                 skies && skies->is_array() && static_cast<std::size_t>(topic) < skies->size()
                                     ? &(*skies)[static_cast<std::size_t>(topic)]
                                     : nullptr;
                             if (!sky || !sky->is_string() || sky->get_ref<const std::string&>().empty()) {
                                 run.Fault(file, path,
                                           field + ": no skybox for the theme " + TopicName(topic) +
                                               ", which a level uses");
                                 continue;
                             }
                             std::string error;
                             std::error_code ec;
                             const std::string id = sky->get<std::string>();
                             // Tests the id first and then the material's file; the material is
                             // not loaded.
                             if (!engine::AssetDatabase::IsValidId(id, &error) ||
                                 !std::filesystem::is_regular_file(run.db().PathOf(id + ".mat.json"), ec))
                                 run.Fault(file, path,
                                           field + ": the skybox material '" + id + "' does not exist");
                         }
                     });
    if (stores == 0)
        run.Fault(file, "", "the game scene has no template store (PrefabStorage)");
}

void CheckLevels(RuleRun& run, ContentDocs& docs, const std::vector<SceneDoc>& scenes, LevelContext ctx) {
    // This loop must finish before the game scene is checked, because it fills ctx.topicsUsed from
    // all scenes. `ctx` is a copy, so the caller's stays as it was.
    for (const SceneDoc& scene : scenes)
        ForEachComponent(*scene.roots, "LevelManager",
                         [&](const nlohmann::json& c, const std::string& type, const std::string& path) {
                             if (type != "LevelManager")
                                 return;
                             CheckLevelManager(run, scene.file, *scene.roots, c, path, ctx);
                             // Generation from level 21 on draws from these lists.
                             for (const char* list : {"EnemyData", "HostageData", "BuildingData"}) {
                                 // These lists are checked even when CheckLevelManager stopped
                                 // early, as they do not depend on the level's theme or layout.
                                 const nlohmann::json* l = Member(c, list);
                                 if (!l || !l->is_array() || l->empty())
                                     run.Fault(scene.file, path,
                                               std::string(list) +
                                                   ": no templates for a generated level to draw from");
                             }
                         });

    // The build list: every entry a scene file; the first one is the game scene.
    const std::string buildFile = engine::SceneLoader::kBuildListFile;
    const nlohmann::json* build = docs.Get(buildFile);
    if (!build) {
        // Without the build list there is no telling which scene is the game scene, so its check
        // is skipped as well.
        run.Fault(buildFile, "", "the build list is missing or does not parse");
        return;
    }
    const nlohmann::json* list = Member(*build, "scenes");
    if (!list || !list->is_array() || list->empty()) {
        run.Fault(buildFile, "scenes", "the build list names no scenes");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        std::string error;
        std::error_code ec;
        // The order matters: get<std::string>() throws on a value that is not a string, so
        // is_string must be tested first. The message uses dump() because it can print a value of
        // any type.
        if (!e.is_string() || !engine::AssetDatabase::IsValidId(e.get<std::string>(), &error) ||
            !std::filesystem::is_regular_file(
                run.db().PathOf(e.get<std::string>() + engine::SceneLoader::kSceneSuffix), ec))
            run.Fault(buildFile, "scenes" + Index(i),
                      "build index " + std::to_string(i) + " names " + e.dump() +
                          ", which is not a scene file");
    }
    // The list is known to have an entry, as an empty one returned above.
    const nlohmann::json& first = list->front();
    // When the first entry is not a string, the name stays empty and matches no scene. The loop
    // above has already reported that entry.
    const std::string gameFile =
        first.is_string() ? first.get<std::string>() + engine::SceneLoader::kSceneSuffix : "";
    for (const SceneDoc& scene : scenes)
        if (scene.file == gameFile)
            CheckGameScene(run, scene.file, *scene.roots, ctx);
}

template <class T> struct Found {
    std::vector<std::pair<const T*, std::string>> items;
    void Add(const engine::DataAsset& a) {
        // The cast does the sorting: an asset of another type gives null and is ignored, so each
        // asset can be offered to all collectors. The pointers are not owned here.
        if (auto* t = dynamic_cast<const T*>(&a))
            items.emplace_back(t, a.assetFile());
    }
};

} // namespace

// Loading and grouping come first, then the checks. They read the collected lists, so an asset or
// scene added after its loop would go unchecked.
void ContentRules::CheckFolder(engine::AssetDatabase& db, engine::ContentReport& report) {
    RuleRun run(db, report);
    // Declared before `docs`, which keeps a reference to it, and dropped at the end without being
    // copied into `report`.
    engine::ContentReport unparsed; // files that do not parse are the loader's to report
    ContentDocs docs(db.root(), unparsed);

    Found<DataGun> guns;
    Found<DataGunItemReward> offers;
    Found<DataBrokenAnim> clipSets;
    Found<DataEmojiType> emojis;
    Found<DataTypeEnemyIcon> enemyIcons;
    Found<DataShopSkin> shops;
    Found<DataTexture> icons;
    Found<DataRewardEndGame> tracks;
    Found<HouseSystemTexture> houses;
    Found<DataNotification> notifications;
    std::vector<std::string> scenes;
    std::vector<std::string> prefabs;
    const std::string_view assetSuffix = engine::AssetDatabase::kDataAssetSuffix;
    // The files come sorted, so the collectors and the report have the same order on each run, and
    // the first asset of a type is the one with the lowest path.
    for (const std::string& file : docs.files()) {
        if (EndsWith(file, engine::SceneLoader::kSceneSuffix)) {
            scenes.push_back(file);
            continue;
        }
        if (EndsWith(file, engine::AssetDatabase::kPrefabSuffix)) {
            prefabs.push_back(file);
            continue;
        }
        if (!EndsWith(file, assetSuffix))
            continue;
        // An asset's id is its content-relative path without the suffix.
        engine::DataAsset* asset =
            db.Load<engine::DataAsset>(file.substr(0, file.size() - assetSuffix.size()));
        // An asset that does not load is passed over. If it was the only one of its type, that
        // type is reported as missing below.
        if (!asset)
            continue;
        guns.Add(*asset);
        offers.Add(*asset);
        clipSets.Add(*asset);
        emojis.Add(*asset);
        enemyIcons.Add(*asset);
        shops.Add(*asset);
        icons.Add(*asset);
        tracks.Add(*asset);
        houses.Add(*asset);
        notifications.Add(*asset);
    }

    // There is no asset file to blame for a missing type, so the fault is placed on "data" with an
    // empty path.
    auto require = [&](bool present, const char* type) {
        if (!present)
            run.Fault("data", "",
                      std::string("the game needs a ") + type + " data asset and the content has none");
    };
    require(!guns.items.empty(), "DataGun");
    require(!offers.items.empty(), "DataGunItemReward");
    require(!clipSets.items.empty(), "DataBrokenAnim");
    require(!emojis.items.empty(), "DataEmojiType");
    require(!enemyIcons.items.empty(), "DataTypeEnemyIcon");
    require(!shops.items.empty(), "DataShopSkin");
    require(!icons.items.empty(), "DataTexture");
    require(!tracks.items.empty(), "DataRewardEndGame");
    require(!houses.items.empty(), "HouseSystemTexture");
    require(!notifications.items.empty(), "DataNotification");

    // Each asset of a type is checked, not just the first. For a missing type the list is empty
    // and the loop does nothing.
    for (auto& [a, file] : guns.items)
        CheckGun(run, *a, file);
    for (auto& [a, file] : offers.items)
        CheckGunOffer(run, *a, file);
    for (auto& [a, file] : clipSets.items)
        CheckClipSet(run, *a, file);
    for (auto& [a, file] : emojis.items)
        CheckEmoji(run, *a, file);
    for (auto& [a, file] : enemyIcons.items)
        CheckEnemyIcons(run, *a, file);
    for (auto& [a, file] : shops.items)
        CheckShop(run, *a, file);
    for (auto& [a, file] : icons.items) {
        CheckIcons(run, *a, file);
        // Each icon table must cover each shop asset, so with two of both, four pairs are
        // compared.
        for (auto& [shop, shopFile] : shops.items)
            CheckIconsCoverShop(run, *a, file, *shop, shopFile);
    }
    for (auto& [a, file] : tracks.items)
        CheckRewardTrack(run, *a, file, shops.items);
    for (auto& [a, file] : houses.items)
        CheckHouseIcons(run, *a, file);
    for (auto& [a, file] : notifications.items)
        CheckNotifications(run, *a, file);
    // Scenes are resolved once and shared by the house and level checks. The pointers stay valid
    // because `docs` lives to the end of the function.
    std::vector<SceneDoc> sceneDocs;
    for (const std::string& file : scenes)
        if (const nlohmann::json* roots = SceneRoots(docs, file))
            sceneDocs.push_back({file, roots});
    for (const SceneDoc& scene : sceneDocs)
        CheckHousesIn(run, *scene.roots, scene.file);
    for (const std::string& file : prefabs)
        if (const nlohmann::json* root = docs.Get(file); root && root->is_object())
            CheckHousePrefab(run, *root, file);

    LevelContext levels;
    // The first icon asset stands for all of them in the level checks. Without one, iconFile stays
    // empty and CheckLevelManager skips its icon test.
    if (!enemyIcons.items.empty()) {
        levels.iconCount = enemyIcons.items.front().first->DataEnemyIconList.size();
        levels.iconFile = enemyIcons.items.front().second;
    }
    CheckLevels(run, docs, sceneDocs, levels);
    // The remaining rule sets write straight to `report` and share `docs`, so a file that was read
    // above is not parsed again. The weapon rules also need the gun and shop assets gathered
    // earlier.
    WeaponTemplateRules::Check(db, docs, guns.items, shops.items, report);
    LayerRules::Check(docs, report);
    HostageTemplateRules::Check(docs, report);
    ThrownTemplateRules::Check(db, docs, report);
    MonsterTemplateRules::Check(docs, report);
    ShopScreenRules::Check(db, docs, report);
    PetTemplateRules::Check(docs, report);
    BuildingTemplateRules::Check(docs, report);
}
