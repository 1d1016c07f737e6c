// GetComponent remembers its answers per type; they must follow every Add and Remove, for the
// exact type as for its bases.
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using ComponentLookup = CoreTest;

class Shape : public Behaviour {};
class Box : public Shape {};
class Ball : public Shape {};
// Not a Behaviour, so a lookup for Behaviour has to pass over it even when it was attached first.
class Marker : public Component {};
// Looks itself up while waking, then goes: at once from Awake, or at the frame's end from
// OnEnable.
class Fleeting : public Shape {
public:
    explicit Fleeting(bool immediate) : immediate_(immediate) {}
    void Awake() override {
        // Asked before the destruction, so the lookup has just answered with this component when
        // it goes. That answer must not survive.
        seenSelf = GetComponent<Shape>() == this;
        if (immediate_)
            Object::DestroyImmediate(this);
    }
    void OnEnable() override {
        if (!immediate_)
            Object::Destroy(this);
    }
    bool seenSelf = false;

private:
    bool immediate_;
};

TEST_F(ComponentLookup, BasesFindDerivedComponentsInAttachOrder) {
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr); // misses are remembered too
    EXPECT_EQ(go->GetComponent<Box>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());

    // The order matters below: Marker comes before the two shapes, and Ball before Box.
    Marker* marker = go->AddComponent<Marker>();
    Ball* ball = go->AddComponent<Ball>();
    Box* box = go->AddComponent<Box>();
    EXPECT_EQ(go->GetComponent<Shape>(), ball); // the first in attach order
    EXPECT_EQ(go->GetComponent<Box>(), box);
    EXPECT_EQ(go->GetComponent<Behaviour>(), ball);
    // The transform exists from the object's creation, so it comes before anything added later.
    EXPECT_EQ(go->GetComponent<Component>(), static_cast<Component*>(&go->transform()));
    EXPECT_EQ(go->GetComponent<Marker>(), marker);
    EXPECT_EQ(box->GetComponent<Ball>(), ball); // through a component, the same answers

    // Shape, Behaviour and Ball were all just answered with this component. The first two must
    // move on to box, while Ball has nothing left to find.
    Object::DestroyImmediate(ball);
    EXPECT_EQ(go->GetComponent<Shape>(), box);
    EXPECT_EQ(go->GetComponent<Ball>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), box);

    Object::Destroy(box); // deferred: still there until the end of the frame
    EXPECT_EQ(go->GetComponent<Shape>(), box);
    Tick();
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);

    // Ball and Shape were last answered with null, so adding must replace remembered misses as
    // well as hits.
    Ball* again = go->AddComponent<Ball>();
    EXPECT_EQ(go->GetComponent<Shape>(), again);
    EXPECT_EQ(go->GetComponent<Marker>(), marker);
}

TEST_F(ComponentLookup, AComponentGoneWhileWakingIsForgotten) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "destroyed in Awake" : "destroyed from OnEnable");
        GameObject* go = GameObject::Create("go");
        // Plants a miss for Shape. Unless AddComponent drops it before calling Awake, seenSelf
        // comes out false.
        EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
        EXPECT_TRUE(go->AddComponent<Fleeting>(immediate)->seenSelf);
        // Only the deferred Destroy needs a frame to end; DestroyImmediate has already taken
        // effect.
        if (!immediate)
            Tick();
        EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(go->GetComponent<Fleeting>(), nullptr);
        // The null answers just given must in turn give way to a new component.
        Box* box = go->AddComponent<Box>();
        EXPECT_EQ(go->GetComponent<Shape>(), box);
    }
}

TEST_F(ComponentLookup, ManyQuestionsAboutOneObjectStayRight) {
    GameObject* go = GameObject::Create("go");
    Box* box = go->AddComponent<Box>();
    // More types than the object remembers at once, asked over and over.
    for (int round = 0; round < 3; ++round) {
        // Nine types are asked for in each round, hits and misses mixed, so the later rounds
        // repeat questions whose answers may have been pushed out by others in between.
        EXPECT_EQ(go->GetComponent<Box>(), box);
        EXPECT_EQ(go->GetComponent<Shape>(), box);
        EXPECT_EQ(go->GetComponent<Behaviour>(), box);
        EXPECT_EQ(go->GetComponent<Ball>(), nullptr);
        EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
        EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
        EXPECT_EQ(go->GetComponent<Component>(), static_cast<Component*>(&go->transform()));
        EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
        // Components are Objects too, so the widest question also ends at the transform.
        EXPECT_EQ(go->GetComponent<Object>(), static_cast<Object*>(&go->transform()));
    }
}

TEST_F(ComponentLookup, ParentAndChildLookupsFollowChanges) {
    GameObject* top = GameObject::Create("top");
    GameObject* child = GameObject::Create("child", &top->transform());
    // A miss asked through the child. The Box is then added to the parent, so the child's answer
    // must change although the child itself did not.
    EXPECT_EQ(child->GetComponentInParent<Shape>(), nullptr);
    Box* box = top->AddComponent<Box>();
    EXPECT_EQ(child->GetComponentInParent<Shape>(), box);
    // The search includes the object it starts from, not only its descendants.
    EXPECT_EQ(top->GetComponentInChildren<Box>(), box);
    Ball* ball = child->AddComponent<Ball>();
    // The child's own component is nearer than the parent's, so it wins as soon as it exists.
    EXPECT_EQ(child->GetComponentInParent<Shape>(), ball);
    EXPECT_EQ(top->GetComponentsInChildren<Shape>().size(), 2u);
    // With the parent's own Shape gone, the same search has to go down to the child.
    Object::DestroyImmediate(box);
    EXPECT_EQ(top->GetComponentInChildren<Shape>(), ball);
}

} // namespace
} // namespace engine::test
