/*
 * Checks the layer table in layers.json against the layer numbers and names listed here, then
 * checks the objects of every scene and prefab against that table. Check first turns the table
 * into two maps, number to name and name to number, and reports doubled names and missing entries.
 * Only then does it go through the files, because CheckNode needs the finished number map.
 * CheckNode and CheckNodes call each other down the object tree, and a chain of Trail links
 * remembers the way back up for fault messages.
 */
#include "game/content/LayerRules.h"
#include "game/content/ContentNode.h"

#include <map>
#include <set>

#include "game/content/ContentDocs.h"

namespace {

using contentnode::NameOf;

using engine::FaultLevel;

constexpr const char* kTableFile = "layers.json";

struct NumberedLayer {
    int number;
    const char* role;
};
// The layers the game compares by number.
constexpr NumberedLayer kNumbered[] = {{8, "ground"},
                                       {9, "hostages"},
                                       {12, "brick breakers"},
                                       {14, "monster body parts"},
                                       {15, "pumpkin breakers"},
                                       {18, "hostage killers"},
                                       {19, "building bricks"},
                                       {21, "armour plates"},
                                       {23, "intact buildings"},
                                       {24, "pumpkin breakers"},
                                       {25, "the last-shot bullet"},
                                       {26, "the gun's bullet"},
                                       {28, "pumpkins"}};
// The layers the game looks up by name.
constexpr const char* kNamed[] = {"Sky",  "Bullet", "Water",   "Normal Bullet",
                                  "Part", "Piece",  "Radgoll", "Core"};

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The comparison is strict, so a file called just ".prefab.json", with nothing before the
    // suffix, does not match.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The objects from a root down to one object; its path is spelled out only for a fault.
struct Trail {
    // Points into the caller's stack frame and is null for a top object. A Trail is valid only
    // while the walk that made it is still running, so it must not be stored.
    const Trail* up;
    const nlohmann::json& node;
};

std::string PathOf(const Trail& at) {
    const std::string name = NameOf(at.node);
    if (!at.up)
        return name;
    const std::string prefix = PathOf(*at.up);
    // An empty prefix adds no slash: under an unnamed top object, a child "Arm" is reported as
    // "Arm", not "/Arm".
    return prefix.empty() ? name : prefix + "/" + name;
}

// Declared ahead because CheckNode and CheckNodes are mutually recursive.
void CheckNodes(const nlohmann::json& nodes, const Trail* up, const std::string& file,
                const std::map<int, std::string>& table, engine::ContentReport& report);

// Objects on layers without a name: the code's name lookups and masks would miss them.
void CheckNode(const nlohmann::json& node, const Trail* up, const std::string& file,
               const std::map<int, std::string>& table, engine::ContentReport& report) {
    if (!node.is_object())
        return;
    const Trail here{up, node};
    if (auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer()) {
        // Read as 64 bits and range-tested before the cast to int. A huge value such as 4294967304
        // would otherwise narrow to 8 on common platforms and pass as a named layer.
        const auto n = layer->get<std::int64_t>();
        if (n >= 0 && n <= 31 && !table.count(static_cast<int>(n)))
            report.Add(FaultLevel::Error, file, PathOf(here),
                       "is on layer " + std::to_string(n) + ", which " + kTableFile + " does not name");
    }
    if (auto children = node.find("children"); children != node.end())
        CheckNodes(*children, &here, file, table, report);
}

void CheckNodes(const nlohmann::json& nodes, const Trail* up, const std::string& file,
                const std::map<int, std::string>& table, engine::ContentReport& report) {
    if (!nodes.is_array())
        return;
    for (const auto& node : nodes)
        CheckNode(node, up, file, table, report);
}

} // namespace

void LayerRules::Check(ContentDocs& docs, engine::ContentReport& report) {
    // An unreadable table is the loader's fault to report.
    const nlohmann::json* doc = docs.Get(kTableFile);
    // Without a usable table the whole check stops; going on with an empty one would report every
    // object that has a layer from 0 to 31.
    if (!doc || !doc->is_object())
        return;
    auto layers = doc->find("layers");
    if (layers == doc->end() || !layers->is_object())
        return;
    std::map<int, std::string> table;
    std::map<std::string, int> byName;
    for (const auto& [key, value] : layers->items()) {
        // A value that is not a string gives its number no name, so a number listed in kNumbered
        // is then reported below as unnamed.
        if (!value.is_string())
            continue;
        int number = -1;
        try {
            // std::stoi throws for a key that does not start with a number or does not fit an int;
            // such a key is left out of both maps.
            number = std::stoi(key);
        } catch (const std::exception&) {
            continue;
        }
        const std::string name = value.get<std::string>();
        // emplace keeps the first number seen for a name. The json object yields its keys in
        // string order, so if "10" and "9" are both called "Part", "10" comes first and the fault
        // is placed at layers/9, naming layer 10.
        if (auto [it, fresh] = byName.emplace(name, number); !fresh)
            report.Add(FaultLevel::Error, kTableFile, "layers/" + key,
                       "\"" + name + "\" also names layer " + std::to_string(it->second) +
                           "; a lookup by name would find only one");
        // A doubled name is still stored under its number, so objects on that layer are not
        // reported as well.
        table[number] = name;
    }
    for (const NumberedLayer& l : kNumbered)
        if (!table.count(l.number))
            report.Add(FaultLevel::Error, kTableFile, "layers/" + std::to_string(l.number),
                       std::string("layer ") + std::to_string(l.number) + " (" + l.role +
                           ") has no name; the game tests objects on it by number");
    for (const char* name : kNamed)
        if (!byName.count(name))
            report.Add(FaultLevel::Error, kTableFile, "layers",
                       std::string("no layer is named \"") + name + "\"; the game looks it up by name");

    for (const std::string& file : docs.files()) {
        const bool scene = EndsWith(file, ".scene.json");
        if (!scene && !EndsWith(file, ".prefab.json"))
            continue;
        const nlohmann::json* content = docs.Get(file);
        if (!content)
            continue;
        // A scene keeps its top objects in an "objects" array, while a prefab document is itself
        // the root object. Both start with no parent, so fault paths begin at the top object's
        // name.
        if (scene) {
            if (auto objects = content->find("objects"); objects != content->end())
                CheckNodes(*objects, nullptr, file, table, report);
        } else {
            CheckNode(*content, nullptr, file, table, report);
        }
    }
}
