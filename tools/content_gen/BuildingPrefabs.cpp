/*
 * Turns a table of building designs into prefab JSON, where each root holds two versions of one
 * building: a drawn intact block and an inactive twin made of separate bricks. Write gives each
 * design its own Plan, whose Build runs one family method; that method draws intact parts with
 * Visual, collects bricks with Add and sets the two heights. Build then joins the results into the
 * two nodes, so the family method has to come first. The lookups read a cached list made from the
 * same table and the same Id, so ids and file names agree.
 */
#include "tools/content_gen/BuildingPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/LevelPalette.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";
constexpr int kBlockLayer = 23;
constexpr int kBrickLayer = 19;
// Bricks are a little smaller than their cells: the seams show once the building is broken,
// and neighbouring trigger volumes never overlap (no contact pairs between resting bricks).
constexpr double kSeam = 0.04;
// The lowest course floats this high, clear of the ground's collider.
constexpr double kLift = 0.02;
constexpr double kWall = 0.3;
constexpr double kPi = 3.14159265358979323846;

struct V3 {
    double x = 0, y = 0, z = 0;
};

// Two decimals keep the output short. The comparison also drops the sign of a negative zero:
// -0.004 rounds to -0.0, which would otherwise be written that way.
double Round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

Json Vec(const V3& v) {
    return Json::array({Round2(v.x), Round2(v.y), Round2(v.z)});
}

// Leaves out what is at its default, so a missing key means zero position, zero rotation or unit
// scale. Position and rotation are tested after rounding, since 0.004 would print as 0; scale is
// tested as given.
Json Node(const std::string& name, V3 pos = {}, V3 rot = {}, V3 scale = {1, 1, 1}) {
    Json n;
    n["name"] = name;
    if (Round2(pos.x) != 0 || Round2(pos.y) != 0 || Round2(pos.z) != 0)
        n["position"] = Vec(pos);
    if (Round2(rot.x) != 0 || Round2(rot.y) != 0 || Round2(rot.z) != 0)
        n["rotation"] = Vec(rot);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1)
        n["scale"] = Vec(scale);
    return n;
}

Json Drawn(const std::string& mesh, const std::string& material) {
    return Json::array(
        {{{"type", "MeshFilter"}, {"mesh", LevelPalette::Mesh(mesh)}},
         {{"type", "MeshRenderer"}, {"materials", Json::array({LevelPalette::Material(material)})}}});
}

// Takes scale before rotation, the reverse of Node. Both are V3, so swapped arguments still
// compile.
Json Shape(const std::string& name, const std::string& mesh, const std::string& material, V3 pos, V3 scale,
           V3 rot = {}) {
    Json n = Node(name, pos, rot, scale);
    n["components"] = Drawn(mesh, material);
    return n;
}

enum class Family { House, Hut, Tower, Shop, Stepped, Round, Toy };

// These strings end up in Template::family, where Family and ForTopic compare them by spelling. A
// new enumerator needs a case here and in Plan::Build.
const char* FamilyName(Family f) {
    switch (f) {
    case Family::House:
        return "House";
    case Family::Hut:
        return "Hut";
    case Family::Tower:
        return "Tower";
    case Family::Shop:
        return "Shop";
    case Family::Stepped:
        return "Stepped";
    case Family::Round:
        return "Round";
    case Family::Toy:
        return "Toy";
    }
    return "";
}

// One row of input, with wall and roof as palette material names. Toy takes them as the colours of
// its first two blocks and works out its heights from w, not h.
struct Design {
    const char* name;
    Family family;
    double w, d, h; // footprint and wall height
    const char* wall;
    const char* roof;
};

