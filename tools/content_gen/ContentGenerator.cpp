/*
 * Builds the game's generated content in memory as pairs of path and bytes, then writes it under a
 * root folder or compares it with what is there. Generate runs the section functions on one Output
 * and hands its list to the other writers. Pictures go through Output::Sprite, whose returned ids
 * fill the lists that Output::DataAsset stores, so a picture and its reference share one spelling.
 * Many lists are read by position, which makes the order of the tables part of the data. The
 * content must come out the same on each run, or Write would rewrite files and Differences report
 * them without a real change.
 */
#include "tools/content_gen/ContentGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/content_gen/AnimationSet.h"
#include "tools/content_gen/AppIcon.h"
#include "tools/content_gen/BuildingPrefabs.h"
#include "tools/content_gen/BuildingProps.h"
#include "tools/content_gen/HostagePrefabs.h"
#include "tools/content_gen/HousePrefabs.h"
#include "tools/content_gen/IconArt.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/LevelBuilder.h"
#include "tools/content_gen/LevelPalette.h"
#include "tools/content_gen/MonsterPrefabs.h"
#include "tools/content_gen/PetPrefabs.h"
#include "tools/content_gen/RatingArt.h"
#include "tools/content_gen/SeededRandom.h"
#include "tools/content_gen/ShopScreenSprites.h"
#include "tools/content_gen/ThrownPrefabs.h"
#include "tools/content_gen/WeaponPrefabs.h"

namespace {

using Json = nlohmann::ordered_json;

// DataAsset puts this before its JSON; the sprite files and build.json written here go without it.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// These names are keys, sprite names and, with "Gun" appended, prefab names. Position 0 is the
// ordinary gun, which the offer in Guns skips.
constexpr std::array<const char*, 5> kGunNames = {"Normal", "Cannon", "Bazooka", "Plasma", "B52"};
// The position is the number passed to IconArt::Monster and the place in the warning popup's icon
// list. Reordering the names changes which picture stands for which kind.
constexpr std::array<const char*, 16> kMonsterKinds = {
    "Fuzzo", "Mommy", "Jetpack", "CoinBag", "WingBaby", "Armor",  "WingBunny", "Ghost",
    "Titan", "Baby",  "Bunny",   "Blue",    "Green",    "Orange", "Purple",    "Vasto"};
// Item ids run from 0 to count - 1. Item 0 costs nothing and stays off the reward track.
constexpr int kWeaponSkins = 8;
constexpr int kBulletSkins = 8;

// The level count includes level 0: a count of 4 gives Sofa0 to Sofa3.
struct HouseItem {
    const char* name;
    int levels;
};
// Rug and painting are equip items: absent at level 0, present at 1.
constexpr std::array<HouseItem, 6> kHouseItems = {
    {{"Sofa", 4}, {"Lamp", 3}, {"Plant", 3}, {"Rug", 2}, {"Painting", 2}, {"Bookshelf", 3}}};

// Collects the files of one run. The list is public because Generate lends it to the other writers
// and moves it out at the end.
class Output {
public:
    // Paths are not checked for duplicates. Were one added twice, Write would leave the later
    // bytes on disk, so each path should be added once.
    void Add(std::string path, std::string bytes) { files.push_back({std::move(path), std::move(bytes)}); }

    // A picture and the sprite asset that shows all of it; returns the sprite id.
    std::string Sprite(const std::string& id, const Canvas& canvas) {
        // The id has no extension; the picture and its sprite asset are both named from it, and
        // the asset's "texture" points back to the picture by the same id.
        Add(id + ".png", canvas.EncodePng());
        Json sprite;
        sprite["texture"] = id;
        // The size comes from the canvas, so a picture drawn larger needs no change here.
        sprite["rect"] = Json::array({0, 0, canvas.width(), canvas.height()});
        sprite["pixelsPerUnit"] = 100;
        Add(id + ".sprite.json", sprite.dump() + "\n");
        return id;
    }

    // The fields follow "type" in the order given. The about text becomes a // line and must hold
    // no line break, since the rest would spill into the JSON. A field called "type" would replace
    // the asset's type.
    void DataAsset(const std::string& id, const std::string& type, const std::string& about, Json fields) {
        Json doc;
        doc["type"] = type;
        for (auto& [key, value] : fields.items())
            doc[key] = value;
        Add("data/" + id + ".asset.json", std::string(kHeader) + "// " + about + "\n" + doc.dump(2) + "\n");
    }

