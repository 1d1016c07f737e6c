/*
 * Turns a level recipe into the text of a scene: a JSON tree of ground, buildings, props, spawn
 * nodes and a manager object. The topic picks one theme method, which lays out the ground and then
 * places things in turn, most of them claiming a rectangle in shared occupancy lists so that later
 * ones must fit around earlier ones. Dressing and population follow, since they build on the nodes
 * the theme placed, and the finished groups are then joined and written out. A single seeded
 * random stream feeds the layout, so adding, removing or reordering one draw changes what comes
 * after it.
 */
#include "tools/content_gen/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content_gen/BuildingPrefabs.h"
#include "tools/content_gen/BuildingProps.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/LevelPalette.h"
#include "tools/content_gen/LevelPopulation.h"
#include "tools/content_gen/SeededRandom.h"

namespace {

using Json = nlohmann::ordered_json;

// Two-slash comments are not part of standard JSON, so whatever reads the scene has to skip them.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";
// Written as `layer` on the field and on the sea's blocks; other nodes built here carry no layer
// key.
constexpr int kGroundLayer = 8;
constexpr int kWaterLayer = 4;

// A position, Euler angles in degrees or a scale. Y is up and larger z is further from the camera.
struct V3 {
    double x = 0, y = 0, z = 0;
};

// A small negative such as -0.004 rounds to -0.0, which compares equal to 0.0 and is replaced by
// plain zero, so the sign does not show up in the text.
double Round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

// Rounding happens here, on the way out; the plan itself computes with full precision.
Json Vec(const V3& v) {
    return Json::array({Round2(v.x), Round2(v.y), Round2(v.z)});
}

// An object node; pose keys only where they differ from the defaults.
Json Node(const std::string& name, V3 pos = {}, V3 rot = {}, V3 scale = {1, 1, 1}) {
    // The JSON type keeps keys in insertion order, so the name comes first and the output order is
    // fixed by the order of these statements.
    Json n;
    n["name"] = name;
    if (pos.x != 0 || pos.y != 0 || pos.z != 0)
        n["position"] = Vec(pos);
    if (rot.x != 0 || rot.y != 0 || rot.z != 0)
        n["rotation"] = Vec(rot);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1)
        n["scale"] = Vec(scale);
    return n;
}

// The first call creates the array: indexing a missing key inserts null, and push_back turns null
// into an array. A node without components therefore has no such key.
void AddComponent(Json& node, Json component) {
    node["components"].push_back(std::move(component));
}

// The child arrives by value. Finish it before adding it, because later changes to the caller's
// variable do not reach the tree.
void AddChild(Json& node, Json child) {
    node["children"].push_back(std::move(child));
}

// A placed prefab; the node's pose overrides the prefab root's.
Json Instance(const std::string& prefab, const std::string& name, V3 pos = {}, V3 rot = {},
              V3 scale = {1, 1, 1}) {
    Json n = {{"prefab", LevelPalette::Prefab(prefab)}};
    // Merges the pose keys in after `prefab`. A pose equal to the defaults writes no key, so a
    // position of (0, 0, 0) does not override anything.
    n.update(Node(name, pos, rot, scale));
    return n;
}

// A drawn primitive.
Json Shape(const std::string& name, const char* mesh, const std::string& material, V3 pos, V3 scale,
           V3 rot = {}) {
    // Callers give a cube its full height as y scale but a cylinder half of it: a trunk 2 high has
    // y scale 1 and its centre at 1.
    Json n = Node(name, pos, rot, scale);
    AddComponent(n, {{"type", "MeshFilter"}, {"mesh", LevelPalette::Mesh(mesh)}});
    AddComponent(n,
                 {{"type", "MeshRenderer"}, {"materials", Json::array({LevelPalette::Material(material)})}});
    return n;
}

// Static level geometry: a collider, and a box the navigation mesh bake sees (its own
// unit cube, scaled with the object).
void Solid(Json& node, bool walkable) {
    // The callers in this file pass false, which marks the object as an obstacle. The walkable
    // ground is set up separately in Field, because it needs its own centre and size.
    AddComponent(node, {{"type", "BoxCollider"}});
    AddComponent(node, {{"type", "NavMeshSource"}, {"walkable", walkable}});
}

// A footprint on the ground plane with x0 <= x1 and z0 <= z1; height plays no part in occupancy.
struct Rect {
    double x0, z0, x1, z1;
    // Strict comparisons, so rectangles that merely touch do not overlap: x from 0 to 2 and x from
    // 2 to 4 can stand side by side.
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

// Takes half extents: a building 6 wide is passed as 3 plus its margin.
Rect Around(double x, double z, double halfX, double halfZ) {
    return {x - halfX, z - halfZ, x + halfX, z + halfZ};
}

// The main camera stands at (0, 11, -25) looking down 20 degrees; on a portrait screen a
// ground point is comfortably in view when it is at most this far to the side.
bool InView(double x, double z) {
    // Depth is measured along z from the camera. At z = 15 it is 40, so x may be up to 40 * 0.26 =
    // 10.4 to either side.
    const double depth = z + 25.0;
    return z > -4.0 && std::fabs(x) <= depth * 0.26;
}

// The kind decides a building's shapes, how many random draws it makes and which breakable family
// can replace it.
enum class Kind { House, Tower, Shop, Round, Stepped, Hut, Lighthouse, Toy };

// Good for one scene: the members start empty and Scene() appends to them, so a second call on the
// same plan would add a second layout on top of the first.
class LevelPlan {
public:
    // Keeps a reference, so the recipe must outlive the plan.
    explicit LevelPlan(const LevelRecipe& recipe) : recipe_(recipe), rng_(recipe.seed) {}

    // The order is fixed by what each step reads: the theme fills the node lists, Dressing needs
    // the hostage nodes, the population needs the whole site, and Manager() needs the population's
    // references.
    std::string Scene() {
        // A topic other than Beach or Bonus gets the town; Manager() falls back to index 0 in the
        // same way.
        if (recipe_.topic == "Beach")
            Beach();
        else if (recipe_.topic == "Bonus")
            Bonus();
        else
            Town();
        Dressing();

        // Site() copies the node lists, so anything added to them after this call would be unknown
        // to the population.
        population_ = LevelPopulation::Place(recipe_, Site());
        // Buildings drawn at load must cut the mesh: such a level bakes once it is set up and
        // keeps no stored mesh.
        if (population_.enemyRefs.empty())
            AddComponent(ground_, {{"type", "NavMeshRuntimeBake"}});
        Json objects = Json::array();
        objects.push_back(Manager());
        objects.push_back(ground_);
        objects.push_back(buildings_);
        // Breakable buildings stand at the top of the scene: a brick finds its building as the
        // topmost object above it.
        for (const Json& b : breakables_)
            objects.push_back(b);
        objects.push_back(props_);
        objects.push_back(Layout());
        objects.push_back(pumpkins_);
        objects.push_back(bats_);
        // The group is written just when it has members, in step with the reference list that
        // Manager() writes.
        if (!population_.enemyRefs.empty())
            objects.push_back(population_.monsters);
        if (!population_.hostageRefs.empty())
            objects.push_back(population_.hostages);
        // A nested empty object and the array of top-level objects; their order in the file is the
        // order of the pushes above.
        const Json scene = {{"settings", Json::object()}, {"objects", objects}};
        return std::string(kHeader) + "// " + recipe_.name + ": a " + recipe_.topic + " level" +
               (population_.enemyRefs.empty()
                    ? std::string("; its monsters, hostages and buildings are drawn when it loads")
                    : std::string(" with its monsters and hostages placed")) +
               ".\n" + JsonLayout::Dump(scene, 150) + "\n";
    }

private:
    // --- Occupancy: buildings, props and spawn nodes never overlap. ---

    // Streets, courts and the sea are open to props and spawn nodes, never to buildings.
    bool Free(const Rect& r, bool streetAllowed = true) const {
        // Claims block regardless of the flag; street areas block just those who ask for it. A
        // lamp on a pavement passes, while a house on the same spot is refused.
        for (const Rect& t : taken_)
            if (t.Overlaps(r))
                return false;
        if (!streetAllowed)
            for (const Rect& t : streets_)
                if (t.Overlaps(r))
                    return false;
        return true;
    }
    // Reserves space without making it solid. Spawn nodes and pumpkins use this through Spot, so
    // walks may still cross them.
    void Take(const Rect& r) { taken_.push_back(r); }
    // Clear of anything solid (buildings and props; spawn nodes do not count).
    bool Clear(const Rect& r) const {
        // Tests solid_ rather than taken_, because a walk waypoint may lie on a spawn node,
        // including the one it starts from.
        for (const Rect& t : solid_)
            if (t.Overlaps(r))
                return false;
        return true;
    }
    // Adds to both lists, which keeps solid_ a subset of taken_. Test with Free first: nothing
    // here refuses an overlap.
    void Solidify(const Rect& r) {
        Take(r);
        solid_.push_back(r);
    }
    // Marks an area without claiming it, so props and nodes can still go there.
    void Street(const Rect& r) { streets_.push_back(r); }

