/*
 * Keeps the names of the 32 physics layers in one process-wide table and turns names into layer
 * numbers and bit masks. Names() owns the table, which starts as DefaultTable() and is swapped for
 * another only at the end of a successful ParseLayerTable. Lookups read whatever table is current,
 * so a mask computed before a load keeps the numbering of the old names.
 */
#include "engine/physics/LayerMask.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

LayerMask::Table LayerMask::DefaultTable() {
    Table t;
    const std::pair<int, const char*> names[] = {{0, "Default"},         {1, "TransparentFX"},
                                                 {2, "Ignore Raycast"},  {3, "Sky"},
                                                 {4, "Water"},           {5, "UI"},
                                                 {6, "Bullet"},          {7, "Normal Bullet"},
                                                 {8, "Ground"},          {9, "Hostage"},
                                                 {10, "Part"},           {11, "Piece"},
                                                 {12, "BrickBreaker"},   {13, "Radgoll"},
                                                 {14, "BodyPart"},       {15, "PumpkinBreaker"},
                                                 {16, "Core"},           {18, "HostageKiller"},
                                                 {19, "Brick"},          {21, "Armour"},
                                                 {23, "Block"},          {24, "PumpkinBreaker2"},
                                                 {25, "LastShotBullet"}, {26, "GunBullet"},
                                                 {28, "Pumpkin"}};
    // Layers missing from the list (17, 20, 22, 27, 29, 30 and 31) keep an empty string, which
    // marks them as unnamed.
    for (auto& [layer, name] : names)
        t[layer] = name;
    return t;
}

LayerMask::Table& LayerMask::Names() {
    // Built on first use. Callers get a reference to the one table, which is how ParseLayerTable
    // replaces it.
    static Table table = DefaultTable();
    return table;
}

int LayerMask::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot.
    if (name.empty())
        return -1;
    const Table& t = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (t[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can be shifted into the top bit. "Ground" and "Brick" give 1<<8 |
    // 1<<19 = 524544.
    unsigned mask = 0;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

namespace {
bool Fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}
} // namespace

bool LayerMask::ParseLayerTable(std::string_view json, std::string* error) {
    // Parses without exceptions and accepts comments in the text; bad input comes back as a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object())
        return Fail(error, "layer table: not a JSON object");
    auto it = doc.find("layers");
    if (it == doc.end() || !it->is_object())
        return Fail(error, "layer table: missing object \"layers\"");
    // Starts with no names, so a layer the file leaves out becomes unnamed rather than keeping its
    // default.
    Table table;
    for (auto& [key, value] : it->items()) {
        int layer = -1;
        std::istringstream in(key);
        // The whole key must be a number: "8" passes, "8x" stops before the end, and "32" is out
        // of range.
        if (!(in >> layer) || !in.eof() || layer < 0 || layer >= kLayerCount)
            return Fail(error, "layer table: \"" + key + "\" is not a layer number 0..31");
        if (!value.is_string())
            return Fail(error, "layer table: the name of layer " + key + " is not a string");
        table[layer] = value.get<std::string>();
    }
    // NameToLayer returns the lowest match, so a repeated name would make the higher layer
    // unreachable.
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = i + 1; j < kLayerCount; ++j)
            if (!table[i].empty() && table[i] == table[j])
                return Fail(error, "layer table: name \"" + table[i] + "\" is used by layers " +
                                       std::to_string(i) + " and " + std::to_string(j));
    Names() = std::move(table);
    return true;
}

bool LayerMask::LoadLayerTable(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Fail(error, "layer table: cannot open " + path);
    std::ostringstream text;
    text << file.rdbuf();
    std::string inner;
    // The parser's message goes to a local string first, so that the path can be put in front.
    if (!ParseLayerTable(text.str(), &inner))
        return Fail(error, path + ": " + inner);
    return true;
}

} // namespace engine