    std::vector<GeneratedFile> files;
};

void Guns(Output& out) {
    // An object keyed by gun name, such as "B52" to "prefabs/guns/B52Gun", so the order of the
    // names doesn't matter for lookups here.
    Json list = Json::object();
    for (const char* gun : kGunNames)
        list[gun] = std::string("prefabs/guns/") + gun + "Gun";
    out.DataAsset("DataGun", "DataGun", "The gun template of each gun type.", {{"DataGunList", list}});

    Json offer = Json::array();
    // Starting at 1 leaves out "Normal", so four guns are offered. Each pass also adds the
    // picture's files, as a side effect of asking for its id.
    for (std::size_t i = 1; i < kGunNames.size(); ++i)
        offer.push_back({{"GunIcon", out.Sprite(std::string("sprites/guns/") + kGunNames[i],
                                                IconArt::DestroyGun(kGunNames[i]))},
                         {"GunTypeName", kGunNames[i]}});
    // The game scene's scope overlay and tutorial hand show these.
    out.Sprite("sprites/ui/ScopeLens", IconArt::ScopeLens());
    out.Sprite("sprites/ui/TutHand", IconArt::Hand());
    out.DataAsset("DataGunItemReward", "DataGunItemReward",
                  "The destroy guns the every-sixth-level offer lends, with their pictures.",
                  {{"DestroyGunItemList", offer}});
}

// Writes lists of clip ids only; the clips themselves come from AnimationSet::Write. Both rely on
// the slots and sets of AnimationSet, so a slot added there reaches these lists without a change
// here.
void ClipSets(Output& out) {
    auto set = [&](const std::string& id, const std::string& owner, const std::string& about) {
        Json clips = Json::array();
        // The slot order is the override order, so position in this list decides which clip
        // replaces which.
        for (const char* slot : AnimationSet::kClipSlots)
            clips.push_back(AnimationSet::BrokenClipId(owner.c_str(), slot));
        out.DataAsset(id, "DataBrokenAnim", about, {{"BrokenAnimList", clips}});
    };
    set("DataBrokenAnim", "Shared", "Broken-limb clips shared by the monsters without a set of their own.");
    // The first set is the shared one; the others belong to the variants with a set of their own.
    for (std::size_t i = 1; i < AnimationSet::kClipSets.size(); ++i)
        set(std::string("DataBrokenAnim") + AnimationSet::kClipSets[i], AnimationSet::kClipSets[i],
            std::string("Broken-limb clips of the ") + AnimationSet::kClipSets[i] + ".");
}

void Faces(Output& out) {
    const std::string happy = out.Sprite("sprites/emoji/Happy", IconArt::Emoji(true, 0));
    const std::string sad1 = out.Sprite("sprites/emoji/Sad1", IconArt::Emoji(false, 0));
    const std::string sad2 = out.Sprite("sprites/emoji/Sad2", IconArt::Emoji(false, 1));
    // The sad draw never picks the last entry, so the first face closes the list again.
    out.DataAsset(
        "DataEmojiType", "DataEmojiType", "The hostages' emoji faces.",
        {{"HappyEmojiIcon", Json::array({happy})}, {"SadEmojiIcon", Json::array({sad1, sad2, sad1})}});

    Json icons = Json::array();
    // The loop index doubles as the kind number, which keeps the list in the order of
    // kMonsterKinds.
    for (std::size_t i = 0; i < kMonsterKinds.size(); ++i)
        icons.push_back(out.Sprite(std::string("sprites/monsters/") + kMonsterKinds[i],
                                   IconArt::Monster(static_cast<int>(i))));
    out.DataAsset("DataTypeEnemyIcon", "DataTypeEnemyIcon",
                  "The warning popup's monster pictures, by monster kind.", {{"DataEnemyIconList", icons}});
}

void Shop(Output& out) {
    Json hats = Json::array(), skins = Json::array(), hatIcons = Json::array(), skinIcons = Json::array();
    for (int i = 0; i < kWeaponSkins; ++i) {
        // The first paid weapon costs 500 + 250 = 750 and the last, item 7, 2250. The id equals
        // the position, so the icon lists in DataTexture line up with the catalogue.
        hats.push_back({{"idSkin", i}, {"numberCoinUnlock", i == 0 ? 0 : 500 + 250 * i}});
        hatIcons.push_back(out.Sprite("sprites/weapons/Weapon" + std::to_string(i), IconArt::Weapon(i)));
    }
    for (int i = 0; i < kBulletSkins; ++i) {
        // Bullets are cheaper: 600 for item 1, up to 1800 for item 7.
        skins.push_back({{"idSkin", i}, {"numberCoinUnlock", i == 0 ? 0 : 400 + 200 * i}});
        skinIcons.push_back(out.Sprite("sprites/bullets/Bullet" + std::to_string(i), IconArt::Bullet(i)));
    }
    out.DataAsset("DataShopSkin", "DataShopSkin", "The shop catalogue: item i sits at position i.",
                  {{"listDataShopHats", hats}, {"listDataShopSkins", skins}});
    const std::string coin = out.Sprite("sprites/icons/Coin", IconArt::Coin());
    // The order in ListIconSprKey matters: the owned look comes first, the empty one second.
    const std::string keyOwned = out.Sprite("sprites/icons/KeyOwned", IconArt::Key(true));
    const std::string keyEmpty = out.Sprite("sprites/icons/KeyEmpty", IconArt::Key(false));
    out.DataAsset("DataTexture", "DataTexture", "Shop item icons by item id, the coin and the two key looks.",
                  {{"ListIconHats", hatIcons},
                   {"ListIconSkins", skinIcons},
                   {"IconCoin", coin},
                   {"ListIconSprKey", Json::array({keyOwned, keyEmpty})}});

    // Weapons and bullets take turns; six steps fill the track for each.
    Json track = Json::array();
    // Starts at 1 because item 0 is free from the start. The two checks let the counts differ: the
    // longer list simply runs on alone. With eight of each the track has 14 entries, weapon 1,
    // bullet 1, weapon 2 and so on, 84 steps in all.
    for (int i = 1; i < std::max(kWeaponSkins, kBulletSkins); ++i) {
        if (i < kWeaponSkins)
            track.push_back({{"Type", "WEAPON"}, {"Id", i}, {"NumberWin", 6}});
        if (i < kBulletSkins)
            track.push_back({{"Type", "BULLET"}, {"Id", i}, {"NumberWin", 6}});
    }
    out.DataAsset("DataRewardEndGame", "DataRewardEndGame",
                  "The end-of-level reward track over the shop items.", {{"Datas", track}});
}

void House(Output& out) {
    Json rows = Json::array();
    // Rows follow kHouseItems and columns the level, 17 pictures in total. The rows differ in
    // length, so a reader can't assume a fixed number of levels. The item's index also selects the
    // drawing in IconArt::HouseItem.
    for (std::size_t item = 0; item < kHouseItems.size(); ++item) {
        Json row = Json::array();
        for (int level = 0; level < kHouseItems[item].levels; ++level)
            row.push_back(
                out.Sprite("sprites/house/" + std::string(kHouseItems[item].name) + std::to_string(level),
                           IconArt::HouseItem(static_cast<int>(item), level, kHouseItems[item].levels)));
        rows.push_back(row);
    }
    const std::string coinCard = out.Sprite("sprites/house/CardCoin", IconArt::Card(0));
    const std::string videoCard = out.Sprite("sprites/house/CardVideo", IconArt::Card(1));
    // The description names the items by hand; update it along with kHouseItems.
    out.DataAsset("HouseSystemTexture", "HouseSystemTexture",
                  "The room's items (sofa, lamp, plant, rug, painting, bookshelf): one icon per level.",
                  {{"itemTextures", rows}, {"UIBackground", Json::array({coinCard, videoCard})}});
}

void Notifications(Output& out) {
    // Nested braces become JSON by their form: a list of pairs that start with a string turns into
    // an object, and a list of plain strings into an array.
    Json spin = {
        {"ListTitles", {"Your plush patrol misses you!", "Monsters spotted in town!", "Free spin waiting"}},
        {"ListContents",
         {"The fuzzy troublemakers are back. Grab your scope and save the hostages!",
          "A new wave of plush monsters is stomping around. Come take the shot!",
          "Your coins have been piling up. Tap to collect and upgrade your rifle."}}};
    Json openApp = {{"ListTitles", {"Time for a quick mission", "The town needs a sniper"}},
                    {"ListContents",
                     {"One level, one minute: jump back in and clear the streets.",
                      "Hostages are waiting for you. Line up the shot!"}}};
    out.DataAsset("DataNotification", "DataNotification",
                  "Reminder texts. Both reminders draw from the Spin entry.",
                  {{"DictDataNoti", {{"Spin", spin}, {"Open_App", openApp}}}});
}

// The monster kind each of the first twenty levels introduces (its warning popup); empty when
// the level brings nothing new. One or two new kinds at a time, patrols and throwers mixed.
constexpr std::array<const char*, 20> kIntroduced = {
    "Fuzzo",  "Baby", "",      "Green",    "Jetpack", "",      "Mommy", "Orange",    "", "CoinBag",
    "Purple", "",     "Bunny", "WingBaby", "",        "Armor", "Blue",  "WingBunny", "", "Titan"};
// The class behind each kind a level can introduce.
const char* ClassOf(const std::string& kind) {
    // Covers the 14 kinds in kIntroduced. Most names stay the same, but some differ, such as
    // "Jetpack" to "FlyFuzzo", so a kind's name can't stand in for its class.
    static constexpr std::array<std::array<const char*, 2>, 14> kClasses = {{{"Fuzzo", "Fuzzo"},
                                                                             {"Baby", "Baby"},
                                                                             {"Green", "Green"},
                                                                             {"Jetpack", "FlyFuzzo"},
                                                                             {"Mommy", "Mommy"},
                                                                             {"Orange", "Orange"},
                                                                             {"CoinBag", "CoinFuzzo"},
                                                                             {"Purple", "Purple"},
                                                                             {"Bunny", "Bunny"},
                                                                             {"WingBaby", "FlyBaby"},
                                                                             {"Armor", "ArmorFuzzo"},
                                                                             {"Blue", "Blue"},
                                                                             {"WingBunny", "FlyBunny"},
                                                                             {"Titan", "Titan"}}};
    for (const auto& [name, cls] : kClasses)
        if (kind == name)
            return cls;
    // A kind without a row falls back to the plain monster silently. A newly introduced kind
    // therefore needs its row above.
    return "Fuzzo";
}

// The monsters of hand-made level n: the kind it introduces comes first, so the player meets
// it; the rest are drawn from the kinds met so far, the newer ones twice as often. One Titan at
// most: it is the boss.
std::vector<std::string> MonstersOf(int n, int count, uint64_t seed) {
    // Kinds of levels 1 to n, this level's own included. The list is never empty because level 1
    // introduces Fuzzo. The level must be 1 to 20, the length of kIntroduced.
    std::vector<std::string> known;
    for (int k = 0; k < n; ++k)
        if (*kIntroduced[k])
            known.push_back(ClassOf(kIntroduced[k]));
    std::vector<std::string> out;
    if (*kIntroduced[n - 1])
        out.push_back(ClassOf(kIntroduced[n - 1]));
    // The seed comes from the level's, so a level gets the same monsters on each run.
    SeededRandom rng(seed * 31u + 7u);
    while (static_cast<int>(out.size()) < count) {
        // The last four known kinds get a second ticket. At level 8 six kinds are known, so newer
        // is 2 and the draw has 6 + 4 = 10 tickets: 0 to 5 are the kinds themselves, 6 to 9 map to
        // 2 to 5 again. With four kinds or fewer all are doubled, which makes the draw even.
        const int newer = std::max(0, static_cast<int>(known.size()) - 4);
        // The upper bound has to be exclusive: in the example above, a 10 would map to index 6,
        // past the end of the list.
        int pick = rng.Int(0, static_cast<int>(known.size()) + (static_cast<int>(known.size()) - newer));
        if (pick >= static_cast<int>(known.size()))
            pick = newer + (pick - static_cast<int>(known.size()));
        // A second Titan is drawn again without using up a place. The loop ends only because other
        // kinds are known too; a list of Titan alone would never fill.
        if (known[pick] == "Titan" && std::count(out.begin(), out.end(), "Titan") > 0)
            continue;
        out.push_back(known[pick]);
    }
    return out;
}

// Levels by the sea; the others are in town.
constexpr std::array<int, 10> kBeachLevels = {3, 6, 9, 12, 14, 17, 20, 23, 26, 29};

// Levels 1 to 20 are described in full from the tables; later ones get starting values and keep
// the recipe's defaults for the rest.
LevelRecipe NormalLevel(int n) {
    LevelRecipe recipe;
    // The number is padded to two digits, so level 7 becomes "Level07" and file names sort in
    // level order.
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", n);
    recipe.name = name;
    recipe.topic =
        std::find(kBeachLevels.begin(), kBeachLevels.end(), n) != kBeachLevels.end() ? "Beach" : "CrowdCity";
    // A different seed for each level, 8919 for level 1, fixed by its number so the scene can be
    // made again unchanged.
    recipe.seed = 1000u + static_cast<uint64_t>(n) * 7919u;
    if (n <= 20) {
        // Difficulty rises: more monsters and hostages, a stricter hostage limit and a weaker
        // bullet (monsters take more hits).
        static constexpr int kEnemies[20] = {2, 2, 3, 3, 3, 4, 4, 4, 5, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 8};
        static constexpr int kHostages[20] = {2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6};
        // Both tables have one entry per level from 1, hence n - 1. The monster count must be set
        // before MonstersOf uses it below.
        recipe.enemies = kEnemies[n - 1];
        recipe.hostages = kHostages[n - 1];
        // 0 up to level 8, 1 for levels 9 to 14 and 2 from level 15.
        recipe.deathLimit = n < 9 ? 0 : n < 15 ? 1 : 2;
        // Falls evenly from 40 at level 1 to 26 at level 20, over 19 steps. Adding 9 before the
        // integer division rounds to the nearest: level 10 gives (126 + 9) / 19 = 7, so 33.
        recipe.damage = 40 - (14 * (n - 1) + 9) / 19;
        // Walks back to the latest introduction. Level 3 brings nothing new and shows level 2's
        // Baby. The search always ends, as level 1 has an entry.
        for (int k = n - 1; k >= 0; --k)
            if (*kIntroduced[k]) {
                recipe.icon = kIntroduced[k];
                break;
            }
        // Set only when this very level introduces a kind; an icon carried over from an earlier
        // level raises no warning.
        recipe.warning = *kIntroduced[n - 1] != 0;
        recipe.monsters = MonstersOf(n, recipe.enemies, recipe.seed);
        // From level 5, every third level strands a hostage on a roof.
        recipe.hostageOnRoof = n >= 5 && n % 3 == 2;
    } else {
        // Generated each time it loads: these are only the values before the draw.
        recipe.enemies = 4;
        recipe.hostages = 5;
        recipe.deathLimit = 2;
        recipe.damage = 30;
        recipe.icon = "Titan";
    }
    return recipe;
}

// Collects the recipes in build order, bonus levels first, then builds each scene and its entry in
// build.json in the same pass, so the two can't get out of step.
void Levels(Output& out) {
    LevelPalette::Write(out.files);
    std::vector<LevelRecipe> recipes;
    for (int b = 1; b <= 2; ++b) {
        LevelRecipe bonus;
        bonus.name = "Bonus" + std::to_string(b);
        bonus.topic = "Bonus";
        bonus.bonus = true;
        // Four monsters in the first bonus level and five in the second. The alternation below
        // makes two of the four and three of the five coin monsters.
        bonus.enemies = 3 + b;
        bonus.hostages = 0;
        bonus.damage = 40;
        bonus.buildingsMin = 10;
        bonus.seed = 77u + static_cast<uint64_t>(b);
        // Bonus rounds are about coins: coin-bag monsters with a plain one among them.
        for (int i = 0; i < bonus.enemies; ++i)
            bonus.monsters.push_back(i % 2 == 0 ? "CoinFuzzo" : "Fuzzo");
        recipes.push_back(bonus);
    }
    LevelRecipe tutorial;
    tutorial.name = "Tutorial";
    tutorial.topic = "CrowdCity";
    // The smallest case: one monster, one hostage and a damage of 50, above the 40 that level 1
    // starts from.
    tutorial.enemies = 1;
    tutorial.hostages = 1;
    tutorial.damage = 50;
    tutorial.seed = 5u;
    tutorial.monsters = {"Fuzzo"};
    recipes.push_back(tutorial);
    for (int n = 1; n <= 30; ++n)
        recipes.push_back(NormalLevel(n));

    // The game scene is only listed here, while the others are also built below. Level n ends up
    // at index n + 3: Level01 at 4 and Level30 at 33. Inserting a recipe earlier shifts every
    // level after it.
    Json build = Json::array({"scenes/Game"});
    for (const LevelRecipe& recipe : recipes) {
        out.Add("scenes/" + recipe.name + ".scene.json", LevelBuilder::Build(recipe));
        build.push_back("scenes/" + recipe.name);
    }
    // Build index = position: the game scene, two bonus levels, the tutorial, thirty levels.
    out.Add("build.json", JsonLayout::Dump(Json{{"scenes", build}}, 40) + "\n");
}

// Returns false when the file can't be opened and leaves the output as it was. Binary mode keeps
// line ends untouched, which the byte comparisons of both callers need.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), {});
    return true;
}

} // namespace

