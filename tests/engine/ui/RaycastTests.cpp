#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Back spans x 390 to 690 and Front 440 to 640, so the canvas centre lies in both and removing
// Front from the contest must reveal Back.
class RaycastTest : public UiTest {
protected:
    // Two overlapping images at the centre: Back first, Front second.
    RaycastTest() {
        back = Make("Back", nullptr, {0, 0}, {300, 300});
        front = Make("Front", nullptr, {0, 0}, {200, 200});
    }
    // The default point is the canvas centre in canvas pixels, where both images overlap.
    GameObject* Hit(Vector2 p = {540, 960}) { return events.RaycastTop(p); }
    GameObject* back;
    GameObject* front;
};

TEST_F(RaycastTest, LaterSiblingWinsAndSetAsLastSiblingChangesTheWinner) {
    EXPECT_EQ(Hit(), front);
    // x = 660 is past Front's right edge at 640 but before Back's at 690.
    EXPECT_EQ(Hit({540 + 120, 960}), back); // outside Front, inside Back
    back->GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(Hit(), back);
    back->GetComponent<RectTransform>()->SetAsFirstSibling();
    EXPECT_EQ(Hit(), front);
    // A child draws over its parent, and over the parent's earlier siblings.
    GameObject* child = Make("Child", back, {0, 0}, {50, 50});
    back->GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(Hit(), child);
    // The child covers only x 515 to 565. At 600 Back itself is hit, ahead of Front, because Back
    // is now the last sibling.
    EXPECT_EQ(Hit({600, 960}), back);
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(RaycastTest, WhatLetsThePointerThroughAndWhatDoesNot) {
    auto* image = front->GetComponent<Image>();
    image->color.a = 0.0f; // invisible still blocks
    EXPECT_EQ(Hit(), front);
    image->raycastTarget = false;
    EXPECT_EQ(Hit(), back);
    image->raycastTarget = true;
    image->SetEnabled(false);
    EXPECT_EQ(Hit(), back);
    image->SetEnabled(true);
    front->SetActive(false);
    EXPECT_EQ(Hit(), back);
    front->SetActive(true);
    // Text is a graphic too.
    GameObject* label = Make("Label", nullptr, {0, 0}, {10, 10}, false);
    label->AddComponent<Text>()->text = "关卡 3";
    // The label has no Image, so the hit can only come from its Text. It was added last and
    // therefore lies in front.
    EXPECT_EQ(Hit(), label);
}

TEST_F(RaycastTest, CanvasGroupsGateRaycastsButAlphaAloneDoesNot) {
    auto* group = front->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    EXPECT_EQ(Hit(), front);
    EXPECT_FLOAT_EQ(front->GetComponent<Image>()->drawColor().a, 0.0f);
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit(), back);

    // The group reaches the whole subtree, unless a group below ignores its parents.
    GameObject* child = Make("Child", front, {0, 0}, {50, 50});
    EXPECT_EQ(Hit(), back);
    auto* inner = child->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    // The child's group ignores its parents, so the blocked state of Front's group no longer
    // reaches it, although Front itself stays out.
    EXPECT_EQ(Hit(), child);
    // A disabled group has no say: its ignoreParentGroups stops counting and the child is let
    // through again.
    inner->SetEnabled(false);
    EXPECT_EQ(Hit(), back);
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsHitFirst) {
    GameObject* popupRoot = GameObject::Create("Popup");
    RectTransform::Of(*popupRoot);
    auto* popup = popupRoot->AddComponent<Canvas>();
    GameObject* blocker = GameObject::Create("Blocker", &popupRoot->transform());
    RectTransform::Of(*blocker).sizeDelta = {50, 50};
    blocker->AddComponent<Image>();
    // The popup was created later, but sorting order outranks creation order: at -1 it lies under
    // the default canvas, at 5 above it.
    popup->sortingOrder = -1;
    EXPECT_EQ(Hit(), front);
    popup->sortingOrder = 5;
    EXPECT_EQ(Hit(), blocker);
    // Disabling the canvas takes its whole content out of hit testing, though the blocker itself
    // is still active.
    popup->SetEnabled(false);
    EXPECT_EQ(Hit(), front);
}