    // --- Grounds. ---

    // The ground: drawn and solid out to the horizon, walkable only where the level is played
    // (a smaller bake; the navigation area is given in world units and kept inside the field).
    void Field(const std::string& material, double x0, double x1, double z0, double z1) {
        // One unit thick and centred at -0.5, which puts the walking surface at y = 0.
        const V3 centre{(x0 + x1) / 2, -0.5, (z0 + z1) / 2};
        const V3 size{x1 - x0, 1, z1 - z0};
        Json field = Shape("Field", "Cube", material, centre, size);
        field["layer"] = kGroundLayer;
        // Cuts the walkable area to x from -36 to 36 and z from -14 to 54. The beach field, x from
        // -45 to 10, becomes -36 to 10.
        const double nx0 = std::max(x0, -36.0), nx1 = std::min(x1, 36.0);
        const double nz0 = std::max(z0, -14.0), nz1 = std::min(z1, 54.0);
        // The collider has no such limit and covers the whole field, which is why Solid() is not
        // used here.
        AddComponent(field, {{"type", "BoxCollider"}});
        // Centre and size are fractions of the scaled cube. For the town, 72 of 90 units in x
        // gives 0.8, and the z centre is (20 - 15) / 110, about 0.05.
        AddComponent(field, {{"type", "NavMeshSource"},
                             {"center", Vec({((nx0 + nx1) / 2 - centre.x) / size.x, 0,
                                             ((nz0 + nz1) / 2 - centre.z) / size.z})},
                             {"size", Vec({(nx1 - nx0) / size.x, 1, (nz1 - nz0) / size.z})},
                             {"walkable", true}});
        AddChild(ground_, field);
    }

    // A flat strip laid on the ground; drawn only.
    void Strip(const std::string& name, const std::string& material, double x0, double x1, double z0,
               double z1, double top) {
        // The box is 0.06 thick and its centre lies 0.03 below `top`. A strip has no collider and
        // does not mark a street; the themes call Street() for that.
        AddChild(ground_, Shape(name, "Cube", material, {(x0 + x1) / 2, top - 0.03, (z0 + z1) / 2},
                                {x1 - x0, 0.06, z1 - z0}));
    }

    // --- Buildings. ---

    std::string Brick() { return LevelPalette::BrickColours()[rng_.Int(0, 7)]; }
    // Like Brick(), each call uses up one draw, so calling it twice for one building gives two
    // independent colours.
    std::string Roof() { return LevelPalette::RoofColours()[rng_.Int(0, 5)]; }

    // Windows in rows on the front (facing the camera) and, when `side` is -1 or +1, on that side.
    void Windows(Json& b, double w, double d, double h, int side, double floorHeight, int maxFloors) {
        // At least one row, whatever the height: a hut 2.4 high gives 1.8 / 2.6, cut to 0 and
        // raised to 1.
        const int floors = std::max(1, std::min(maxFloors, static_cast<int>((h - 0.6) / floorHeight)));
        // One to three columns. A front 5 wide gives 4.2 / 1.9 = 2.2, cut to 2.
        const int across = std::max(1, std::min(3, static_cast<int>((w - 0.8) / 1.9)));
        // Numbers front and side windows in one sequence so their names differ. The front stops at
        // six; the side can add up to two more.
        int n = 0;
        for (int f = 0; f < floors && n < 6; ++f)
            for (int i = 0; i < across && n < 6; ++i) {
                // Spreads the columns evenly about the middle: two columns on a front 6 wide stand
                // at -1.5 and 1.5.
                const double x = (static_cast<double>(i) - (across - 1) / 2.0) * (w / across);
                // The ground floor sits 0.25 higher within its storey: with 2.6 floors the rows
                // are at about 1.76 and 4.11.
                const double y = floorHeight * f + floorHeight * 0.58 + (f == 0 ? 0.25 : 0.0);
                // With three columns this drops the middle one, where the door stands. Skipping
                // happens before n++, so the numbering has no holes.
                if (f == 0 && across >= 2 && i == across / 2)
                    continue; // the door's place
                AddChild(b, Instance("Window", "Window" + std::to_string(n++), {x, y, -d / 2 - 0.04}));
            }
        // Side windows form a single ground-floor row, one or two long. Their height is capped at
        // one unit below the top of the body.
        if (side != 0) {
            const int along = std::max(1, std::min(2, static_cast<int>((d - 1.0) / 2.2)));
            for (int i = 0; i < along; ++i) {
                const double z = (static_cast<double>(i) - (along - 1) / 2.0) * (d / along);
                AddChild(b,
                         Instance("WindowSide", "Window" + std::to_string(n++),
                                  {side * (w / 2 + 0.04), std::min(h - 1.0, floorHeight * 0.6 + 0.25), z}));
            }
        }
        // With one column the ground-floor window keeps x = 0, so the door moves a quarter of the
        // width to the right: 0.7 on a hut 2.8 wide.
        AddChild(b, Instance("Door", "Door", {across >= 2 ? 0.0 : w * 0.25, 0.95, -d / 2 - 0.05}));
    }