// The writers only append, so their order decides the order of the list and of the report in
// Differences, not the contents. Nothing is on disk until Write is called.
std::vector<GeneratedFile> ContentGenerator::Generate() {
    Output out;
    Guns(out);
    ClipSets(out);
    Faces(out);
    Shop(out);
    House(out);
    Notifications(out);
    Levels(out);
    BuildingPrefabs::Write(out.files);
    BuildingProps::Write(out.files);
    AnimationSet::Write(out.files);
    WeaponPrefabs::Write(out.files);
    HostagePrefabs::Write(out.files);
    PetPrefabs::Write(out.files);
    HousePrefabs::Write(out.files);
    ShopScreenSprites::Write(out.files);
    RatingArt::Write(out.files);
    ThrownPrefabs::Write(out.files);
    MonsterPrefabs::Write(out.files);
    AppIcon::Write(out.files);
    // The list is a member, so a plain return would copy all the pictures' bytes.
    return std::move(out.files);
}

// Stops at the first failure with the reason in error; files already written stay. It removes
// nothing, so files that are no longer generated remain until someone deletes them, and
// Differences lists those in the owned folders.
bool ContentGenerator::Write(const std::filesystem::path& root, const std::vector<GeneratedFile>& files,
                             std::string& error) {
    for (const auto& file : files) {
        const auto path = root / file.path;
        std::error_code ec;
        // An existing folder is no error but makes the call return false, so the error code is
        // tested instead of the result.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
        std::string current;
        if (ReadFile(path, current) && current == file.bytes)
            continue; // unchanged: keep the file's time stamp
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << file.bytes;
        // One test covers a failed open, a failed write and buffered bytes that don't reach the
        // file, since a stream keeps its failed state.
        if (!f.flush()) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

// Lists files that are missing or changed, in generated order, then leftovers sorted by name. An
// empty result means the generated files match and the owned folders hold nothing else.
std::vector<std::string> ContentGenerator::Differences(const std::filesystem::path& root,
                                                       const std::vector<GeneratedFile>& files) {
    std::vector<std::string> differ;
    std::set<std::string> made;
    for (const auto& file : files) {
        // Remembers matching paths too, or unchanged files would be reported as leftovers below.
        made.insert(file.path);
        std::string current;
        if (!ReadFile(root / file.path, current) || current != file.bytes)
            differ.push_back(file.path);
    }
    std::error_code ec;
    std::vector<std::string> stale;
    // Leftovers are looked for only in these folders; a stray file elsewhere goes unreported.
    for (const char* folder : kOwnedFolders) {
        ec.clear();
        // The error-code forms keep the walk from throwing. A folder that doesn't exist sets ec
        // and is skipped, and an error on the way ends the walk of that folder.
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) {
                // Generic form uses forward slashes on every platform, as the generated paths do;
                // otherwise the lookup would miss on Windows.
                const std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
                if (!made.count(rel))
                    stale.push_back(rel + " (not generated)");
            }
    }
    // Directory order is unspecified, so sorting keeps the report the same from machine to
    // machine.
    std::sort(stale.begin(), stale.end());
    differ.insert(differ.end(), stale.begin(), stale.end());
    return differ;
}