// Footprints stay within a spawn lot (3.2 m); levels scale the bigger plots up.
const std::vector<Design>& Designs() {
    static const std::vector<Design> list = {
        {"HouseRed", Family::House, 3.0, 3.0, 2.6, "BrickRed", "RoofBlue"},
        {"HouseCream", Family::House, 3.0, 3.0, 2.6, "BrickCream", "RoofRed"},
        {"HouseBlue", Family::House, 3.0, 3.0, 2.6, "BrickBlue", "RoofYellow"},
        {"HutBlue", Family::Hut, 2.6, 2.4, 2.2, "ToyBlue", "RoofRed"},
        {"HutYellow", Family::Hut, 2.6, 2.4, 2.2, "ToyYellow", "RoofBlue"},
        {"TowerMint", Family::Tower, 2.8, 2.8, 6.6, "BrickMint", "RoofGreen"},
        {"TowerLilac", Family::Tower, 2.8, 2.8, 6.6, "BrickLilac", "RoofBrown"},
        {"ShopOrange", Family::Shop, 3.2, 2.6, 2.8, "BrickOrange", "Frame"},
        {"ShopPink", Family::Shop, 3.2, 2.6, 2.8, "BrickPink", "Frame"},
        {"SteppedBlue", Family::Stepped, 3.2, 3.0, 3.6, "BrickBlue", "RoofRed"},
        {"SteppedCream", Family::Stepped, 3.2, 3.0, 3.6, "BrickCream", "RoofGreen"},
        {"RoundPink", Family::Round, 3.0, 3.0, 4.2, "BrickPink", "RoofBlue"},
        {"RoundMint", Family::Round, 3.0, 3.0, 4.2, "BrickMint", "RoofRed"},
        {"ToyStackA", Family::Toy, 3.0, 3.0, 3.0, "ToyRed", "ToyYellow"},
        {"ToyStackB", Family::Toy, 3.0, 3.0, 3.0, "ToyBlue", "ToyGreen"},
    };
    return list;
}

struct Brick {
    int section = 0;
    V3 pos, size, rot;
    std::string material;
    std::string mesh = "Cube";
};

// A flat piece on the intact block's front (window, door, shop window).
struct Feature {
    V3 pos, size, rot;
    std::string material;
};

// Keeps the intact look and the bricks as separate records: Visual adds to the first, Add to the
// second, so a part seen both before and after breaking goes to both, as the chimney does. Call
// Build once per object, as a second call would append to the same lists.
class Plan {
public:
    explicit Plan(const Design& d) : d_(d) {}

    Json Build() {
        switch (d_.family) {
        case Family::House:
        case Family::Hut:
            House();
            break;
        case Family::Tower:
            Tower();
            break;
        case Family::Shop:
            Shop();
            break;
        case Family::Stepped:
            Stepped();
            break;
        case Family::Round:
            Round();
            break;
        case Family::Toy:
            Toy();
            break;
        }
        // One running number keeps the names distinct: HouseRed gets Door0 and Door1 from the two
        // lower courses, then Window2 and Window3.
        for (const Feature& f : features_)
            AddChild(block_, Shape(f.material + std::to_string(featureCount_++), "Cube", f.material, f.pos,
                                   f.size, f.rot));

        // block_ just collects children; the real node is made here so that layer and components
        // come before them in the ordered JSON. For HouseRed the trigger is 4.35 high and the
        // bake's box 2.6.
        Json block = Node("Block");
        block["layer"] = kBlockLayer;
        // The trigger covers the roof too, so a shot at the roof hits the building; the bake
        // sees the walls only.
        block["components"] = Json::array({{{"type", "BoxCollider"},
                                            {"center", Vec({0, top_ / 2, 0})},
                                            {"size", Vec({d_.w, top_, d_.d})},
                                            {"isTrigger", true}},
                                           {{"type", "NavMeshSource"},
                                            {"center", Vec({0, wallTop_ / 2, 0})},
                                            {"size", Vec({d_.w, wallTop_, d_.d})},
                                            {"walkable", false}},
                                           {{"type", "Apartment"}}});
        block["children"] = block_["children"];

        Json root = Node(d_.name);
        root["children"] = Json::array({block, Broken()});
        return root;
    }

private:
    // The first call finds no "children" key: operator[] adds a null there and push_back turns it
    // into an array.
    static void AddChild(Json& node, Json child) { node["children"].push_back(std::move(child)); }

    void Add(int section, V3 pos, V3 size, const std::string& material, V3 rot = {},
             const std::string& mesh = "Cube") {
        bricks_.push_back({section, pos, size, rot, material, mesh});
    }
    void Visual(const std::string& name, const std::string& mesh, const std::string& material, V3 pos,
                V3 scale, V3 rot = {}) {
        AddChild(block_, Shape(name, mesh, material, pos, scale, rot));
    }