    // A building of `kind` standing on (x, z), `w` wide (x) and `d` deep (z); its front faces the
    // camera. Returns false when the place is taken.
    bool Building(Kind kind, double x, double z, double w, double d, int side) {
        // The margin of 0.3 on each side leaves at least 0.6 between the plots of two neighbours.
        const Rect foot = Around(x, z, w / 2 + 0.3, d / 2 + 0.3);
        // The sea is marked as a street, and the lighthouse is the one kind allowed to stand
        // there.
        if (!Free(foot, kind == Kind::Lighthouse))
            return false;
        // Claimed before anything is built, and not given back if the static building is later
        // swapped for a breakable one.
        Solidify(foot);
        // The number is used up here; Breakable() subtracts one to give its replacement the same
        // name.
        Json b = Node("Building" + std::to_string(buildingCount_++), {x, 0, z});
        // Both colours are drawn for every kind, even for those that do not use them, so these two
        // draws do not depend on the kind.
        const std::string brick = Brick();
        const std::string roof = Roof();
        // `y0` is the underside, so the box is centred half its height above it. The body is made
        // solid before it is returned, as it is copied into the tree afterwards.
        auto body = [&](double bw, double bh, double bd, double y0, const std::string& mat) {
            Json n = Shape("Body", "Cube", mat, {0, y0 + bh / 2, 0}, {bw, bh, bd});
            Solid(n, false);
            return n;
        };
        switch (kind) {
        case Kind::House:
        case Kind::Hut: {
            const bool hut = kind == Kind::Hut;
            // A house is 3.0 high for a draw of 1 and 5.6 for a draw of 2. A hut has a fixed
            // height and spends its draw on a colour instead.
            const double h = hut ? 2.4 : 2.6 * rng_.Int(1, 3) + 0.4;
            AddChild(b, body(w, h, d, 0, hut ? LevelPalette::ToyColours()[rng_.Int(0, 6)] : brick));
            // A gable facing the camera: a cube turned 45 degrees about z, half sunk into the body.
            const double s = (w / 2 + 0.25) * std::sqrt(2.0);
            // The turned cube's diagonal is s * sqrt(2) = w + 0.5, so the eaves overhang by 0.25
            // on each side. For w = 6, s is about 4.6 and the ridge lies 3.25 above the body.
            AddChild(b, Shape("Roof", "Cube", roof, {0, h, 0}, {s, s, d + 0.4}, {0, 0, 45}));
            if (!hut)
                AddChild(b,
                         Shape("Chimney", "Cube", brick, {w * 0.22, h + w * 0.3, d * 0.15}, {0.6, 1.4, 0.6}));
            Windows(b, w, d, h, side, 2.6, hut ? 1 : 2);
            break;
        }
        case Kind::Tower: {
            const double h = 2.6 * rng_.Int(3, 5) + 0.6;
            AddChild(b, body(w, h, d, 0, brick));
            AddChild(b, Shape("RoofEdge", "Cube", roof, {0, h + 0.15, 0}, {w + 0.35, 0.3, d + 0.35}));
            AddChild(b, Shape("Tank", "Cylinder", "Frame", {w * 0.2, h + 0.9, d * 0.15}, {1.2, 0.6, 1.2}));
            Windows(b, w, d, h, side, 2.6, 4);
            break;
        }
        // A shop has its own front with one wide window and a door, so it does not call Windows()
        // and ignores `side`.
        case Kind::Shop: {
            const double h = 3.4;
            AddChild(b, body(w, h, d, 0, brick));
            AddChild(b, Shape("RoofEdge", "Cube", "Frame", {0, h + 0.12, 0}, {w + 0.25, 0.24, d + 0.25}));
            AddChild(b, Shape("Awning", "Cube", "Awning", {0, 2.55, -d / 2 - 0.6}, {w * 0.9, 0.12, 1.3},
                              {-18, 0, 0}));
            AddChild(b, Shape("ShopWindow", "Cube", "Window", {-w * 0.18, 1.2, -d / 2 - 0.04},
                              {w * 0.45, 1.3, 0.1}));
            AddChild(b, Instance("Door", "Door", {w * 0.3, 0.95, -d / 2 - 0.05}));
            break;
        }
        case Kind::Round:
        case Kind::Lighthouse: {
            const bool light = kind == Kind::Lighthouse;
            // The smaller side becomes the diameter, so the round body stays inside the claimed
            // plot.
            const double dia = std::min(w, d);
            const double h = light ? 11.0 : 2.6 * rng_.Int(2, 4) + 0.5;
            Json n = Shape("Body", "Cylinder", light ? "LighthouseWhite" : brick, {0, h / 2, 0},
                           {dia, h / 2, dia});
            Solid(n, false);
            AddChild(b, n);
            // Bands 1.3 high centred at 1.5, 4.9 and 8.3. They are 0.06 wider than the body so
            // that they show on its surface.
            if (light)
                for (int band = 0; band < 3; ++band)
                    AddChild(b, Shape("Band" + std::to_string(band), "Cylinder", "LighthouseRed",
                                      {0, 1.5 + 3.4 * band, 0}, {dia + 0.06, 0.65, dia + 0.06}));
            // Centred on the top edge, so the lower half of the sphere is hidden in the body.
            AddChild(b, Shape("Dome", "Sphere", light ? "LampLight" : roof, {0, h, 0},
                              {dia + 0.3, dia * 0.7, dia + 0.3}));
            if (!light)
                Windows(b, dia * 0.8, dia * 0.9, h, 0, 2.6, 3);
            break;
        }
        case Kind::Stepped: {
            // The upper block stands on the lower one, shifted left and back. It reaches 0.45 w to
            // the left and 0.425 d to the back, so it stays within the lower block's 0.5.
            const double h1 = 5.8, h2 = 2.6 * rng_.Int(1, 3);
            AddChild(b, body(w, h1, d, 0, brick));
            Json upper =
                Shape("Upper", "Cube", Brick(), {-w * 0.15, h1 + h2 / 2, d * 0.1}, {w * 0.6, h2, d * 0.65});
            // The upper block is an obstacle and collider of its own; the lower body got its own
            // from the `body` helper.
            Solid(upper, false);
            AddChild(b, upper);
            AddChild(b, Shape("RoofEdge", "Cube", roof, {-w * 0.15, h1 + h2 + 0.12, d * 0.1},
                              {w * 0.65, 0.24, d * 0.7}));
            // Given h1, the height of the lower block, so the upper block stays without windows.
            Windows(b, w, d, h1, side, 2.6, 2);
            break;
        }
        case Kind::Toy: {
            // Stacked play blocks, each a little smaller, in turning colours.
            double y = 0, size = std::min(w, d);
            // The block count also sets the number of colour draws below, so a taller stack uses
            // more of the random stream.
            const int blocks = rng_.Int(2, 5);
            int colour = rng_.Int(0, 6);
            for (int i = 0; i < blocks; ++i) {
                // `colour` keeps growing and is wrapped to the first six entries. Every second
                // block is turned by 12 degrees.
                Json n = Shape("Block" + std::to_string(i), "Cube", LevelPalette::ToyColours()[colour % 6],
                               {0, y + size / 2, 0}, {size, size, size}, {0, (i % 2) * 12.0, 0});
                Solid(n, false);
                AddChild(b, n);
                // Raised by this block's own size before the size shrinks, so the next block rests
                // on its top. From 3.0 the sizes run 3.0, 2.34, 1.83.
                y += size;
                size *= 0.78;
                // The step is at least 1 and far below 6, so a block does not get the colour index
                // of the one under it.
                colour += 1 + rng_.Int(0, 2);
            }
            // Centred at 0.45 of its size above the stack, so it sinks slightly into the top
            // block.
            AddChild(b, Shape("Ball", "Sphere", LevelPalette::ToyColours()[colour % 6],
                              {0, y + size * 0.45, 0}, {size, size, size}));
            break;
        }
        }
        // Comes after all the draws of the static building. When a template takes the plot, `b` is
        // simply dropped.
        if (Breakable(kind, x, z, w, d))
            return true;
        AddChild(buildings_, b);
        return true;
    }

    // The name under which BuildingPrefabs looks up templates for a kind.
    static const char* Family(Kind kind) {
        switch (kind) {
        case Kind::House:
            return "House";
        case Kind::Hut:
            return "Hut";
        case Kind::Tower:
            return "Tower";
        case Kind::Shop:
            return "Shop";
        case Kind::Stepped:
            return "Stepped";
        case Kind::Round:
            return "Round";
        case Kind::Toy:
            return "Toy";
        // The lighthouse has no family. It stays static by its position too: at x = 17 and 2.6
        // wide its near edge is at 15.7, beyond the reach of 13.
        case Kind::Lighthouse:
            break;
        }
        return "";
    }

    // Buildings along the streets and courts in play break: the plot gets a breakable template
    // of the same kind, scaled to the plot and turned to face the camera. The random draws of
    // the static building were made all the same, so the rest of the level does not move.
    bool Breakable(Kind kind, double x, double z, double w, double d) {
        // Counted over the whole level. Plots are offered in building order, so the themes' call
        // order decides which ones get to break.
        constexpr std::size_t kMaxBreakable = 14;
        const auto family = BuildingPrefabs::Family(Family(kind));
        // The bonus court's toys stand further out than the town's first row.
        const double reach = kind == Kind::Toy ? 17.0 : 13.0;
        // Measures the edge nearest the street, not the centre. The town's first row at 5.8
        // qualifies and its second at 14.5 does not; plots must also have z from -8 to 44.
        if (family.empty() || breakables_.size() >= kMaxBreakable || std::fabs(x) - w / 2 > reach || z < -8 ||
            z > 44)
            return false;
        // Goes through the family by the number of breakables so far. It makes no random draw, so
        // the rest of the level stays where it is.
        const BuildingPrefabs::Template& t = *family[breakables_.size() % family.size()];
        // One factor for all axes, taken from the tighter side: a 6 by 5 plot and a 4 by 4
        // template give min(1.5, 1.25) = 1.25. The result is held between 0.85 and 2.0.
        const double s = std::clamp(std::min(w / t.width, d / t.depth), 0.85, 2.0);
        Json n = {{"prefab", t.id}};
        n.update(Node("Building" + std::to_string(buildingCount_ - 1), {x, 0, z}, {0, 180, 0}, {s, s, s}));
        // Flat roofs are recorded at their scaled height, lifted by 0.01, and reach the population
        // through Site(). A template without a flat roof adds nothing.
        if (t.flatRoof > 0)
            roofs_.push_back({x, t.flatRoof * s + 0.01, z});
        breakables_.push_back(std::move(n));
        return true;
    }

    // Prop spawners on open ground, clear of the spawn nodes, walks and hiding places; with
    // `mirror`, on either side of the street.
    void PropSpawners(int count, double x0, double x1, double z0, double z1, bool mirror = false) {
        // Call it after the hiding places and TargetSets are filled, because the test below reads
        // both lists and would find nothing to avoid.
        const std::string spawner = BuildingProps::SpawnerFor(recipe_.topic);
        // Near means within 1.5 on both axes, a square around the point rather than a circle.
        auto nearWalk = [this](double x, double z) {
            for (const auto& set : targetSets_)
                for (const V3& p : set)
                    if (std::fabs(p.x - x) < 1.5 && std::fabs(p.z - z) < 1.5)
                        return true;
            for (const V3& p : hiding_)
                if (std::fabs(p.x - x) < 1.5 && std::fabs(p.z - z) < 1.5)
                    return true;
            return false;
        };
        int placed = 0;
        // The 40 tries are shared by all the spawners of the call, so a crowded area can end up
        // with fewer than `count`.
        for (int tries = 0; placed < count && tries < 40; ++tries) {
            double x = rng_.Tenths(x0, x1);
            const double z = rng_.Tenths(z0, z1);
            // The range is given for the right-hand side and flipped half of the time. Without
            // `mirror` the extra draw is not made.
            if (mirror && rng_.Percent(50))
                x = -x;
            const Rect r = Around(x, z, 0.7, 0.7);
            if (!Free(r) || nearWalk(x, z))
                continue;
            Solidify(r);
            // The prefab name is the part after the last slash. With no slash, rfind gives npos,
            // npos + 1 wraps to 0 and the whole string is used.
            AddChild(props_, Instance(spawner.substr(spawner.rfind('/') + 1),
                                      "PropSpawner" + std::to_string(placed++), {x, 0, z}));
        }
    }