// Hit targets are the graphics that registered themselves: they leave with their parent, on
// destroy, and move with a reparent into another canvas.
TEST_F(RaycastTest, TargetsFollowActivationDestroyAndReparenting) {
    GameObject* holder = Make("Holder", nullptr, {0, 0}, {10, 10}, false);
    front->transform().SetParent(&holder->transform(), false);
    EXPECT_EQ(Hit(), front);
    holder->SetActive(false);
    EXPECT_EQ(Hit(), back) << "deactivated with its parent";
    holder->SetActive(true);
    EXPECT_EQ(Hit(), front);

    // A second canvas in front: the image moved into it is hit before anything in the first.
    GameObject* popupRoot = GameObject::Create("Popup");
    RectTransform::Of(*popupRoot);
    popupRoot->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* cover = GameObject::Create("Cover", &popupRoot->transform());
    RectTransform::Of(*cover).sizeDelta = {1000, 1000};
    cover->AddComponent<Image>();
    EXPECT_EQ(Hit(), cover);
    back->transform().SetParent(&popupRoot->transform(), false);
    EXPECT_EQ(Hit(), back) << "moved into the front canvas, after the cover";
    back->GetComponent<RectTransform>()->SetAsFirstSibling();
    EXPECT_EQ(Hit(), cover);
    Object::DestroyImmediate(cover);
    EXPECT_EQ(Hit(), back);
    back->transform().SetParent(&canvasObject->transform(), false);
    EXPECT_EQ(Hit(), back) << "back in the first canvas as its last child";

    // A canvas object deactivated takes its graphics with it; a disabled canvas component too.
    canvasObject->SetActive(false);
    EXPECT_EQ(Hit(), nullptr);
    canvasObject->SetActive(true);
    canvas->SetEnabled(false);
    EXPECT_EQ(Hit(), nullptr);
    canvas->SetEnabled(true);
    back->GetComponent<RectTransform>()->SetAsFirstSibling();
    EXPECT_EQ(Hit(), front);
    Object::DestroyImmediate(holder);
    EXPECT_EQ(Hit(), back);
}

// Sibling moves anywhere above a graphic change which one is in front.
TEST_F(RaycastTest, OrderFollowsSiblingMovesOfAncestors) {
    GameObject* left = Make("Left", nullptr, {0, 0}, {10, 10}, false);
    GameObject* right = Make("Right", nullptr, {0, 0}, {10, 10}, false);
    back->transform().SetParent(&left->transform(), false);
    front->transform().SetParent(&right->transform(), false);
    EXPECT_EQ(Hit(), front);
    left->GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(Hit(), back);
    auto* image = back->GetComponent<Image>();
    image->SetEnabled(false);
    image->SetEnabled(true);
    EXPECT_EQ(Hit(), back) << "re-enabled in its hierarchy place";
    right->GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(Hit(), front);
}

TEST_F(RaycastTest, GroupAlphaMultipliesDownTheTreeAndClamps) {
    auto* outer = back->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    GameObject* child = Make("Child", back, {0, 0}, {50, 50});
    auto* inner = child->AddComponent<CanvasGroup>();
    inner->SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(inner->alpha(), 1.0f);
    inner->SetAlpha(0.5f);
    child->GetComponent<Image>()->color.a = 0.8f;
    // Colour alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Once the inner group ignores its
    // parents, the outer factor drops out and 0.8 * 0.5 = 0.4 remains.
    EXPECT_NEAR(child->GetComponent<Image>()->drawColor().a, 0.2f, 1e-6f);
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(child->GetComponent<Image>()->drawColor().a, 0.4f, 1e-6f);
    outer->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(outer->alpha(), 0.0f);
}

} // namespace
} // namespace engine::test