    // The broken twin: bricks named after their section, the most central brick of each section
    // first in its list (a destroying hit breaks each section around its first brick), and the
    // front's first brick as child 0 (a shot on the intact block breaks the section holding it).
    Json Broken() {
        std::array<std::vector<std::size_t>, 5> bySection;
        for (std::size_t i = 0; i < bricks_.size(); ++i)
            bySection[static_cast<std::size_t>(bricks_[i].section)].push_back(i);
        Json broken = Node("Broken");
        broken["active"] = false;
        Json component = {{"type", "BrokenBuilding"}};
        std::vector<Json> nodes;
        for (std::size_t s = 0; s < bySection.size(); ++s) {
            auto& list = bySection[s];
            V3 c;
            for (std::size_t i : list) {
                c.x += bricks_[i].pos.x;
                c.y += bricks_[i].pos.y;
                c.z += bricks_[i].pos.z;
            }
            // An empty section would divide by zero; with 1 its centre is the origin and its list
            // is written as an empty array.
            const double n = static_cast<double>(std::max<std::size_t>(1, list.size()));
            c = {c.x / n, c.y / n, c.z / n};
            auto dist = [&](std::size_t i) {
                const V3& p = bricks_[i].pos;
                return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z);
            };
            // Squared distances give the same order without a root. Bricks at equal distance keep
            // the order they were added in, so regenerating gives the same names.
            std::stable_sort(list.begin(), list.end(),
                             [&](std::size_t a, std::size_t b) { return dist(a) < dist(b); });
            Json refs = Json::array();
            for (std::size_t k = 0; k < list.size(); ++k) {
                char name[32];
                std::snprintf(name, sizeof name, "%s%02zu", sections_[s], k);
                const Brick& b = bricks_[list[k]];
                Json node = Shape(name, b.mesh, b.material, b.pos, b.size, b.rot);
                node["layer"] = kBrickLayer;
                node["components"].push_back({{"type", "Brick"}});
                node["components"].push_back({{"type", "Rigidbody"}, {"mass", 0.5}, {"isKinematic", true}});
                node["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}});
                nodes.push_back(std::move(node));
                // The path has to repeat the node's name exactly, with its parent in front. The
                // number is the rank after sorting, so a change of brick sizes can renumber a
                // section.
                refs.push_back(std::string("Broken/") + name);
            }
            component["brickList" + std::to_string(s + 1)] = refs;
        }
        broken["components"] = Json::array({component});
        broken["children"] = Json::array();
        for (Json& n : nodes)
            broken["children"].push_back(std::move(n));
        return broken;
    }

    // Four walls of a box standing at height y0, `courses` high, bricks about `length` long.
    // `front(course, column, columns)` names the material of a front cell that is not wall
    // (a window or the door); such cells also get a flat piece on the intact block.
    void Walls(V3 at, double w, double d, double h, int courses, double length,
               const std::function<std::string(int, int, int)>& front, int back = 3, int left = 1,
               int right = 2, int frontSection = 0) {
        // The lift comes off the height before the division, so the top course still ends at h:
        // HouseRed gets (2.6 - 0.02) / 4 = 0.645 per course.
        const double ch = (h - kLift) / courses;
        // The wanted length is rounded to a whole number of bricks, which then stretch to fit: a
        // shop's 3.2 / 1.1 is 2.91, so 3 columns of about 1.07. The minimum of 1 keeps the
        // division valid on short walls.
        const int m = std::max(1, static_cast<int>(std::lround(w / length)));
        const double bw = w / m;
        // The side walls run between the front and back ones, so bricks don't overlap at the
        // corners. HouseRed has 3 - 0.6 = 2.4 left, which makes 2 bricks of 1.2.
        const double span = d - 2 * kWall;
        const int k = std::max(1, static_cast<int>(std::lround(span / length)));
        const double bd = span / k;
        for (int c = 0; c < courses; ++c) {
            const double y = at.y + kLift + ch * (c + 0.5);
            for (int i = 0; i < m; ++i) {
                const double x = at.x - w / 2 + bw * (i + 0.5);
                const std::string special = front ? front(c, i, m) : std::string();
                Add(frontSection, {x, y, at.z + d / 2 - kWall / 2}, {bw - kSeam, ch - kSeam, kWall},
                    special.empty() ? d_.wall : special);
                // The piece is 0.08 thick with its centre 0.03 outside the wall: its back is
                // buried by 0.01 and its face stands 0.07 out, so neither shares a plane with the
                // body's face.
                if (!special.empty())
                    features_.push_back({{x, y, at.z + d / 2 + 0.03},
                                         {bw * (special == "Door" ? 0.6 : 0.66), ch * 0.72, 0.08},
                                         {},
                                         special});
                Add(back, {x, y, at.z - d / 2 + kWall / 2}, {bw - kSeam, ch - kSeam, kWall}, d_.wall);
            }
            for (int j = 0; j < k; ++j) {
                const double z = at.z - span / 2 + bd * (j + 0.5);
                Add(left, {at.x - w / 2 + kWall / 2, y, z}, {kWall, ch - kSeam, bd - kSeam}, d_.wall);
                Add(right, {at.x + w / 2 - kWall / 2, y, z}, {kWall, ch - kSeam, bd - kSeam}, d_.wall);
            }
        }
    }