    Kind TownKind(double z, bool backdrop) {
        // A backdrop does not read `z` and makes a different kind of draw from the street rows.
        if (backdrop)
            return rng_.Percent(60) ? Kind::Tower : Kind::Stepped;
        // One roll against rising limits: 30 in 100 houses, then 20 shops, 20 towers, 15 stepped
        // and 15 round. A roll of 72 gives a stepped building.
        const int r = rng_.Int(0, 100);
        if (z < 8) // near the camera: low, so the street stays in sight
            return r < 55 ? Kind::House : Kind::Shop;
        if (r < 30)
            return Kind::House;
        if (r < 50)
            return Kind::Shop;
        if (r < 70)
            return Kind::Tower;
        if (r < 85)
            return Kind::Stepped;
        return Kind::Round;
    }

    // A row of buildings along one side (s = -1 left, +1 right) of a street, fronts at |x| = inner.
    void Row(int s, double inner, double z0, double z1, bool second) {
        // A small random offset, so the rows on the two sides of a street do not start level.
        double z = z0 + rng_.Tenths(0, 1);
        // The limit is on the level's running total, not on this row, so rows called earlier can
        // use it up.
        while (buildingCount_ < 24) {
            // `wz` runs along the street and becomes the building's depth; `dx` runs away from the
            // street and becomes its width.
            double wz = rng_.Tenths(4, 6.5);
            const double dx = rng_.Tenths(4.5, 7.5);
            // The last plot is cut to end at z1. With z = 40, z1 = 44 and a draw of 5 it shrinks
            // to 4; starting at 41 it would be 3, below the 3.6 minimum, and the row ends.
            if (z + wz > z1)
                wz = z1 - z;
            if (wz < 3.6)
                break;
            // Puts the street-side face at `inner`: with inner 5.8 and dx 6 the centre is at 8.8.
            const double cx = s * (inner + dx / 2);
            const Kind kind = second ? (rng_.Percent(50) ? Kind::Tower : Kind::Stepped) : TownKind(z, false);
            // Drawn before the building is tried, so the number of draws here does not depend on
            // whether the plot was free.
            const double gap = rng_.Tenths(1.2, 2.8);
            // A gap wide enough to walk into is a hiding place.
            if (Building(kind, cx, z + wz / 2, dx, wz, second ? 0 : -s) && gap >= 2.3)
                gaps_.push_back({s * (inner + 0.9), 0, z + wz + gap / 2});
            // Moves on even when the plot was refused, which leaves a hole in the row and keeps
            // the loop advancing.
            z += wz + gap;
        }
    }

    // --- Props. ---

    void Tree(double x, double z, bool palm, bool onPavement = true) {
        // A blocked tree returns before its size and colour draws, so whether it fits also affects
        // everything placed after it.
        const Rect r = Around(x, z, 0.8, 0.8);
        if (!Free(r, onPavement))
            return;
        Solidify(r);
        // The number is the count of props so far, shared with lamps, cars and others: names stay
        // distinct but do not run in sequence per kind.
        Json t = Node(palm ? "Palm" + std::to_string(props_["children"].size())
                           : "Tree" + std::to_string(props_["children"].size()),
                      {x, 0, z});
        // Palms are taller, and their trunk leans by up to 6 degrees either way.
        const double h = palm ? rng_.Tenths(3.6, 4.8) : rng_.Tenths(1.6, 2.4);
        Json trunk =
            Shape("Trunk", "Cylinder", "Trunk", {0, h / 2, 0},
                  {palm ? 0.35 : 0.45, h / 2, palm ? 0.35 : 0.45}, {0, 0, palm ? rng_.Tenths(-6, 6) : 0.0});
        // A collider without a NavMeshSource: the trunk adds no obstacle box to the bake.
        // TargetSets keeps waypoints off it through solid_.
        AddComponent(trunk, {{"type", "BoxCollider"}});
        AddChild(t, trunk);
        if (palm) {
            // Three flat ellipsoids through the top of the trunk, turned by 0, 60 and 120 degrees,
            // look like six leaves.
            for (int i = 0; i < 3; ++i)
                AddChild(t, Shape("Frond" + std::to_string(i), "Sphere", "PalmLeaves", {0, h + 0.1, 0},
                                  {3.2, 0.35, 0.9}, {0, 60.0 * i, rng_.Tenths(-12, 12)}));
        } else {
            const double r1 = rng_.Tenths(1.8, 2.4);
            AddChild(t, Shape("Crown", "Sphere", rng_.Percent(50) ? "Leaves" : "LeavesLight",
                              {0, h + r1 * 0.35, 0}, {r1, r1 * 0.95, r1}));
            AddChild(t, Shape("Top", "Sphere", "LeavesLight", {0.25, h + r1 * 0.85, -0.1},
                              {r1 * 0.6, r1 * 0.6, r1 * 0.6}));
        }
        AddChild(props_, t);
    }

    void Lamp(double x, double z) {
        const Rect r = Around(x, z, 0.4, 0.4);
        if (!Free(r))
            return;
        Solidify(r);
        AddChild(props_, Instance("Lamp", "Lamp" + std::to_string(props_["children"].size()), {x, 0, z}));
    }

    void Car(double x, double z) {
        // Claims 2 by 4 for a body of 1.7 by 3.4. Cars stand along z and are not turned.
        const Rect r = Around(x, z, 1.0, 2.0);
        if (!Free(r))
            return;
        Solidify(r);
        static const char* kColours[] = {"CarRed", "CarYellow", "CarTeal"};
        Json c = Node("Car" + std::to_string(props_["children"].size()), {x, 0, z});
        // Indexing the three colours with Int(0, 3) relies on Int leaving out its upper bound.
        Json body = Shape("Body", "Cube", kColours[rng_.Int(0, 3)], {0, 0.75, 0}, {1.7, 0.8, 3.4});
        Solid(body, false);
        AddChild(c, body);
        AddChild(c, Shape("Cabin", "Cube", "Window", {0, 1.45, 0.2}, {1.4, 0.65, 1.8}));
        // One cylinder per axle: turned 90 degrees about z it lies across the car, 1.9 long
        // against a body of 1.7, so its ends stick out as wheels. Its centre at 0.38 is its
        // radius, so it touches the ground.
        for (int i = 0; i < 2; ++i)
            AddChild(c, Shape("Wheels" + std::to_string(i), "Cylinder", "Tyre", {0, 0.38, i ? 1.1 : -1.1},
                              {0.76, 0.95, 0.76}, {0, 0, 90}));
        AddChild(props_, c);
    }

    void Simple(const std::string& name, const char* mesh, const std::string& material, V3 pos, V3 scale,
                bool solid, V3 rot = {}) {
        // The footprint comes from the scale before `rot` is applied, with a margin of 0.1 on each
        // side.
        const Rect r = Around(pos.x, pos.z, scale.x / 2 + 0.1, scale.z / 2 + 0.1);
        if (!Free(r))
            return;
        Solidify(r);
        Json n = Shape(name + std::to_string(props_["children"].size()), mesh, material, pos, scale, rot);
        if (solid)
            AddComponent(n, {{"type", "BoxCollider"}});
        AddChild(props_, n);
    }

    void Umbrella(double x, double z) {
        const Rect r = Around(x, z, 1.3, 1.3);
        if (!Free(r))
            return;
        Solidify(r);
        Json u = Node("Umbrella" + std::to_string(props_["children"].size()), {x, 0, z});
        AddChild(u, Shape("Pole", "Cylinder", "Frame", {0, 1.2, 0}, {0.1, 1.2, 0.1}));
        AddChild(u, Shape("Canopy", "Sphere", "Umbrella", {0, 2.4, 0}, {2.6, 0.7, 2.6}));
        // The two draws are stored in locals, which fixes their order; C++ leaves the order of
        // evaluation of function arguments open.
        const char* towel = rng_.Percent(50) ? "Towel" : "TowelPink";
        const double turn = rng_.Tenths(-20, 20);
        AddChild(u, Shape("Towel", "Cube", towel, {0.9, 0.03, -0.6}, {1.0, 0.04, 1.9}, {0, turn, 0}));
        AddChild(props_, u);
    }

    void SandCastle(double x, double z) {
        const Rect r = Around(x, z, 1.4, 1.4);
        if (!Free(r))
            return;
        Solidify(r);
        Json c = Node("SandCastle" + std::to_string(props_["children"].size()), {x, 0, z});
        Json keep = Shape("Keep", "Cube", "WetSand", {0, 0.45, 0}, {1.8, 0.9, 1.8});
        AddComponent(keep, {{"type", "BoxCollider"}});
        AddChild(c, keep);
        // i % 2 picks the x side and i / 2 the z side, which gives the four corners of the keep.
        for (int i = 0; i < 4; ++i)
            AddChild(c, Shape("Tower" + std::to_string(i), "Cylinder", "WetSand",
                              {i % 2 ? 0.9 : -0.9, 0.6, i / 2 ? 0.9 : -0.9}, {0.6, 0.6, 0.6}));
        AddChild(c, Shape("Flag", "Cube", "ToyRed", {0.9, 1.45, -0.9}, {0.35, 0.22, 0.03}));
        AddChild(props_, c);
    }

