// The world mirrors only the transforms that changed; these cases move objects after their
// colliders and bodies have come and gone, so the bookkeeping behind that has to follow.
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Name of what a ray straight down at (x, z) hits first, or "" for nothing.
std::string HitBelow(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 20, z}, {0, -1, 0}, hit))
        return "";
    return hit.collider->gameObject().name;
}

TEST_F(PhysicsTest, MovedCollidersFollowAfterComingAndGoing) {
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1});
    GameObject* b = Box("b", {5, 0, 0}, {1, 1, 1});
    Step();
    auto* aBox = a->GetComponent<BoxCollider>();
    aBox->SetEnabled(false);
    Step();
    EXPECT_EQ(HitBelow(0, 0), "");
    a->transform().SetPosition({0, 0, 10});
    aBox->SetEnabled(true);
    b->transform().SetPosition({5, 0, 10});
    Step();
    EXPECT_EQ(HitBelow(0, 10), "a");
    EXPECT_EQ(HitBelow(5, 10), "b");
    EXPECT_EQ(HitBelow(5, 0), "");

    // A second collider on a moving body's object, one gone for good, a new object in its place.
    auto* rb = b->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* extra = b->AddComponent<SphereCollider>();
    extra->SetCenter({0, 0, 3});
    Object::Destroy(a);
    Step();
    GameObject* c = Box("c", {-5, 0, 0}, {1, 1, 1});
    b->transform().SetPosition({5, 0, 20});
    c->transform().SetPosition({-5, 0, 20});
    Step();
    EXPECT_EQ(HitBelow(0, 10), "");
    EXPECT_EQ(HitBelow(5, 20), "b");
    EXPECT_EQ(HitBelow(5, 23), "b");
    EXPECT_EQ(HitBelow(-5, 20), "c");
    Object::Destroy(extra);
    Step();
    EXPECT_EQ(HitBelow(5, 23), "");
    b->transform().SetPosition({5, 0, 30});
    Step();
    EXPECT_EQ(HitBelow(5, 30), "b");
}

TEST_F(PhysicsTest, OffsetColliderOnItsBodyFollowsMovesAndMirroring) {
    GameObject* go = GameObject::Create("body");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 0, 2});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step();
    EXPECT_EQ(HitBelow(0, 2), "body");
    go->transform().SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 90, 0));
    Step();
    EXPECT_EQ(HitBelow(0, 2), "");
    EXPECT_EQ(HitBelow(5, 0), "body"); // the offset turned with the body
    // Mirrored: the volume keeps its size but its offset flips to the other side.
    go->transform().SetLocalScale({1, 1, -1});
    Step();
    EXPECT_EQ(HitBelow(5, 0), "");
    EXPECT_EQ(HitBelow(1, 0), "body");
    go->transform().SetPosition({3, 0, 4});
    Step();
    EXPECT_EQ(HitBelow(1, 4), "body");
}

TEST_F(PhysicsTest, ReparentedColliderMovesWhateverTheNewParentsHistory) {
    // New parents that have been moved more or fewer times than the old one: the change of
    // parent must read as a change for every one of them.
    GameObject* oldParent = GameObject::Create("old");
    for (int i = 0; i < 5; ++i)
        oldParent->transform().SetPosition({0, 0, 0});
    for (int moves = 1; moves < 9; ++moves) {
        SCOPED_TRACE("new parent moved " + std::to_string(moves) + " times");
        GameObject* newParent = GameObject::Create("new");
        for (int i = 0; i < moves; ++i)
            newParent->transform().SetPosition({10, 0, 0});
        GameObject* child = Box("child", {0, 0, 0}, {1, 1, 1});
        child->transform().SetParent(&oldParent->transform(), false);
        Step();
        EXPECT_EQ(HitBelow(0, 0), "child");
        child->transform().SetParent(&newParent->transform(), false);
        Step();
        EXPECT_EQ(HitBelow(0, 0), "");
        EXPECT_EQ(HitBelow(10, 0), "child");
        Object::Destroy(newParent);
        Step();
    }
}

} // namespace
} // namespace engine::test
