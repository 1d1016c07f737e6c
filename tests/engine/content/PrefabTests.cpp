/*
 * Checks how object trees are made, both from prefab files and by cloning live objects. A prefab
 * is loaded once and then built as often as needed, and each copy must have its own values and
 * references that point inside itself. The tests also cover the order of the work: the tree and
 * its references must be complete before Awake runs, and Start waits for a tick. Nested prefabs
 * and clones add the question of which tree a reference belongs to.
 */
#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// A robot: a root gadget with every kind of field, a head whose gadget points back at the root,
// and an inactive pair of arms.
constexpr const char* kRobot = R"({
  // comments are allowed in content files
  "name": "Robot", "tag": "Enemy", "layer": 8,
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "Gadget", "count": 7, "speed": 2.5, "precise": 0.125, "label": "boss", "flag": true,
     "mood": "Angry", "level": "High", "steps": [1, 2, 3], "moods": ["WingBunny", 0],
     "size": {"x": 1, "y": 2}, "offset": [0, 1, 0], "tilt": {"x": 0, "y": 0, "z": 0, "w": 1},
     "tint": "#FF000080", "target": "Head", "anchor": "Arms/Left", "partner": "Head",
     "targets": ["Head", "Arms/Right", null], "spawn": "prefabs/Bullet", "data": "data/Loot"}
  ],
  "children": [
    {"name": "Head", "components": [{"type": "Gadget", "partner": ".", "label": "head"}]},
    {"name": "Arms", "active": false, "children": [{"name": "Left"}, {"name": "Right"}]}
  ]
})";

class PrefabTest : public ContentTest {
protected:
    // Robot refers to both Bullet and Loot, so they are written with it; without them its build
    // would report faults.
    PrefabTest() {
        Write("prefabs/Robot.prefab.json", kRobot);
        Write("prefabs/Bullet.prefab.json", R"({"name": "Bullet"})");
        Write("data/Loot.asset.json", R"({"type": "TestData", "level": 4})");
    }
    // Null for a null object or an unknown path, so a failed lookup can be passed on without a
    // crash. The path is relative to go, as in "Arms/Left".
    static GameObject* Child(GameObject* go, const char* path) {
        Transform* t = go ? go->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(PrefabTest, InstantiateBuildsIndependentFullyWiredTrees) {
    const Prefab* robot = LoadPrefab("prefabs/Robot");
    // LoadPrefab records a failure but carries on, so the test has to stop here before
    // dereferencing the pointer.
    ASSERT_TRUE(robot);
    EXPECT_EQ(db.Load<Prefab>("prefabs/Robot"), robot) << "a prefab is loaded once and keeps its identity";

    // Two copies of one prefab, so that a reference leading into the wrong copy or a value shared
    // between them can be noticed.
    GameObject* a = Instantiate(*robot);
    GameObject* b = Instantiate(*robot);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_EQ(a->name, "Robot(Clone)");
    EXPECT_EQ(a->tag, "Enemy");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2));
    // Rotation is held as a quaternion, so the angle read back is compared with a tolerance.
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90, 1e-3);

    auto* g = a->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->count, 7);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_DOUBLE_EQ(g->precise, 0.125);
    EXPECT_EQ(g->label, "boss");
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->mood, Mood::Angry);
    // The file says "High", which the table in Gadget's Describe maps to 2.
    EXPECT_EQ(g->level, 2);
    EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));
    // The file mixes a name with the number 0, which is Calm.
    EXPECT_EQ(g->moods, (std::vector<Mood>{Mood::WingBunny, Mood::Calm}));
    EXPECT_EQ(g->size, Vector2(1, 2));
    EXPECT_EQ(g->offset, Vector3(0, 1, 0));
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(g->tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(g->spawn.get(), db.Load<Prefab>("prefabs/Bullet"));
    ASSERT_TRUE(g->data.get());
    EXPECT_EQ(g->data.get()->level, 4);

    // References point into their own copy.
    GameObject* headA = Child(a, "Head");
    GameObject* headB = Child(b, "Head");
    ASSERT_TRUE(headA && headB);
    EXPECT_EQ(g->target.get(), headA);
    EXPECT_EQ(g->partner.get(), headA->GetComponent<Gadget>());
    EXPECT_EQ(g->anchor.get(), &Child(a, "Arms/Left")->transform());
    ASSERT_EQ(g->targets.size(), 3u);
    EXPECT_EQ(g->targets[0].get(), headA);
    EXPECT_EQ(g->targets[1].get(), Child(a, "Arms/Right"));
    EXPECT_EQ(g->targets[2].get(), nullptr);
    EXPECT_EQ(headA->GetComponent<Gadget>()->partner.get(), g) << "\".\" names the prefab root";
    auto* gb = b->GetComponent<Gadget>();
    // The second copy is wired to its own head. Had both copies shared references, this would
    // yield headA.
    EXPECT_EQ(gb->target.get(), headB);
    EXPECT_EQ(headB->GetComponent<Gadget>()->partner.get(), gb);

    // Awake ran once, after the whole tree and its references existed.
    EXPECT_EQ(g->awakeCount, 1);
    EXPECT_TRUE(g->sawPartner);
    EXPECT_TRUE(g->sawTarget);
    // Head and Arms are the root's direct children; Left and Right sit one level lower and are not
    // counted.
    EXPECT_EQ(g->childrenAtAwake, 2);
    EXPECT_TRUE(headA->GetComponent<Gadget>()->sawPartner);
    EXPECT_FALSE(g->started()) << "Start waits for the next start pass";
    EXPECT_FALSE(Child(a, "Arms")->activeSelf());
    EXPECT_TRUE(a->activeInHierarchy());

    // Changes the first copy after building; the second must still have count 7 and its three
    // steps, so neither the number nor the vector is shared.
    g->count = 100;
    g->steps.push_back(4);
    EXPECT_EQ(gb->count, 7);
    EXPECT_EQ(gb->steps.size(), 3u);
    // One frame is enough to reach the start pass.
    Tick();
    EXPECT_TRUE(g->started());
}