    // --- Spawn nodes. ---

    // A free spot for a node of half-size `half` near (x, z); tries a few nudges.
    bool Spot(double& x, double& z, double half) {
        // The first attempt is the exact spot and makes no draw. The other eleven start from the
        // original point each time, so a node ends up at most 2.5 away on each axis.
        for (int attempt = 0; attempt < 12; ++attempt) {
            const double nx = x + (attempt == 0 ? 0 : rng_.Tenths(-2.5, 2.5));
            const double nz = z + (attempt == 0 ? 0 : rng_.Tenths(-2.5, 2.5));
            const Rect r = Around(nx, nz, half, half);
            if (Free(r)) {
                x = nx;
                z = nz;
                // Reserved but not solid. When all attempts fail, x and z are left as they were
                // and nothing is reserved.
                Take(r);
                return true;
            }
        }
        return false;
    }

    // A node is dropped without notice when the list is full or no spot is found, so there can be
    // fewer nodes than kEnemyNodes. Indices follow the order of successful calls.
    void EnemyNode(double x, double z) {
        if (enemyNodes_.size() < static_cast<std::size_t>(LevelBuilder::kEnemyNodes) && Spot(x, z, 0.7))
            enemyNodes_.push_back({x, 0, z});
    }
    void HostageNode(double x, double z) {
        if (hostageNodes_.size() < static_cast<std::size_t>(LevelBuilder::kHostageNodes) && Spot(x, z, 0.6))
            hostageNodes_.push_back({x, 0, z});
    }

    // Building nodes on free lots, the ones nearest the middle of the action first.
    void BuildingNodes(double x0, double x1, double z0, double z1) {
        // A candidate place; the lowest `key` is tried first.
        struct Lot {
            double x, z, key;
        };
        std::vector<Lot> lots;
        // All candidates are drawn before any is tested, so the number of draws depends on the
        // area alone and not on how full it is.
        for (double z = z0; z <= z1; z += 3.5)
            for (double x = x0; x <= x1; x += 3.5) {
                const double jx = x + rng_.Tenths(-0.6, 0.6), jz = z + rng_.Tenths(-0.6, 0.6);
                // Distance from (0, 16) with x weighted more: (5, 16) and (0, 24) both score 8, so
                // lots spread further along the street than across it.
                lots.push_back({jx, jz, std::fabs(jx) * 1.6 + std::fabs(jz - 16)});
            }
        // Stable, so lots with equal keys keep their grid order and the result does not vary
        // between standard libraries.
        std::stable_sort(lots.begin(), lots.end(), [](const Lot& a, const Lot& b) { return a.key < b.key; });
        for (const Lot& lot : lots) {
            if (buildingNodes_.size() >= static_cast<std::size_t>(LevelBuilder::kBuildingNodes))
                break;
            // Lots are 3.2 wide and keep off the streets. The hiding places must already be filled
            // in, as the check below reads them.
            const Rect r = Around(lot.x, lot.z, 1.6, 1.6);
            if (!Free(r, false))
                continue;
            // A building generated here must leave the hiding places open.
            if (std::any_of(hiding_.begin(), hiding_.end(), [&](const V3& h) {
                    return std::fabs(h.x - lot.x) < 2.8 && std::fabs(h.z - lot.z) < 2.8;
                }))
                continue;
            // Solid, because a building can appear here: call this before TargetSets so the walks
            // go around the lots.
            Solidify(r);
            buildingNodes_.push_back({lot.x, 0, lot.z});
        }
    }

    // Walk-target sets: two waypoints around each monster spawn, kept on open ground.
    // Walk-target sets: two waypoints around each monster spawn, on open ground clear of the
    // buildings and props (a nudge or two when a waypoint lands on one, else the spawn itself).
    void TargetSets(double spread, double xLimit, double zMin, double zMax,
                    const std::function<void(V3&)>& along = {}) {
        // Needs at least one enemy node, since the index below is taken modulo their number. With
        // fewer nodes than sets, the nodes are used again in turn.
        for (std::size_t i = 0; i < static_cast<std::size_t>(LevelBuilder::kEnemyTargetSets); ++i) {
            const V3 base = enemyNodes_[i % enemyNodes_.size()];
            std::vector<V3> set;
            for (int k = 0; k < 2; ++k) {
                // The two waypoints lie on opposite sides of the spawn; even sets stretch along z
                // and odd ones along x. With spread 3 and a spawn at (0, 3), set 0 gets (-1.5, 6)
                // and (1.5, 0).
                V3 p{std::clamp(base.x + (k ? spread : -spread) * (i % 2 ? 1 : 0.5), -xLimit, xLimit), 0,
                     std::clamp(base.z + (k ? -spread : spread) * (i % 2 ? 0.5 : 1), zMin, zMax)};
                // Lets the theme move the ideal point before the search for open ground starts.
                if (along)
                    along(p);
                // Stays the spawn itself when no attempt finds open ground.
                V3 placed = base;
                for (int attempt = 0; attempt < 12; ++attempt) {
                    // Attempt 0 tests the point as it is. Later ones shift it by up to 2 and allow
                    // x to reach twice the limit. Braced initialisers evaluate left to right, so x
                    // is drawn before z.
                    const V3 q{attempt ? std::clamp(p.x + rng_.Tenths(-2, 2), -xLimit * 2, xLimit * 2) : p.x,
                               0, attempt ? std::clamp(p.z + rng_.Tenths(-2, 2), zMin, zMax) : p.z};
                    if (Clear(Around(q.x, q.z, 0.9, 0.9))) {
                        placed = q;
                        break;
                    }
                }
                set.push_back(placed);
            }
            targetSets_.push_back(set);
        }
    }

    // --- Themes. ---

