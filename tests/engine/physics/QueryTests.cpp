/*
 * Checks ray, sphere-overlap and closest-point queries against scenes whose distances can be
 * worked out by hand. RaycastTest lays thin slabs in a row along +Z, and its tests vary mask,
 * trigger setting, origin and length to choose which slab answers. Tests on the plain PhysicsTest
 * fixture build their own objects. A Step stands between placing or moving an object and casting
 * at it, because that is when the world takes in changes.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace engine::test {

// Along +Z from (0,1,0): a trigger at z=3, a "Sky" slab at z=4, a brick wall at z=5 and a
// body whose only collider sits on a child at z=8; the ground below.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        // Centre y=-0.5 with height 1 puts the top face at y=0, which later distances count on.
        Box("ground", {0, -0.5f, 0}, {40, 1, 40}, BodyKind::Static, false, 8);
        Box("trigger", {0, 1, 3}, {2, 2, 0.2f}, BodyKind::Static, true, 0);
        Box("sky", {0, 1, 4}, {2, 2, 0.2f}, BodyKind::Static, false, LayerMask::NameToLayer("Sky"));
        Box("wall", {0, 1, 5}, {2, 2, 0.2f}, BodyKind::Static, false, 19);
        GameObject* root = GameObject::Create("monster");
        root->transform().SetPosition({0, 1, 8});
        // Kinematic, so gravity does not pull it away from z=8 during the step.
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* part = GameObject::Create("leg", &root->transform());
        part->SetLayer(14);
        part->AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
        Box("hidden", {0, 1, 12}, {2, 2, 0.2f}, BodyKind::Static, false, 2);
        Step();
    }
};

TEST_F(RaycastTest, ClosestHitPerMaskTriggerSettingAndDistance) {
    // Inverting the mask turns a list of layers to skip into one that admits all others, so "sky"
    // is passed over and "wall" on layer 19 answers.
    const int gunMask = ~LayerMask::GetMask({"Sky", "Bullet", "Water", "Normal Bullet", "Part", "Piece"});
    struct Case {
        const char* what;
        Vector3 origin;
        float maxDistance;
        int mask;
        QueryTriggerInteraction qti;
        const char* expect; // null: no hit
        float distance;
    };
    const Vector3 o{0, 1, 0};
    // Slabs are 0.2 thick, so each near face lies 0.1 before its centre: from z=0 that gives 2.9
    // for the trigger, 3.9, 4.9 and 7.9, and a limit of 2.5 reaches none. From z=5 the ray starts
    // inside the wall, which is passed over, leaving 7.9 - 5 = 2.9 to "leg". From z=10 the face of
    // "hidden" at 11.9 gives 1.9.
    const Case cases[] = {
        {"triggers hit by default", o, 100, LayerMask::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "trigger", 2.9f},
        {"triggers ignored", o, 100, LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "sky",
         3.9f},
        {"named layers excluded", o, 100, gunMask, QueryTriggerInteraction::Ignore, "wall", 4.9f},
        {"mask picks the child", o, 100, 1 << 14, QueryTriggerInteraction::UseGlobal, "leg", 7.9f},
        {"max distance stops short", o, 2.5f, LayerMask::AllLayers, QueryTriggerInteraction::Collide, nullptr,
         0},
        {"origin inside the wall",
         {0, 1, 5},
         100,
         1 << 19 | 1 << 14,
         QueryTriggerInteraction::Ignore,
         "leg",
         2.9f},
        {"ignore-raycast layer skipped by default",
         {0, 1, 10},
         100,
         LayerMask::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"ignore-raycast layer hit when asked",
         {0, 1, 10},
         100,
         LayerMask::AllLayers,
         QueryTriggerInteraction::Ignore,
         "hidden",
         1.9f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, {0, 0, 1}, hit, c.maxDistance, c.mask, c.qti);
        ASSERT_EQ(got, c.expect != nullptr) << c.what;
        // A miss leaves no collider to look at, so the checks below run only after a hit.
        if (!got)
            continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expect) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f) << c.what;
        // The ray travels along +Z and meets the near face, whose outward normal points back at
        // it.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
    }
}

TEST_F(RaycastTest, ChildColliderReportsItselfAndTheBodyRoot) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, 1 << 14));
    EXPECT_EQ(hit.collider->gameObject().name, "leg");
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject().name, "monster");
    // For a collider that belongs to a body, the hit's transform is the body's, while hit.collider
    // still names the child.
    EXPECT_EQ(hit.transform->gameObject().name, "monster");
    // Static geometry reports its own transform and no body.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

// The mask 1 << 8 admits only the ground's layer, so a hit could come only from the slab the ray
// starts in.
TEST_F(RaycastTest, RaysStartingInsideAVolumeIgnoreIt) {
    // Deep inside the ground slab, far from every face, in several directions.
    for (Vector3 dir : {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(1, 1, 1)})
        EXPECT_FALSE(Physics::Raycast({5, -0.5f, 5}, dir, 100, 1 << 8)) << dir.x << dir.y << dir.z;
}

TEST_F(RaycastTest, ZeroDirectionAndAllHits) {
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}));
    // The direction has length 2, so this also covers input that is not a unit vector.
    auto hits = Physics::RaycastAll({0, 1, 0}, {0, 0, 2}, 100, LayerMask::AllLayers,
                                    QueryTriggerInteraction::Collide);
    // Sorting by distance keeps the test independent of the order in which RaycastAll returns its
    // hits.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"trigger", "sky", "wall", "leg", "hidden"}));
}

TEST_F(RaycastTest, MovedStaticColliderIsFoundAfterTheStep) {
    GameObject* wall = GameObject::Create("mover");
    wall->AddComponent<BoxCollider>();
    wall->transform().SetPosition({10, 1, 0});
    Step();
    RaycastHit hit;
    // The ground lies under this ray too, so a box missing from the world would show up as
    // "ground" and not as a miss.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "mover");
    wall->transform().SetPosition({20, 1, 0});
    Step();
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "mover");
}

// The world syncs only what moved: moves reach it through parents, reparenting, layer changes
// and bodies on moved parents; a moved object destroyed before the step is simply gone.
TEST_F(PhysicsTest, EveryKindOfMoveReachesTheWorldAtTheNextStep) {
    // Drops a ray of length 10 from y=5 and turns the answer into a name, or "-" for a miss. This
    // scene has no ground, so "-" means the spot is empty.
    auto hits = [](float x, int mask = LayerMask::DefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 10, mask) ? hit.collider->gameObject().name
                                                                      : std::string("-");
    };
    GameObject* rootA = GameObject::Create("rootA");
    GameObject* rootB = GameObject::Create("rootB");
    rootB->transform().SetPosition({40, 0, 0});
    GameObject* wall = GameObject::Create("wall", &rootA->transform());
    wall->AddComponent<BoxCollider>();
    GameObject* cart = Box("cart", {-10, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
    // rootA is still at the origin, so cart stays at x=-10 whether or not the call keeps the world
    // pose.
    cart->transform().SetParent(&rootA->transform());
    Step();
    ASSERT_EQ(hits(0), "wall");
    ASSERT_EQ(hits(-10), "cart");

    rootA->transform().SetPosition({10, 0, 0}); // a grandparent move carries the static and the body
    Step();
    // The shift by 10 takes cart from -10 to 0 and wall from 0 to 10. Cart lands on wall's old
    // spot, so a wall left behind there could not pass unnoticed.
    EXPECT_EQ(hits(-10), "-");
    EXPECT_EQ(hits(0), "cart");
    EXPECT_EQ(hits(10), "wall");

    // The local position is zero, so under rootB the wall lands at x=40 and does not stay at 10.
    wall->transform().SetParent(&rootB->transform(), false); // same local pose, new parent
    Step();
    EXPECT_EQ(hits(10), "-");
    EXPECT_EQ(hits(40), "wall");

    wall->SetLayer(19);
    Step();
    // The old layer bit must miss and the new one hit; checking just the new one would not show
    // that the old layer was dropped.
    EXPECT_EQ(hits(40, 1 << 0), "-");
    EXPECT_EQ(hits(40, 1 << 19), "wall");

    rootB->transform().SetPosition({60, 0, 0});
    // The order matters: the parent's move comes first, so the wall has a move pending when it is
    // destroyed. The next step must leave it at neither the new place nor the old one.
    Object::DestroyImmediate(wall);
    Step();
    EXPECT_EQ(hits(60), "-");
    EXPECT_EQ(hits(40), "-");
}

TEST_F(RaycastTest, OverlapSphereOnePerColliderWithMask) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans z=4.0 to 5.0, while "sky" fills 3.9 to 4.1 and "wall" 4.9 to 5.1, so it
    // overlaps both. Its lowest point is y=0.5, clear of the ground.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 4.5f}, 0.5f)), (std::vector<std::string>{"sky", "wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 4.5f}, 0.5f, 1 << 19)), (std::vector<std::string>{"wall"}));
    // This small sphere lies wholly inside the trigger and touches nothing else, so ignoring
    // triggers leaves an empty result.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 3}, 0.05f, LayerMask::AllLayers,
                                           QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{}));
    // The default mask includes the ignore-raycast layer; a sphere inside a box still touches it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 12}, 0.01f)), (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 8}, 0.3f)), (std::vector<std::string>{"leg"}));
}

TEST_F(PhysicsTest, ClosestPointAndBounds) {
    GameObject* go = Box("box", {1, 0, 0}, {2, 2, 2});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->GetComponent<BoxCollider>();
    // Size 2 scaled by 2 gives a half-width of 2 around x=1, so the box ends at x=3. No Step has
    // run since the scale was set, so the answer must come from the current transform.
    EXPECT_NEAR(box->ClosestPoint({10, 0, 0}).x, 3.0f, 1e-5f);
    const Vector3 inside{1.5f, 0.2f, 0.1f};
    EXPECT_NEAR((box->ClosestPoint(inside) - inside).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(box->bounds().extents.x, 2.0f, 1e-5f);
    GameObject* cap = GameObject::Create("cap");
    auto* c = cap->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    c->SetHeight(3.0f);
    // The height of 3 includes both round ends, which puts the top at 1.5; were the radius added
    // on top, it would be 2.0.
    EXPECT_NEAR(c->ClosestPoint({0, 10, 0}).y, 1.5f, 1e-5f);
    EXPECT_NEAR(c->ClosestPoint({5, 0, 0}).x, 0.5f, 1e-5f);
    EXPECT_NEAR(c->bounds().extents.y, 1.5f, 1e-5f);
}

} // namespace engine::test