    // Flat roof slabs over a w x d area at height y.
    void FlatRoof(V3 at, double w, double d, int nx, int nz, const std::string& material) {
        // A slab is 0.24 thick with its centre at 0.12, so it rests on at.y and ends 0.24 above.
        // Shop's top_ and the flatRoof value in All rely on that.
        const double sx = w / nx, sz = d / nz;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j)
                Add(4, {at.x - w / 2 + sx * (i + 0.5), at.y + 0.12, at.z - d / 2 + sz * (j + 0.5)},
                    {sx - kSeam, 0.24, sz - kSeam}, material);
    }

    void Body(double w, double h, double d, V3 at = {}) {
        Visual("Body", "Cube", d_.wall, {at.x, at.y + h / 2, at.z}, {w, h, d});
    }

    // --- Families. ---

    // A gabled house: windows upstairs, a two-course door in the middle.
    void House() {
        const bool hut = d_.family == Family::Hut;
        const int courses = 4;
        Body(d_.w, d_.h, d_.d);
        // Houses and huts both come out at 3 columns, so m / 2 is column 1, the true middle. The
        // windows of course 2 are on either side of it, and course 3 is plain wall.
        Walls({}, d_.w, d_.d, d_.h, courses, hut ? 0.9 : 1.0, [hut](int c, int i, int m) -> std::string {
            if (i == m / 2 && c < 2)
                return "Door";
            if (!hut && c == 2 && i != m / 2)
                return "Window";
            if (hut && c == 2 && i != m / 2)
                return "Window";
            return "";
        });
        // The gable faces the front: a cube turned 45 degrees about z, its lower half inside the
        // body, so the front shows a triangle.
        const double e = d_.w / 2 + 0.25;
        // A square turned by 45 degrees reaches out by half its diagonal, side * sqrt(2) / 2 = e.
        // For w = 3 that is 1.75: the ridge is 1.75 above the walls and the eaves stick out by
        // 0.25.
        const double side = e * std::sqrt(2.0);
        // Slightly shallower than the house, so the gable lies 0.02 behind the wall's face. In one
        // plane the two would flicker.
        const double depth = d_.d - 0.04;
        Visual("Roof", "Cube", d_.roof, {0, d_.h, 0}, {side, side, depth}, {0, 0, 45});
        // Four slabs cover the two slopes, a front and a back half on each. A slope runs from the
        // ridge to the eaves, so its middle is at e / 2 both ways and its length is e * sqrt(2),
        // the same as side. The angle's sign follows s, so both slopes fall outwards.
        for (int s : {-1, 1})
            for (int half : {-1, 1})
                Add(4, {s * e / 2, d_.h + e / 2, half * depth / 4}, {side - kSeam, 0.24, depth / 2 - kSeam},
                    d_.roof, {0, 0, -s * 45.0});
        if (!hut) {
            const V3 chimney{d_.w * 0.22, d_.h + e * 0.75, -d_.d * 0.15};
            Visual("Chimney", "Cube", d_.wall, chimney, {0.45, 1.1, 0.45});
            Add(4, chimney, {0.45, 1.1, 0.45}, d_.wall);
        }
        top_ = d_.h + e;
        wallTop_ = d_.h;
    }

    // A tall block of flats: a window on every other course, a water tank on the roof.
    void Tower() {
        Body(d_.w, d_.h, d_.d);
        Walls({}, d_.w, d_.d, d_.h, 8, 1.4, [](int c, int i, int) -> std::string {
            if (c == 0 && i == 0)
                return "Door";
            return c % 2 == 1 ? "Window" : "";
        });
        Visual("RoofEdge", "Cube", d_.roof, {0, d_.h + 0.12, 0}, {d_.w + 0.3, 0.24, d_.d + 0.3});
        FlatRoof({0, d_.h, 0}, d_.w + 0.3, d_.d + 0.3, 2, 2, d_.roof);
        // The cylinder mesh is 2 units tall at scale 1, so 0.5 gives a tank 1 high. It reaches
        // from 0.25 to 1.25 above the walls, which is where top_ below comes from.
        const V3 tank{d_.w * 0.2, d_.h + 0.75, -d_.d * 0.15};
        Visual("Tank", "Cylinder", "Frame", tank, {1.0, 0.5, 1.0});
        Add(4, tank, {1.0, 0.5, 1.0}, "Frame", {}, "Cylinder");
        top_ = d_.h + 1.25;
        wallTop_ = d_.h;
    }

    // A shop: a wide window and a door below a striped awning.
    void Shop() {
        Body(d_.w, d_.h, d_.d);
        Walls({}, d_.w, d_.d, d_.h, 4, 1.1, [](int c, int i, int m) -> std::string {
            if (i == m - 1)
                return c == 0 ? "Door" : "";
            return c < 2 ? "Window" : "";
        });
        Visual("RoofEdge", "Cube", "Frame", {0, d_.h + 0.12, 0}, {d_.w + 0.25, 0.24, d_.d + 0.25});
        FlatRoof({0, d_.h, 0}, d_.w + 0.25, d_.d + 0.25, 2, 2, "Frame");
        // Half the depth of 1.1 is the 0.55 in z, which brings the inner edge close to the wall;
        // the 18 degrees about x lower the outer edge. Section 0 puts it among the front's bricks.
        const V3 awning{0, d_.h * 0.74, d_.d / 2 + 0.55};
        Visual("Awning", "Cube", "Awning", awning, {d_.w * 0.9, 0.12, 1.1}, {18, 0, 0});
        Add(0, awning, {d_.w * 0.9, 0.12, 1.1}, "Awning", {18, 0, 0});
        top_ = d_.h + 0.24;
        wallTop_ = d_.h;
    }

    // A low block with a smaller one on top, set back from the front.
    void Stepped() {
        Body(d_.w, d_.h, d_.d);
        Walls({}, d_.w, d_.d, d_.h, 4, 1.1, [](int c, int i, int m) -> std::string {
            if (c == 0 && i == m / 2)
                return "Door";
            return c == 2 ? "Window" : "";
        });
        FlatRoof({0, d_.h, 0}, d_.w, d_.d, 2, 2, d_.roof);
        // These factors keep the upper block on the lower one: for 3.2 x 3.0 it is 1.92 x 1.95,
        // with its front at z 0.675 against 1.5 and its left side at x -1.44 against -1.6.
        const double uw = d_.w * 0.6, ud = d_.d * 0.65, uh = 2.0;
        const V3 upper{-d_.w * 0.15, d_.h + 0.24, -d_.d * 0.1};
        Visual("Upper", "Cube", d_.wall, {upper.x, upper.y + uh / 2, upper.z}, {uw, uh, ud});
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int c = 0; c < 2; ++c)
                    Add(4,
                        {upper.x - uw / 4 + uw / 2 * i, upper.y + uh / 4 + uh / 2 * c,
                         upper.z - ud / 4 + ud / 2 * j},
                        {uw / 2 - kSeam, uh / 2 - kSeam, ud / 2 - kSeam},
                        c == 1 && j == 1 ? "Window" : d_.wall);
        const V3 edge{upper.x, upper.y + uh + 0.12, upper.z};
        Visual("RoofEdge", "Cube", d_.roof, edge, {uw + 0.25, 0.24, ud + 0.25});
        Add(4, edge, {uw + 0.25, 0.24, ud + 0.25}, d_.roof);
        top_ = upper.y + uh + 0.24;
        wallTop_ = d_.h;
    }

    // A round tower under a dome: wall segments in a ring, a quarter of the ring per side.
    void Round() {
        const double dia = std::min(d_.w, d_.d);
        Visual("Body", "Cylinder", d_.wall, {0, d_.h / 2, 0}, {dia, d_.h / 2, dia});
        constexpr int kSegments = 8, kCourses = 5;
        // The ring runs through the middle of the wall, 0.15 inside the body's surface: for a
        // diameter of 3, r is 1.35 and each of the 8 flat segments is about 1.06 long.
        const double r = dia / 2 - kWall / 2;
        const double segment = 2 * kPi * r / kSegments;
        const double ch = (d_.h - kLift) / kCourses;
        for (int c = 0; c < kCourses; ++c)
            for (int k = 0; k < kSegments; ++k) {
                // The half step puts the joints on the axes, so each side gets two whole segments;
                // the front has 22.5 and 337.5 degrees. Angles grow from +z towards +x, which
                // makes k = 1 and 2 the right side.
                const double angle = 22.5 + 45.0 * k; // degrees from +z about y
                const double a = angle * kPi / 180.0;
                // 0 front (+z), 1 left (-x), 2 right (+x), 3 back.
                const int section = (k == 0 || k == 7) ? 0 : (k <= 2 ? 2 : (k <= 4 ? 3 : 1));
                std::string material = d_.wall;
                if (section == 0 && (c == 1 || c == 3))
                    material = "Window";
                if (k == 0 && c == 0)
                    material = "Door";
                const double y = kLift + ch * (c + 0.5);
                Add(section, {r * std::sin(a), y, r * std::cos(a)}, {segment - kSeam, ch - kSeam, kWall},
                    material, {0, angle, 0});
                if (material != d_.wall)
                    features_.push_back({{(dia / 2 + 0.02) * std::sin(a), y, (dia / 2 + 0.02) * std::cos(a)},
                                         {segment * 0.6, ch * 0.72, 0.08},
                                         {0, angle, 0},
                                         material});
            }
        const double dome = dia + 0.3;
        // Centred on the wall top, so half its height counts towards top_: 4.2 + 3 * 0.35 = 5.25.
        Visual("Dome", "Sphere", d_.roof, {0, d_.h, 0}, {dome, dia * 0.7, dome});
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                Add(4, {(i ? 1 : -1) * dome / 4, d_.h + 0.05, (j ? 1 : -1) * dome / 4},
                    {dome / 2 - kSeam, dia * 0.45, dome / 2 - kSeam}, d_.roof, {}, "Sphere");
        top_ = d_.h + dia * 0.35;
        wallTop_ = d_.h;
    }

    // Stacked play blocks cut into cubes: the base in three slices, then the upper blocks.
    void Toy() {
        const auto& colours = LevelPalette::ToyColours();
        // Picks a colour some steps further along the palette, wrapping at the end. A name that
        // isn't found counts as the first entry. The palette must not be empty, or the remainder
        // would divide by zero.
        auto colourAfter = [&](const char* first, int step) {
            const auto it = std::find(colours.begin(), colours.end(), first);
            const std::size_t at = it == colours.end() ? 0 : static_cast<std::size_t>(it - colours.begin());
            return colours[(at + static_cast<std::size_t>(step)) % colours.size()];
        };
        struct Stack {
            double size;
            int cells;
            double yaw;
            std::string material;
        };
        const std::array<Stack, 3> stacks = {{{d_.w, 3, 0, d_.wall},
                                              {d_.w * 0.77, 2, 12, d_.roof},
                                              {d_.w * 0.6, 2, 0, colourAfter(d_.roof, 2)}}};
        // The base of the next block: 0, 3.0 and 5.31 for w = 3, and 7.11 once the loop ends,
        // which becomes wallTop_.
        double y = 0;
        for (std::size_t s = 0; s < stacks.size(); ++s) {
            const Stack& st = stacks[s];
            Visual("Block" + std::to_string(s), "Cube", st.material, {0, y + st.size / 2, 0},
                   {st.size, st.size, st.size}, {0, st.yaw, 0});
            const double cell = st.size / st.cells;
            const double a = st.yaw * kPi / 180.0;
            for (int i = 0; i < st.cells; ++i)
                for (int j = 0; j < st.cells; ++j)
                    for (int c = 0; c < st.cells; ++c) {
                        // Positions before the yaw. The call below turns them about the vertical
                        // axis by the same angle as the cubes themselves, so the cubes of the
                        // block at 12 degrees still line up.
                        const double lx = -st.size / 2 + cell * (i + 0.5);
                        const double lz = -st.size / 2 + cell * (j + 0.5);
                        // Base slices front to back are sections 0, 1 and 3; the upper blocks 2 and 4.
                        const int section = s == 0 ? (j == 2 ? 0 : (j == 1 ? 1 : 3)) : (s == 1 ? 2 : 4);
                        // The lift applies to the base block alone and takes up half the seam:
                        // with w = 3 the base's top cubes end at 3.0 and the next block's start at
                        // 3.02.
                        Add(section,
                            {lx * std::cos(a) + lz * std::sin(a), y + (s == 0 ? kLift : 0) + cell * (c + 0.5),
                             -lx * std::sin(a) + lz * std::cos(a)},
                            {cell - kSeam, cell - kSeam, cell - kSeam}, st.material, {0, st.yaw, 0});
                    }
            y += st.size;
        }
        // The ball's centre is 0.45 of its diameter up and its radius is 0.5, so it sinks in by
        // 0.05 and ends at 0.95, the factor used for top_.
        const double ball = d_.w * 0.45;
        const std::string ballColour = colourAfter(d_.wall, 4);
        Visual("Ball", "Sphere", ballColour, {0, y + ball * 0.45, 0}, {ball, ball, ball});
        Add(4, {0, y + ball * 0.45, 0}, {ball, ball, ball}, ballColour, {}, "Sphere");
        top_ = y + ball * 0.95;
        wallTop_ = y;
    }

    // A reference, so the Design has to outlive the Plan; the rows of the static list in Designs
    // do. It must stay declared before sections_, whose initialiser reads it.
    const Design& d_;
    std::vector<Brick> bricks_;
    std::vector<Feature> features_;
    int featureCount_ = 0;
    Json block_ = Json::object();
    double top_ = 0, wallTop_ = 0;
    // Section names in list order (brickList1 .. brickList5).
    const char* const* sections_ = d_.family == Family::Toy ? kToySections.data() : kSections.data();
    static constexpr std::array<const char*, 5> kSections = {"Front", "Left", "Right", "Back", "Top"};
    // Toy is cut differently: Middle is the base's second slice, Upper the second block, and Top
    // the third block with the ball.
    static constexpr std::array<const char*, 5> kToySections = {"Front", "Middle", "Upper", "Back", "Top"};
};