    void Town() {
        // The order sets the priority for space: spawn nodes first, then buildings, street props,
        // building lots, walks and prop spawners.
        Field("GrassTown", -45, 45, -40, 70);
        // The z centres of the two cross streets. Much of the town below is placed relative to
        // them.
        const double c1 = rng_.Tenths(4, 8), c2 = rng_.Tenths(21, 26);
        // Streets: the main street runs away from the camera, two cross streets span the town.
        Strip("MainStreet", "Road", -3.5, 3.5, -40, 46, 0.06);
        Strip("CrossStreet0", "Road", -45, 45, c1 - 3, c1 + 3, 0.065);
        Strip("CrossStreet1", "Road", -45, 45, c2 - 3, c2 + 3, 0.065);
        // Dashes stop short of the crossings. Their names use z + 20 to stay positive: the first,
        // at z = -14, is Dash6.
        for (double z = -14; z < 44; z += 6)
            if (std::fabs(z - c1) > 3.6 && std::fabs(z - c2) > 3.6)
                Strip("Dash" + std::to_string(static_cast<int>(z + 20)), "RoadLine", -0.14, 0.14, z - 0.9,
                      z + 0.9, 0.07);
        // The stretches of pavement before, between and after the two cross streets.
        const double segments[][2] = {{-40, c1 - 3}, {c1 + 3, c2 - 3}, {c2 + 3, 46}};
        int walk = 0;
        for (const auto& seg : segments)
            for (int s : {-1, 1})
                Strip("Pavement" + std::to_string(walk++), "Pavement", s < 0 ? -5.3 : 3.5, s < 0 ? -3.5 : 5.3,
                      seg[0], seg[1], 0.1);
        Strip("EndPlaza", "Plaza", -9, 9, 46, 50, 0.1);
        // Covers the road and both pavements, which end at 5.3. The rows start at 5.8 less their
        // margin of 0.3, which is 5.5 and just clear of it.
        Street({-5.4, -40, 5.4, 46});
        Street({-45, c1 - 3.2, 45, c1 + 3.2});
        Street({-45, c2 - 3.2, 45, c2 + 3.2});

        // Monsters walk the streets; they need the space before the buildings claim it.
        std::vector<std::pair<double, double>> streetSpots = {
            {rng_.Tenths(-1.8, 1.8), rng_.Tenths(2, 4)},
            {rng_.Tenths(-1.8, 1.8), c1 + rng_.Tenths(4, 6)},
            {rng_.Tenths(-1.8, 1.8), rng_.Tenths(15, 18)},
            {rng_.Tenths(-1.8, 1.8), c2 + rng_.Tenths(4, 6)},
            {rng_.Tenths(-1.8, 1.8), rng_.Tenths(34, 38)},
            {rng_.Tenths(-7.5, -5.5), c1},
            {rng_.Tenths(6.5, 9), c2},
            {rng_.Tenths(-10, -7.5), c2}};
        // The list order becomes the node index, which TargetSets and the population use.
        for (auto [x, z] : streetSpots)
            EnemyNode(x, z);
        // Hostages wait on the pavements.
        const double walkSpots[][2] = {{-4.4, 1.5},      {4.4, c1 + 5}, {-4.4, c1 + 8}, {4.4, 14},
                                       {-4.4, c2 - 4.5}, {4.4, c2 + 5}, {-4.4, c2 + 9}, {4.4, 33}};
        // x = 4.4 is the middle of a pavement that runs from 3.5 to 5.3, clear of the road.
        for (const auto& p : walkSpots)
            HostageNode(p[0], p[1] + rng_.Tenths(-0.8, 0.8));

        const double bands[][2] = {{-12, c1 - 3.3}, {c1 + 3.3, c2 - 3.3}, {c2 + 3.3, 44}};
        // Goes from near to far, so the plots closest to the camera come first for the breakable
        // limit and the cap of 24.
        for (int b = 0; b < 3; ++b)
            for (int s : {-1, 1})
                Row(s, 5.8, bands[b][0], bands[b][1], false);
        // The far end of the street, facing the camera.
        for (double x = -21; x < 20 && buildingCount_ < 24; x += rng_.Tenths(6.5, 8.5)) {
            // At z above 50 these stay static, as breakable plots end at 44. The 50 passed here is
            // not read for a backdrop.
            const Kind kind = TownKind(50, true);
            const double z = rng_.Tenths(52.5, 54), w = rng_.Tenths(5, 6.5), d = rng_.Tenths(5, 7);
            Building(kind, x + 3, z, w, d, 0);
        }
        // A second row behind the far stretch alone. It starts at 14.5, beyond the reach for
        // breakables.
        for (int s : {-1, 1})
            Row(s, 14.5, bands[2][0] + 1, bands[2][1], true);
        // Tops the level up to the recipe's minimum. Failed tries do not count as buildings, and
        // after 60 tries the level keeps what it has.
        for (int tries = 0; buildingCount_ < recipe_.buildingsMin && tries < 60; ++tries) {
            const int s = rng_.Percent(50) ? 1 : -1;
            const double x = s * rng_.Tenths(15, 26), z = rng_.Tenths(-8, 42);
            const double w = rng_.Tenths(4, 6), d = rng_.Tenths(4, 5.5);
            Building(Kind::House, x, z, w, d, 0);
        }

        // Hiding places are the gaps between houses, else corners of the crossings.
        for (const V3& g : gaps_)
            if (hiding_.size() < static_cast<std::size_t>(LevelBuilder::kHidingPlaces) && InView(g.x, g.z) &&
                g.z > 0)
                hiding_.push_back(g);
        // Reserve places, used in this order just until the list is full. They are not checked
        // against the occupancy lists.
        const double corners[][2] = {{-4.6, c1 + 3.6}, {4.6, c2 - 3.6}, {4.6, c1 - 3.6}, {-4.6, c2 + 3.6}};
        for (const auto& p : corners)
            if (hiding_.size() < static_cast<std::size_t>(LevelBuilder::kHidingPlaces))
                hiding_.push_back({p[0], 0, p[1]});

        for (double z = -9; z < 44; z += rng_.Tenths(7, 10)) {
            // The tree's side depends on whether the whole part of z is odd: -9 gives the right
            // side, 2.4 the left. The lamp goes to the opposite side, 3 further on.
            const int s = static_cast<int>(z) % 2 ? 1 : -1;
            Tree(s * 4.6, z, false);
            Lamp(-s * 4.5, z + 3);
        }
        // Each car gets one try in its lane; one that would land on a spawn node or another claim
        // is left out.
        for (int i = 0; i < 3; ++i)
            Car((i % 2 ? 2.4 : -2.4), rng_.Tenths(-6, 40));
        Simple("Hydrant", "Cylinder", "Hydrant", {4.6, 0.45, c1 - 4.2}, {0.4, 0.45, 0.4}, true);
        Simple("Bench", "Cube", "Bench", {-4.6, 0.45, c2 + 7}, {0.7, 0.3, 2.0}, true);
        // These trees pass false for `onPavement`, so they stay out of the streets.
        for (int i = 0; i < 6; ++i) {
            const double x = rng_.Tenths(-26, 26), z = rng_.Tenths(-10, 46);
            Tree(x, z, false, false);
        }

        // After the props, so lots take the ground that is left.
        BuildingNodes(-34, 34, -10, 50);
        // Cross-street walks run along the cross street.
        TargetSets(3.0, 3.0, -8, 44, [c1, c2](V3& p) {
            // x arrives within the limit of 3 and is doubled, so a walk on a cross street reaches
            // up to 6 to the side, the same bound the retries use.
            if (std::fabs(p.z - c1) < 3 || std::fabs(p.z - c2) < 3)
                p.x = std::clamp(p.x * 2.0, -12.0, 12.0);
        });
        // Last, because it avoids the walks set up just above. The x range of 3.9 to 4.9 lies on
        // the pavement and is mirrored to both sides.
        PropSpawners(3, 3.9, 4.9, -6, 40, true);
    }

    void Beach() {
        Field("Sand", -45, 10, -40, 52);
        // The sea lies a step below the sand; agents keep off it.
        auto sea = [&](const std::string& name, double x0, double x1, double z0, double z1) {
            // One unit thick and centred at -0.8, so the surface is at -0.3, below the sand at 0.
            Json water =
                Shape(name, "Cube", "Water", {(x0 + x1) / 2, -0.8, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0});
            water["layer"] = kWaterLayer;
            Solid(water, false);
            AddChild(ground_, water);
        };
        sea("Sea", 10, 75, -40, 95);
        sea("Bay", -45, 10, 52, 95);
        Strip("Shore", "WetSand", 8.4, 10, -40, 52, 0.02);
        Strip("ShoreFar", "WetSand", -45, 10, 50.4, 52, 0.02);
        Strip("Promenade", "Boardwalk", -11, -6.5, -40, 50, 0.09);
        Street({-11.2, -40, -6.3, 50});
        // The sea counts as a street from just before the wet sand: houses and lots are kept out,
        // while props could still be placed there.
        Street({8.3, -40, 80, 95});
        Street({-45, 50.3, 10, 95});

        const double sandSpots[][2] = {{-1, 3}, {3.5, 9}, {-3.5, 14}, {1.5, 19},
                                       {5, 25}, {-2, 28}, {2.5, 34},  {-5.5, 22}};
        for (const auto& p : sandSpots) {
            const double x = p[0] + rng_.Tenths(-1, 1), z = p[1] + rng_.Tenths(-1, 1);
            EnemyNode(x, z);
        }
        // Two of these, at x = -8.8, are on the promenade; the rest are on the sand.
        const double hostageSpots[][2] = {{-2.5, 5},  {5.5, 12.5}, {0, 21},    {4.8, 29},
                                          {-5.5, 30}, {-8.8, 10},  {-8.8, 26}, {2.5, 8.5}};
        for (const auto& p : hostageSpots)
            HostageNode(p[0], p[1]);

        // Houses behind the promenade, beach huts at the far end, a lighthouse out at sea.
        Row(-1, 11.7, -12, 48, false);
        // Starts at 20, too far out to break, while the row before it at 11.7 is within the reach
        // of 13.
        Row(-1, 20, 6, 48, true);
        for (double x = -5; x < 8 && buildingCount_ < 24; x += rng_.Tenths(3.4, 4.2))
            Building(Kind::Hut, x, rng_.Tenths(41, 43), 2.8, 2.6, 0);
        // The lighthouse stands on its rock out in the water.
        AddChild(ground_, Shape("Rock", "Sphere", "Rock", {17, -0.6, 40}, {6, 2.2, 6}));
        // Not subject to the cap of 24 that holds for the rows and huts.
        Building(Kind::Lighthouse, 17, 40, 2.6, 2.6, 0);
        // The extra houses go to x from -34 to -24, on the land side away from the sea.
        for (int tries = 0; buildingCount_ < recipe_.buildingsMin && tries < 60; ++tries) {
            const double x = -rng_.Tenths(24, 34), z = rng_.Tenths(-8, 46);
            const double w = rng_.Tenths(4, 6), d = rng_.Tenths(4, 5.5);
            Building(Kind::House, x, z, w, d, 0);
        }

        const double towelSpots[][2] = {{-3.5, 6.5}, {4.5, 14}, {-1, 23}, {6, 31}, {-4.5, 32},
                                        {1, 11},     {-3, -3},  {3.5, 1}, {6, 22}};
        for (const auto& p : towelSpots) {
            // Drawn into locals, x before z, so that the order of the draws is certain; the other
            // scatter loops do the same.
            const double x = p[0] + rng_.Tenths(-0.8, 0.8), z = p[1] + rng_.Tenths(-0.8, 0.8);
            Umbrella(x, z);
        }
        // Fixed places, entered without an occupancy check. Lots and prop spawners, placed later,
        // keep away from them.
        const double hideSpots[][2] = {{-4.2, 38.5}, {3.6, 38.5}, {7.2, 20}, {-8.8, 18}};
        for (const auto& p : hideSpots)
            hiding_.push_back({p[0], 0, p[1]});
        for (int i = 0; i < 7; ++i) {
            // The first draw picks the side, beside the promenade or beside the shore, which
            // leaves the middle of the beach open.
            const double x = rng_.Percent(50) ? rng_.Tenths(-5.8, -4.5) : rng_.Tenths(6, 7.6);
            const double z = rng_.Tenths(-6, 46);
            Tree(x, z, true);
        }
        // Lifeguard tower and the pier.
        Simple("LifeguardPost", "Cube", "Frame", {7, 1.2, 17}, {0.3, 2.4, 0.3}, true);
        Simple("LifeguardHut", "Cube", "LighthouseRed", {7, 2.9, 17.8}, {1.8, 1.2, 1.8}, true);
        // Added without a claim or a collider. The deck is 14 long about x = 17, so it starts at
        // the shoreline, x = 10, and runs out over the water.
        Json pier = Node("Pier", {17, 0, 22});
        AddChild(pier, Shape("Deck", "Cube", "Boardwalk", {0, 0.1, 0}, {14, 0.25, 2.6}));
        for (int i = 0; i < 4; ++i)
            AddChild(pier, Shape("Post" + std::to_string(i), "Cylinder", "Trunk", {-5.0 + 3.4 * i, -0.4, 1.2},
                                 {0.3, 0.55, 0.3}));
        AddChild(props_, pier);
        for (int i = 0; i < 3; ++i) {
            const double x = rng_.Tenths(-5, 6), z = rng_.Tenths(-8, 30);
            SandCastle(x, z);
        }
        for (int i = 0; i < 3; ++i) {
            // Position and turn are drawn as separate locals, again to fix the order of the draws.
            const V3 at{rng_.Tenths(-5, 7), 0.4, rng_.Tenths(-8, 34)};
            const V3 turn{rng_.Tenths(0, 90), rng_.Tenths(0, 90), 0};
            Simple("BeachBall", "Sphere", "Umbrella", at, {0.8, 0.8, 0.8}, true, turn);
        }
        for (int i = 0; i < 2; ++i)
            Simple("Lounger", "Cube", "Lounger", {rng_.Tenths(-4, 6), 0.25, rng_.Tenths(2, 34)},
                   {0.8, 0.2, 1.9}, true, {0, 0, 0});

        // The range crosses the promenade, but lots there are refused because it is marked as a
        // street.
        BuildingNodes(-32, 7, -8, 48);
        TargetSets(3.2, 7.5, -6, 46);
        PropSpawners(3, -5.5, 7.5, -6, 38);
    }

