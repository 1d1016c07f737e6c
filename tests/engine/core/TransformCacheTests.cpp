// World poses are cached and rebuilt after changes; every read must equal walking the chain
// from the locals, bit for bit, whatever was read or changed before.
#include <cstring>

#include "engine/core/TransformChangeList.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine::test {
namespace {

Matrix4x4 ChainMatrix(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}
Quaternion ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 ChainScale(const Transform& t) {
    return t.parent() ? Vector3::Scale(ChainScale(*t.parent()), t.localScale()) : t.localScale();
}
Vector3 ChainPosition(const Transform& t) {
    return t.parent() ? ChainMatrix(*t.parent()).MultiplyPoint3x4(t.localPosition()) : t.localPosition();
}

template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every world read of `t` equals the chain walked from the locals.
void ExpectFresh(const Transform& t) {
    SCOPED_TRACE(t.gameObject().name);
    EXPECT_TRUE(SameBits(ChainPosition(t), t.position())) << ::testing::PrintToString(t.position());
    EXPECT_TRUE(SameBits(ChainRotation(t), t.rotation())) << ::testing::PrintToString(t.rotation());
    EXPECT_TRUE(SameBits(ChainScale(t), t.lossyScale()));
    EXPECT_TRUE(SameBits(ChainMatrix(t), t.localToWorldMatrix()));
    EXPECT_TRUE(SameBits(ChainMatrix(t).inverse(), t.worldToLocalMatrix()));
}

class TransformCache : public CoreTest {
protected:
    // root > a > b > c > d, each turned, moved and scaled a little differently; e beside a.
    TransformCache() {
        Transform* parent = nullptr;
        for (int i = 0; i < 5; ++i) {
            GameObject* go =
                parent ? GameObject::Create(std::string(1, "rabcd"[i]), parent) : GameObject::Create("r");
            Transform& t = go->transform();
            t.SetLocalPosition({1.0f + i, 0.5f * i, -2.0f});
            t.SetLocalEulerAngles({10.0f * i, 25.0f + i, -5.0f});
            t.SetLocalScale({1.0f + 0.1f * i, 1.0f, 0.9f});
            chain.push_back(&t);
            parent = &t;
        }
        side = &GameObject::Create("e", chain[0])->transform();
        side->SetLocalPosition({0, 3, 0});
    }
    void ExpectAllFresh() {
        for (Transform* t : chain)
            ExpectFresh(*t);
        ExpectFresh(*side);
    }
    Transform& T(int i) { return *chain[i]; }

    std::vector<Transform*> chain;
    Transform* side = nullptr;
};

TEST_F(TransformCache, ChangingAnAncestorReachesEveryReadBelow) {
    ExpectAllFresh(); // everything cached
    T(1).SetLocalPosition({4, 4, 4});
    ExpectFresh(T(4)); // the deepest first
    T(0).SetLocalEulerAngles({0, 90, 0});
    ExpectFresh(T(2)); // the middle only: the leaves stay stale
    T(0).SetLocalScale({2, 2, 2});
    ExpectAllFresh();
    T(2).SetPosition({1, 2, 3});
    T(3).SetRotation(Quaternion::Euler(5, 6, 7));
    ExpectAllFresh();
    T(4).Translate({0, 0, 1});
    T(1).Rotate({0, 30, 0}, Space::World);
    ExpectAllFresh();
}

TEST_F(TransformCache, ReparentingKeepsTheMovedSubtreeFresh) {
    ExpectAllFresh();
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays);
        T(3).SetParent(side, stays);
        ExpectAllFresh();
        T(0).SetLocalPosition({-1, -1, -1}); // moves the new branch too
        ExpectFresh(T(4));
        side->SetLocalEulerAngles({0, 0, 45});
        ExpectAllFresh();
        T(3).SetParent(&T(2), stays);
        ExpectAllFresh();
        T(4).SetParent(nullptr, stays); // a root of its own
        ExpectAllFresh();
        T(4).SetParent(&T(3), stays);
        ExpectAllFresh();
    }
    const Vector3 before = T(4).position();
    T(4).SetParent(side, true);
    EXPECT_TRUE(mathtest::Near(before, T(4).position(), 1e-4f));
}

TEST_F(TransformCache, DestroyingInTheMiddleLeavesTheRestFresh) {
    ExpectAllFresh();
    // d leaves b's branch before b goes; the branch below b goes with it.
    T(4).SetParent(side, true);
    Object::Destroy(&T(2).gameObject());
    T(0).SetLocalPosition({9, 9, 9});
    ExpectFresh(T(4));
    Tick();
    EXPECT_EQ(T(1).childCount(), 0);
    T(1).SetLocalScale({3, 1, 1});
    ExpectFresh(T(1));
    ExpectFresh(T(4));
    Object::DestroyImmediate(&side->gameObject()); // with d under it
    T(0).SetLocalEulerAngles({0, 10, 0});
    ExpectFresh(T(1));
}

TEST_F(TransformCache, VersionMovesWithEveryChangeAboveOrHere) {
    ExpectAllFresh();
    unsigned last = T(4).version();
    auto moved = [&] {
        const unsigned now = T(4).version();
        const bool changed = now != last;
        last = now;
        return changed;
    };
    EXPECT_FALSE(moved());
    T(1).SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(moved());
    ExpectFresh(T(4)); // a clean read answers from the cache: still the new version
    EXPECT_FALSE(moved());
    T(0).SetLocalScale({2, 2, 2});
    ExpectFresh(T(2));
    EXPECT_TRUE(moved());
    T(4).SetParent(side, false);
    EXPECT_TRUE(moved());
    T(2).SetLocalPosition({0, 0, 1}); // no longer above it
    EXPECT_FALSE(moved());
}

TEST_F(TransformCache, TheChangeListStillHearsAboutAncestorChanges) {
    TransformChangeList list;
    ASSERT_TRUE(list.Watch(T(4)));
    ExpectAllFresh();
    list.Clear();
    for (int moved : {0, 2, 4}) {
        SCOPED_TRACE(moved);
        T(moved).SetLocalPosition(T(moved).localPosition() + Vector3{0, 1, 0});
        ASSERT_EQ(list.changed().size(), 1u);
        EXPECT_EQ(list.changed()[0], &T(4));
        ExpectFresh(T(4));
        list.Clear();
    }
    // Writing a pose back unlisted still moves the cached pose below.
    list.SetPoseUnlisted(T(2), {5, 5, 5}, Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(list.changed().size(), 1u); // d, below the write
    ExpectAllFresh();
}

} // namespace
} // namespace engine::test
