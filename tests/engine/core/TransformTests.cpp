/*
 * Checks positions, rotations, scales and the order of objects in a tree of transforms. Tests
 * build small trees with GameObject::Create, change them through Transform, and compare world
 * values with local ones seen through the parent. Computed poses are compared with a tolerance,
 * while sibling order is read as a string of child names. Attempts to parent an object under
 * itself or its own descendant must leave the tree as it was.
 */
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine::test {
namespace {

using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

class TransformTest : public CoreTest {
protected:
    // A parent that moves, turns and scales unevenly, under a turned grandparent.
    Transform& Parent() {
        // Each call makes a new pair of objects, so a test keeps the returned reference instead of
        // calling again.
        Transform& top = GameObject::Create("top")->transform();
        top.SetPosition({1, -2, 3});
        top.SetEulerAngles({0, 45, 0});
        Transform& p = GameObject::Create("parent", &top)->transform();
        p.SetLocalPosition({10, 0, 0});
        p.SetLocalEulerAngles({30, 90, 0});
        // Equal on all three axes, so a turned child still has an exact world scale, with no
        // shear.
        p.SetLocalScale({2, 2, 2});
        return p;
    }

    // Runs the child names together in sibling order, so "bca" stands for three children with
    // one-letter names.
    std::string ChildNames(const Transform& t) {
        std::string out;
        for (int i = 0; i < t.childCount(); ++i)
            out += t.GetChild(i)->gameObject().name;
        return out;
    }
};

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Transform& parent = Parent();
    const Vector3 pos{1, 2, 3};
    const Quaternion rot = Quaternion::Euler(10, 20, 30);

    Transform& kept = GameObject::Create("kept")->transform();
    kept.SetPositionAndRotation(pos, rot);
    // true keeps the world pose, so the local pose is worked out anew: under the parent's scale of
    // 2, a world scale of 1 needs a local scale of 0.5.
    kept.SetParent(&parent, true);
    EXPECT_EQ(kept.parent(), &parent);
    EXPECT_TRUE(Near(pos, kept.position(), 1e-4f));
    EXPECT_TRUE(SameRotation(rot, kept.rotation()));
    EXPECT_TRUE(Near(Vector3::one(), kept.lossyScale()));
    EXPECT_TRUE(Near({0.5f, 0.5f, 0.5f}, kept.localScale()));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(pos), kept.localPosition(), 1e-4f));

    Transform& local = GameObject::Create("local")->transform();
    local.SetPositionAndRotation(pos, rot);
    // false keeps the local numbers, so the object jumps in the world: its old position is now
    // read in the parent's space.
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(pos, local.localPosition()));
    EXPECT_TRUE(SameRotation(rot, local.localRotation()));
    EXPECT_TRUE(Near(parent.TransformPoint(pos), local.position(), 1e-4f));
    // Quaternion products do not commute: the parent's rotation has to stand on the left of the
    // local one.
    EXPECT_TRUE(SameRotation(parent.rotation() * rot, local.rotation()));

    // Back to a root, world pose kept, at the end of the scene's roots.
    const Vector3 world = local.position();
    // Without a parent to supply the scale of 2, the object must take it over itself, so its local
    // scale goes from 1 to 2.
    local.SetParent(nullptr, true);
    EXPECT_EQ(local.parent(), nullptr);
    EXPECT_TRUE(Near(world, local.position(), 1e-4f));
    EXPECT_TRUE(Near(Vector3{2, 2, 2}, local.localScale(), 1e-4f));
    Scene* scene = engine.scenes().GetActiveScene();
    EXPECT_EQ(scene->GetRootGameObjects().back(), &local.gameObject());
    EXPECT_EQ(local.gameObject().scene(), scene);
    EXPECT_EQ(kept.gameObject().scene(), scene); // children report their root's scene
}