    void Bonus() {
        Field("PlayField", -45, 45, -40, 70);
        Strip("Court", "Court", -11, 11, -10, 36, 0.05);
        const char* edges[] = {"ToyRed", "ToyYellow", "ToyBlue", "ToyGreen"};
        AddChild(ground_, Shape("EdgeLeft", "Cube", edges[0], {-11.3, 0.15, 13}, {0.6, 0.3, 46.6}));
        AddChild(ground_, Shape("EdgeRight", "Cube", edges[1], {11.3, 0.15, 13}, {0.6, 0.3, 46.6}));
        AddChild(ground_, Shape("EdgeNear", "Cube", edges[2], {0, 0.15, -10.3}, {22, 0.3, 0.6}));
        AddChild(ground_, Shape("EdgeFar", "Cube", edges[3], {0, 0.15, 36.3}, {22, 0.3, 0.6}));
        // Takes in the court and its edging, whose outer side is at 11.6, so toys and lots stay
        // outside.
        Street({-11.7, -10.7, 11.7, 36.7});

        for (int i = 0; i < LevelBuilder::kEnemyNodes; ++i) {
            // Monsters alternate left and right, 4.2 further away each time: node 0 is on the left
            // near z = 3, node 1 on the right near 7.2.
            const double x = (i % 2 ? 1 : -1) * rng_.Tenths(1, 7), z = 3.0 + 4.2 * i + rng_.Tenths(-1, 1);
            EnemyNode(x, z);
        }
        // Decoration without a claim or a collider, so nodes and walks may lie on the pads.
        for (int i = 0; i < 4; ++i) {
            const double x = (i % 2 ? 1 : -1) * 5.5, z = 8.0 + 8.0 * i;
            AddChild(props_, Shape("StarPad" + std::to_string(i), "Cylinder",
                                   LevelPalette::ToyColours()[i + 1], {x, 0.08, z}, {2.2, 0.03, 2.2}));
        }
        // The hostages stand at 9.5, between the monsters' 7 and the court's edge at 11.
        for (int i = 0; i < LevelBuilder::kHostageNodes; ++i)
            HostageNode((i % 2 ? 1 : -1) * 9.5, 2.0 + 4.4 * i);

        // The left side is built completely before the right, and the cap here is 20. This theme
        // does not top up to the recipe's minimum.
        for (int s : {-1, 1})
            for (double z = -6; z < 46 && buildingCount_ < 20; z += rng_.Tenths(5.5, 7.5)) {
                const double x = s * rng_.Tenths(14, 19), w = rng_.Tenths(2.6, 3.6),
                             d = rng_.Tenths(2.6, 3.6);
                Building(Kind::Toy, x, z, w, d, 0);
            }
        for (int i = 0; i < 2; ++i) {
            Json arch = Node("Arch" + std::to_string(i), {i ? 7.0 : -7.0, 0, 42});
            for (int side = 0; side < 2; ++side) {
                // The two arches use the first four toy colours, one for each pillar.
                Json pillar =
                    Shape("Pillar" + std::to_string(side), "Cube", LevelPalette::ToyColours()[side + 2 * i],
                          {side ? 2.2 : -2.2, 1.8, 0}, {1.0, 3.6, 1.0});
                Solid(pillar, false);
                AddChild(arch, pillar);
            }
            // A cylinder laid on its side, 5.6 long, covering pillars whose outer faces are 5.4
            // apart.
            AddChild(arch, Shape("Top", "Cylinder", "ToyPurple", {0, 4.0, 0}, {1.2, 2.8, 1.2}, {0, 0, 90}));
            AddChild(props_, arch);
            // Claimed without asking Free. The toys' plots begin at 14 - 1.8 - 0.3 = 11.9 and the
            // arches' claims end at 10, so the two do not meet.
            Solidify(Around(i ? 7.0 : -7.0, 42, 3, 0.8));
        }
        for (int i = 0; i < 6; ++i) {
            const double x = (i % 2 ? 1 : -1) * rng_.Tenths(8, 13), z = rng_.Tenths(4, 40),
                         y = rng_.Tenths(5, 8);
            // Balloons claim no ground, as they hang between 5 and 8 up and have no collider.
            Json balloon = Node("Balloon" + std::to_string(i), {x, y, z});
            AddChild(balloon,
                     Shape("Ball", "Sphere", LevelPalette::ToyColours()[i % 6], {0, 0, 0}, {1.2, 1.45, 1.2}));
            // The string is y - 0.8 long and centred halfway down. For y = 6 it runs from 0.4 to
            // 5.6 above the ground, with its upper end inside the ball.
            AddChild(balloon,
                     Shape("String", "Cylinder", "Frame", {0, -y / 2, 0}, {0.04, y / 2 - 0.4, 0.04}));
            AddChild(props_, balloon);
        }
        // The first two are just in front of the arches; the others are at the sides of the court.
        const double hideSpots[][2] = {{-7, 40.5}, {7, 40.5}, {-9.5, 20}, {9.5, 24}};
        for (const auto& p : hideSpots)
            hiding_.push_back({p[0], 0, p[1]});
        BuildingNodes(-26, 26, -6, 46);
        TargetSets(3.5, 9.5, -1, 35);
        PropSpawners(2, -10.5, 10.5, -8, 34);
    }

    // --- Halloween dressing: inactive until the theme applies. ---

    void Dressing() {
        // The whole group is switched off rather than each object. Manager() names both groups, so
        // their names must match the ones given there.
        pumpkins_["active"] = false;
        bats_["active"] = false;
        // Pumpkins keep to the hostages' ground: near them, but off the nodes themselves.
        for (std::size_t i = 0; i < 6; ++i) {
            // Needs at least one hostage node. With fewer than six, some hostages get more than
            // one pumpkin.
            const V3 at = hostageNodes_[i % hostageNodes_.size()];
            double x = at.x + (i % 2 ? 1.3 : -1.3), z = at.z + 0.9;
            // Spot may shift the pumpkin and reserves its place. A skipped one leaves a gap in the
            // numbering.
            if (!Spot(x, z, 0.6))
                continue;
            // Sizes repeat as 0.8, 0.9 and 1.0.
            const double s = 0.8 + 0.1 * static_cast<double>(i % 3);
            Json p = Instance("Pumpkin", "Pumpkin" + std::to_string(i), {x, 0, z},
                              {0, rng_.Tenths(-25, 25), 0}, {s, s, s});
            AddChild(pumpkins_, p);
        }
        for (int i = 0; i < 5; ++i) {
            const double z = 6.0 + 7.0 * i + rng_.Tenths(-2, 2);
            // The spread grows with distance from the camera: at z = 20 a bat is at most 9 to the
            // side, within the 11.7 that InView allows there.
            const double x = rng_.Tenths(-1, 1) * (z + 25) * 0.2;
            const double y = rng_.Tenths(7, 12), turn = 180 + rng_.Tenths(-30, 30);
            Json b = Instance("Bat", "Bat" + std::to_string(i), {x, y, z}, {0, turn, 0});
            AddChild(bats_, b);
        }
    }