TEST_F(PrefabTest, InstantiatePlacesUnderParentOrAtWorldPose) {
    const Prefab* robot = LoadPrefab("prefabs/Robot");
    ASSERT_TRUE(robot);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});

    GameObject* local = Instantiate(*robot, &holder->transform());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    // The prefab's own position (1, 2, 3) is taken relative to the parent at x = 10, which gives
    // (11, 2, 3).
    EXPECT_EQ(local->transform().position(), Vector3(11, 2, 3));

    GameObject* placed =
        Instantiate(*robot, &holder->transform(), Vector3(0, 5, 0), Quaternion::Euler(0, 0, 0));
    ASSERT_TRUE(placed);
    // With an explicit pose the position is in world space: neither the holder's 10 nor the
    // prefab's (1, 2, 3) is added.
    EXPECT_EQ(placed->transform().position(), Vector3(0, 5, 0));
    // The given rotation replaces the prefab's 90 degrees about y instead of combining with it.
    EXPECT_NEAR(Quaternion::Angle(placed->transform().rotation(), Quaternion::identity()), 0, 1e-2);

    // Under an inactive parent the copy is built but stays asleep.
    holder->SetActive(false);
    GameObject* asleep = Instantiate(*robot, &holder->transform());
    ASSERT_TRUE(asleep);
    // The object is reachable and has its components, yet Awake is held back until the parent
    // becomes active.
    EXPECT_EQ(asleep->GetComponent<Gadget>()->awakeCount, 0);
    holder->SetActive(true);
    EXPECT_EQ(asleep->GetComponent<Gadget>()->awakeCount, 1);
    // References were wired before the delayed Awake, so it sees its partner just as in an active
    // copy.
    EXPECT_TRUE(asleep->GetComponent<Gadget>()->sawPartner);
}

TEST_F(PrefabTest, NestedInstancesTakeOverridesInTheOuterFilesTerms) {
    // Leader changes the nested Robot in several ways: its own name and position, a component
    // merged by type, a new component, an extra child, and overrides addressed by path inside
    // Robot. Scout changes just its name and active state, so it shows what an untouched instance
    // looks like next to Leader.
    Write("prefabs/Squad.prefab.json", R"({
      "name": "Squad",
      "components": [{"type": "Gadget", "target": "Leader/Head", "targets": ["Leader", "Scout"]}],
      "children": [
        {"prefab": "prefabs/Robot", "name": "Leader", "position": [0, 0, 5],
         "components": [{"type": "Gadget", "count": 99}, {"type": "Marker", "id": 3, "owner": "."}],
         "children": [{"name": "Hat"}],
         "overrides": [{"path": "Arms", "active": true},
                       {"path": "Head", "components": [{"type": "Gadget", "label": "leader head"}]}]},
        {"prefab": "prefabs/Robot", "name": "Scout", "active": false}
      ]
    })");
    const Prefab* squad = LoadPrefab("prefabs/Squad");
    ASSERT_TRUE(squad);
    GameObject* root = Instantiate(*squad);
    ASSERT_TRUE(root);
    EXPECT_TRUE(faults.empty()) << Lines(faults);

    GameObject* leader = Child(root, "Leader");
    GameObject* scout = Child(root, "Scout");
    ASSERT_TRUE(leader && scout);
    EXPECT_EQ(leader->transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(leader->transform().localScale(), Vector3(2, 2, 2)) << "what the instance leaves alone stays";
    auto* lg = leader->GetComponent<Gadget>();
    // Collects the gadgets on Leader itself to show that the entry in Squad was merged into
    // Robot's component.
    std::vector<Gadget*> gadgets;
    leader->GetComponents(gadgets);
    EXPECT_EQ(gadgets.size(), 1u) << "a component of a type the prefab has is overridden, not added";
    // The merge works field by field: count comes from Squad, while label keeps Robot's value
    // because Squad does not mention it.
    EXPECT_EQ(lg->count, 99);
    EXPECT_EQ(lg->label, "boss");
    EXPECT_EQ(lg->partner.get(), Child(leader, "Head")->GetComponent<Gadget>()) << "inner paths stay inner";
    ASSERT_TRUE(leader->GetComponent<Marker>());
    EXPECT_EQ(leader->GetComponent<Marker>()->id, 3);
    EXPECT_EQ(leader->GetComponent<Marker>()->owner.get(), root->GetComponent<Gadget>())
        << "\".\" in the outer file names the outer root";
    EXPECT_TRUE(Child(leader, "Hat"));
    EXPECT_TRUE(Child(leader, "Arms")->activeSelf());
    EXPECT_EQ(Child(leader, "Head")->GetComponent<Gadget>()->label, "leader head");

    EXPECT_FALSE(scout->activeSelf());
    // Scout is inactive from the start, so its Awake has not run even though the tree around it is
    // live.
    EXPECT_EQ(scout->GetComponent<Gadget>()->awakeCount, 0);
    // Leader's override switched its own Arms on. Here they stay off, so an override belongs to
    // one instance and does not alter the shared prefab.
    EXPECT_FALSE(Child(scout, "Arms")->activeSelf());

    auto* sg = root->GetComponent<Gadget>();
    // An outer path can reach into a nested instance, using the name Squad gave it followed by
    // Robot's own child name.
    EXPECT_EQ(sg->target.get(), Child(leader, "Head"));
    ASSERT_EQ(sg->targets.size(), 2u);
    // An inactive object can still be the target of a reference.
    EXPECT_EQ(sg->targets[1].get(), scout);
}