TEST_F(TransformTest, PointsRoundTripThroughTheHierarchy) {
    Transform& parent = Parent();
    Transform& leaf = GameObject::Create("leaf", &parent)->transform();
    leaf.SetLocalPosition({0, 1, -4});
    leaf.SetLocalEulerAngles({-15, 200, 5});
    // Uneven, but zero on no axis, so the mapping can be inverted.
    leaf.SetLocalScale({1, 3, 0.5f});
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.25f, 40}}) {
        // Local to world and back, then world to local and back; both must return the point they
        // began with.
        EXPECT_TRUE(Near(p, leaf.InverseTransformPoint(leaf.TransformPoint(p)), 1e-4f));
        EXPECT_TRUE(Near(p, leaf.TransformPoint(leaf.InverseTransformPoint(p)), 1e-4f));
    }
    EXPECT_TRUE(Near(leaf.position(), leaf.TransformPoint(Vector3::zero()), 1e-4f));
    // The leaf's local position, mapped by its parent, is its world position. The leaf's own turn
    // and scale play no part in it.
    EXPECT_TRUE(Near(parent.TransformPoint({0, 1, -4}), leaf.position(), 1e-4f));
    EXPECT_TRUE(Near(leaf.rotation() * Vector3::forward(), leaf.forward()));
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set, read;
    };
    // Angles read back wrapped by full turns: -30 gives 330 and 400 gives 40.
    const Case cases[] = {
        {{-30, 0, 0}, {330, 0, 0}},   {{0, -90, 0}, {0, 270, 0}}, {{0, 0, -45}, {0, 0, 315}},
        {{10, 20, 30}, {10, 20, 30}}, {{0, 400, 0}, {0, 40, 0}},  {{-10, -20, -30}, {350, 340, 330}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set));
        Transform& t = GameObject::Create("e")->transform();
        t.SetEulerAngles(c.set);
        const Vector3 world = t.eulerAngles();
        // The child gets the same numbers as local angles, so they must read back the same
        // although its parent is turned as well.
        Transform& child = GameObject::Create("c", &t)->transform();
        child.SetLocalEulerAngles(c.set);
        const Vector3 local = child.localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.read[i], world[i], 1e-3f) << "axis " << i;
            EXPECT_NEAR(c.read[i], local[i], 1e-3f) << "axis " << i;
            // The lower bound allows a little rounding below 0, but the upper one is strict: 360
            // itself must not appear.
            EXPECT_GE(world[i], -0.01f);
            EXPECT_LT(world[i], 360.0f);
        }
    }
    // Under a turned parent, world angles add up.
    Transform& p = GameObject::Create("p")->transform();
    p.SetEulerAngles({0, 90, 0});
    Transform& c = GameObject::Create("c", &p)->transform();
    c.SetLocalEulerAngles({0, 300, 0});
    // Both turns are about y, so they simply add: 90 + 300 = 390, one full turn more than 30.
    EXPECT_TRUE(SameAngle(30, c.eulerAngles().y));
}

TEST_F(TransformTest, SiblingOrderFindAndRoot) {
    Transform& p = GameObject::Create("p")->transform();
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n, &p);
    EXPECT_EQ(p.childCount(), 3);
    EXPECT_EQ(ChildNames(p), "abc");

    Transform* a = p.GetChild(0);
    // The moved child is taken out and the others close up, so abc becomes bca.
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), "bca");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    a->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), "abc");
    // The index is the place after the move: c goes to 1 and pushes b to 2.
    p.Find("c")->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(p), "acb");
    a->SetSiblingIndex(99); // clamps to the end
    EXPECT_EQ(ChildNames(p), "cba");
    a->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), "acb");

    // Three children take the indices 0 to 2; outside that range the result is null.
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.GetChild(-1), nullptr);
    EXPECT_TRUE(LoggedError("out of bounds"));

    Transform& deep = GameObject::Create("d", p.Find("b"))->transform();
    // A slash steps down one level. A part that is missing at either level, or an empty path,
    // gives null.
    EXPECT_EQ(p.Find("b/d"), &deep);
    EXPECT_EQ(p.Find("b/x"), nullptr);
    EXPECT_EQ(p.Find("x/d"), nullptr);
    EXPECT_EQ(p.Find(""), nullptr);
    EXPECT_EQ(&deep.root(), &p);
    EXPECT_EQ(&p.root(), &p);
    // A transform counts as a child of itself and of an ancestor further up, but not of its
    // parent's sibling.
    EXPECT_TRUE(deep.IsChildOf(p));
    EXPECT_TRUE(deep.IsChildOf(deep));
    EXPECT_FALSE(p.IsChildOf(deep));
    EXPECT_FALSE(deep.IsChildOf(*a));
    // The scene's path starts with the root's own name, while Transform::Find starts below the
    // transform it is called on.
    EXPECT_EQ(engine.scenes().GetActiveScene()->Find("p/b/d"), &deep.gameObject());
}

TEST_F(TransformTest, RootSiblingOrderInTheScene) {
    GameObject* x = GameObject::Create("x");
    GameObject::Create("y");
    // Roots have no parent, so their sibling order shows in the scene's root list: x moves behind
    // y.
    x->transform().SetAsLastSibling();
    Scene* s = engine.scenes().GetActiveScene();
    // Has to hold before the list is indexed at 1 below.
    ASSERT_EQ(s->rootCount(), 2);
    EXPECT_EQ(s->GetRootGameObjects()[1], x);
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b", &a)->transform();
    Transform& c = GameObject::Create("c", &b)->transform();
    c.SetLocalPosition({1, 0, 0});
    // Putting a under c would close a loop from a to c to b and back to a, and a walk up to the
    // root would never end.
    a.SetParent(&c);
    EXPECT_TRUE(LoggedError("own descendant"));
    // Being its own parent is the shortest such loop and is refused too.
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(&c.root(), &a);
    // a and b sit at the origin, so c's world position still equals its local one if the chain is
    // intact.
    EXPECT_TRUE(Near({1, 0, 0}, c.position()));
}

} // namespace
} // namespace engine::test