std::string Id(const Design& d) {
    return std::string("prefabs/buildings/") + d.name;
}

} // namespace

// Built on first use and not changed afterwards, so pointers into it stay valid. Family is also a
// method of this class, but a lookup before :: ignores functions, so Family::Shop below is the
// enumerator.
const std::vector<BuildingPrefabs::Template>& BuildingPrefabs::All() {
    static const std::vector<Template> list = [] {
        std::vector<Template> out;
        for (const Design& d : Designs())
            // A shop's roof is bare: its edge strip is the top.
            out.push_back(
                {Id(d), FamilyName(d.family), d.w, d.d, d.family == Family::Shop ? d.h + 0.24 : 0.0});
        return out;
    }();
    return list;
}

// An unknown name gives an empty list. The pointers lead into the static list, so the caller must
// not delete them.
std::vector<const BuildingPrefabs::Template*> BuildingPrefabs::Family(const std::string& family) {
    std::vector<const Template*> out;
    for (const Template& t : All())
        if (t.family == family)
            out.push_back(&t);
    return out;
}

// Of the 15 templates, Bonus gets the 2 toys, Beach the other 13, and any other topic, known or
// not, the 11 that are neither toy nor hut.
std::vector<std::string> BuildingPrefabs::ForTopic(const std::string& topic) {
    std::vector<std::string> ids;
    for (const Template& t : All()) {
        const bool toy = t.family == "Toy";
        if (topic == "Bonus" ? toy : !toy && (topic == "Beach" || t.family != "Hut"))
            ids.push_back(t.id);
    }
    return ids;
}

void BuildingPrefabs::Write(std::vector<GeneratedFile>& files) {
    for (const Design& d : Designs()) {
        Plan plan(d);
        files.push_back(
            {Id(d) + ".prefab.json", std::string(kHeader) + JsonLayout::Dump(plan.Build(), 150) + "\n"});
    }
}