    // --- The layout and the manager. ---

    static Json Points(const std::string& group, const std::string& prefix, const std::vector<V3>& points,
                       Json& refs) {
        // Creates the nodes and their paths in one pass, so refs[i] points to child i. An empty
        // list gives a group without children and leaves `refs` empty.
        Json g = Node(group);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string name = prefix + std::to_string(i);
            // Spawned objects face the camera.
            AddChild(g, Node(name, points[i], {0, 180, 0}));
            // The path is spelled out, so the group has to be added directly under Layout.
            refs.push_back("Layout/" + group + "/" + name);
        }
        return g;
    }

    Json Layout() {
        Json layout = Node("Layout");
        Json enemies = Json::array(), hostages = Json::array(), buildings = Json::array(),
             targets = Json::array(), hides = Json::array();
        AddChild(layout, Points("Enemies", "Enemy", enemyNodes_, enemies));
        AddChild(layout, Points("Hostages", "Hostage", hostageNodes_, hostages));
        // Kept in a local because the throw targets must go into Lot0 before the group is copied
        // into the layout.
        Json lots = Points("Buildings", "Lot", buildingNodes_, buildings);
        // Throwers aim at the first lot's children: the hostages' spawn points, in the lot's
        // own frame (it is turned to face the camera).
        if (!buildingNodes_.empty()) {
            // A half turn negates x and z, so the local offset is lot minus hostage. Lot (2, 10)
            // and hostage (5, 14) give (-3, -4), which the turn maps to (3, 4) and so back to (5,
            // 14).
            const V3 lot = buildingNodes_.front();
            for (std::size_t i = 0; i < hostageNodes_.size(); ++i)
                AddChild(lots["children"][0],
                         Node("ThrowTarget" + std::to_string(i),
                              {lot.x - hostageNodes_[i].x, 0, lot.z - hostageNodes_[i].z}));
        }
        AddChild(layout, lots);
        Json sets = Node("WalkTargets");
        for (std::size_t i = 0; i < targetSets_.size(); ++i) {
            Json set = Node("Walk" + std::to_string(i));
            for (std::size_t k = 0; k < targetSets_[i].size(); ++k)
                AddChild(set, Node("Target" + std::to_string(k), targetSets_[i][k]));
            AddChild(sets, set);
            // The reference is to the set's parent node, not to its single waypoints.
            targets.push_back("Layout/WalkTargets/Walk" + std::to_string(i));
        }
        AddChild(layout, sets);
        AddChild(layout, Points("HidingPlaces", "Hide", hiding_, hides));
        // Has to come after the Points() calls, which fill these arrays. The key spellings are
        // part of the scene format; keep them as they are.
        AddComponent(layout, {{"type", "DataMapTranform"},
                              {"EnemyTransformData", enemies},
                              {"HostageTransformData", hostages},
                              {"BuildingTransformData", buildings},
                              {"EnemyTargetData", targets},
                              {"HostageTargetData", hides}});
        return layout;
    }

    // The layout's nodes as placed monsters and hostages refer to them.
    PopulationSite Site() const {
        // Runs before Layout() builds the nodes, so these paths are composed rather than looked
        // up. A renamed group or prefix must be changed in both places.
        PopulationSite site;
        for (const V3& p : enemyNodes_)
            site.enemyNodes.push_back({p.x, p.y, p.z});
        for (const V3& p : hostageNodes_)
            site.hostageNodes.push_back({p.x, p.y, p.z});
        for (const V3& p : roofs_)
            site.roofs.push_back({p.x, p.y, p.z});
        for (std::size_t i = 0; i < targetSets_.size(); ++i) {
            std::vector<std::string> set;
            for (std::size_t k = 0; k < targetSets_[i].size(); ++k)
                set.push_back("Layout/WalkTargets/Walk" + std::to_string(i) + "/Target" + std::to_string(k));
            site.walkSets.push_back(set);
        }
        for (std::size_t i = 0; i < hiding_.size(); ++i)
            site.hidingPlaces.push_back("Layout/HidingPlaces/Hide" + std::to_string(i));
        // The same condition as in Layout(): without a building lot there is no Lot0 to hold the
        // throw targets.
        if (!buildingNodes_.empty())
            for (std::size_t i = 0; i < hostageNodes_.size(); ++i)
                site.throwTargets.push_back("Layout/Buildings/Lot0/ThrowTarget" + std::to_string(i));
        return site;
    }

    Json Manager() const {
        // Layouts are indexed by theme: only this level's theme has one.
        const int index = recipe_.topic == "Beach" ? 1 : recipe_.topic == "Bonus" ? 2 : 0;
        Json layouts = Json::array();
        // Fills the places before this level's theme with empty strings: the beach writes ["",
        // "Layout"], and a town just ["Layout"].
        for (int i = 0; i <= index; ++i)
            layouts.push_back(i == index ? "Layout" : "");
        Json manager = Node("LevelManager");
        // The two InLevelList entries come from the population, so they are empty if Place() has
        // not run or has placed nobody. The amounts come straight from the recipe.
        AddComponent(manager, {{"type", "LevelManager"},
                               {"skyboxTopic", recipe_.topic},
                               {"newtypeEnemyIcon", recipe_.icon},
                               {"dataMapTranforms", layouts},
                               {"IsBonusLevel", recipe_.bonus},
                               {"IsShowWarning", recipe_.warning},
                               {"HostageDeathLimit", recipe_.deathLimit},
                               {"DamageNormalBullet", recipe_.damage},
                               {"EnemyAmount", recipe_.enemies},
                               {"HostageAmount", recipe_.hostages},
                               {"BuildingData", BuildingPrefabs::ForTopic(recipe_.topic)},
                               {"EnenmyInLevelList", population_.enemyRefs},
                               {"HostageInLevelList", population_.hostageRefs},
                               {"EnemyData", EnemyTemplates()},
                               {"HostageData", HostageTemplates()},
                               {"pumpkins", "Pumpkins"},
                               {"bats", "Bats"}});
        return manager;
    }

    // Lists a template for each monster class, whatever the recipe, in the order MonsterClasses()
    // gives them.
    static Json EnemyTemplates() {
        Json list = Json::array();
        for (const std::string& c : LevelPopulation::MonsterClasses())
            list.push_back(LevelPopulation::MonsterTemplate(c));
        return list;
    }
    static Json HostageTemplates() {
        Json list = Json::array();
        for (const std::string& look : LevelPopulation::HostageTemplates())
            list.push_back(LevelPopulation::HostageTemplate(look));
        return list;
    }

    // Not a copy: the caller's recipe is read right up to the end of Scene().
    const LevelRecipe& recipe_;
    // The one random source of the plan. Its state after each step depends on all the draws before
    // it.
    SeededRandom rng_;
    Population population_;
    // Tops of flat-roofed breakable buildings, in world units.
    std::vector<V3> roofs_;
    // Everything claimed, whether solid or not; what Free() tests first.
    std::vector<Rect> taken_;
    std::vector<Rect> streets_;
    // The claims that walk waypoints must avoid.
    std::vector<Rect> solid_;
    int buildingCount_ = 0;
    // Wide gaps found by Row(). The town turns those in view into hiding places; the beach uses
    // fixed places instead.
    std::vector<V3> gaps_;
    // A node's position in its list is also the number in its name, so do not reorder these once
    // paths have been made from them.
    std::vector<V3> enemyNodes_, hostageNodes_, buildingNodes_, hiding_;
    std::vector<std::vector<V3>> targetSets_;
    Json ground_ = Node("Ground");
    Json buildings_ = Node("Buildings");
    Json props_ = Node("Props");
    Json pumpkins_ = Node("Pumpkins");
    Json bats_ = Node("Bats");
    // Kept apart from buildings_ because Scene() writes them as top-level objects.
    std::vector<Json> breakables_;
};

} // namespace

std::string LevelBuilder::Build(const LevelRecipe& recipe) {
    // A fresh plan for each call, so no occupancy or random state carries over from one level to
    // the next.
    LevelPlan plan(recipe);
    return plan.Scene();
}