TEST_F(PrefabTest, CloneOfALiveTreeRemapsInternalReferences) {
    // Stands outside the tree to be cloned, to tell references that must be remapped from those
    // that must be kept.
    GameObject* outsider = GameObject::Create("Outsider");
    auto* outside = outsider->AddComponent<Gadget>();

    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child", &original->transform());
    GameObject* hidden = GameObject::Create("Hidden", &original->transform());
    hidden->SetActive(false);
    auto* g = original->AddComponent<Gadget>();
    g->count = 12;
    g->tint = Color::red();
    g->mood = Mood::WingBunny;
    g->target = child;
    g->anchor = &child->transform();
    g->partner = outside;
    // Mixes an inner object, an outer one and null, since each element has to be treated on its
    // own.
    g->targets = {child, outsider, nullptr};
    g->spawn = AssetRef<Prefab>("prefabs/Bullet", &db);
    g->notDescribed = 5;
    // Disabling does not hold back Awake: the copy below is disabled too and is still expected to
    // have run it once.
    g->SetEnabled(false);
    auto* m = child->AddComponent<Marker>();
    m->id = 9;
    m->owner = g;
    original->transform().SetPosition({4, 0, 0});

    // The source is a live object and not a prefab, so the registry is passed in to supply the
    // field descriptions used for copying.
    GameObject* copy = Instantiate(registry, original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Original(Clone)");
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // The original was moved after its children were made; the copy takes the position it has at
    // the moment of cloning.
    EXPECT_EQ(copy->transform().position(), Vector3(4, 0, 0));
    GameObject* copyChild = Child(copy, "Child");
    ASSERT_TRUE(copyChild);
    EXPECT_FALSE(Child(copy, "Hidden")->activeSelf());

    auto* cg = copy->GetComponent<Gadget>();
    ASSERT_TRUE(cg);
    EXPECT_EQ(cg->count, 12);
    EXPECT_EQ(cg->mood, Mood::WingBunny);
    EXPECT_EQ(cg->tint, Color::red());
    EXPECT_EQ(cg->notDescribed, 0) << "only described fields are copied";
    EXPECT_FALSE(cg->enabled());
    EXPECT_EQ(cg->target.get(), copyChild);
    EXPECT_EQ(cg->anchor.get(), &copyChild->transform());
    EXPECT_EQ(cg->partner.get(), outside) << "references outside the tree stay";
    ASSERT_EQ(cg->targets.size(), 3u);
    EXPECT_EQ(cg->targets[0].get(), copyChild);
    EXPECT_EQ(cg->targets[1].get(), outsider);
    EXPECT_EQ(cg->targets[2].get(), nullptr);
    EXPECT_EQ(cg->spawn.get(), db.Load<Prefab>("prefabs/Bullet"));
    ASSERT_TRUE(copyChild->GetComponent<Marker>());
    // The reference runs from child to root, against the direction of the tree, and must still
    // land on the copied gadget.
    EXPECT_EQ(copyChild->GetComponent<Marker>()->owner.get(), cg);
    EXPECT_EQ(cg->awakeCount, 1);
    EXPECT_TRUE(cg->sawPartner && cg->sawTarget) << "fields are copied before Awake";
    EXPECT_EQ(g->target.get(), child) << "the original is untouched";

    // Cloning into the original's own tree copies the tree as it was, once.
    GameObject* inside = Instantiate(registry, original, &child->transform());
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->transform().childCount(), 2);
    EXPECT_EQ(Child(inside, "Child")->transform().childCount(), 0);
    EXPECT_EQ(child->transform().childCount(), 1);
}

} // namespace
} // namespace engine::test
