// The shop's turning display and the item icons, on the shipped game scene's templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataTexture.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/shop/ItemSkinShop.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

// Gives the tests the game's preview controller and player data. They ask the controller for an
// item and then inspect the model that hangs on its anchor.
class SkinPreviewTest : public ::testing::Test {
protected:
    SkinCharacterController& preview() { return *g.gm().skinCharacterController; }
    PlayerDataManager& data() { return g.data(); }
    // Whether every renderer of the shown model is drawn black, or none is.
    static std::string Look(engine::GameObject* shown) {
        // Nothing shown gets its own word, so a missing model fails the comparison with a readable
        // message instead of being dereferenced.
        if (!shown)
            return "nothing";
        // A renderer counts as black only when its property block sets a colour and that colour is
        // opaque black; without an override it counts as its own. If two of three parts are black
        // the answer is "mixed", which catches a half-painted model.
        int black = 0, own = 0;
        for (auto* r : shown->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const auto& c = r->propertyBlock().color();
            (c && *c == engine::Color(0, 0, 0, 1) ? black : own) += 1;
        }
        return black && own ? "mixed" : black ? "black" : own ? "own colours" : "no renderers";
    }

    AimGame g;
};

TEST_F(SkinPreviewTest, LockedItemsShowAsSilhouettesAndUnlockedOnesInTheirColours) {
    struct Case {
        TypeEquipment kind;
        int id;
        bool unlock;
        const char* look;
    };
    // Unlocks last through the loop, so each locked case must stand before the unlocked one of the
    // same item: weapon 3 is black first and coloured after.
    const Case cases[] = {
        {TypeEquipment::WEAPON, 0, false, "own colours"}, {TypeEquipment::WEAPON, 3, false, "black"},
        {TypeEquipment::WEAPON, 3, true, "own colours"},  {TypeEquipment::BULLET, 0, false, "own colours"},
        {TypeEquipment::BULLET, 6, false, "black"},       {TypeEquipment::BULLET, 6, true, "own colours"}};
    for (const Case& c : cases) {
        if (c.unlock)
            data().SetUnlockItem(c.kind, c.id);
        preview().ChangeSkin(c.kind, c.id);
        const bool weapon = c.kind == TypeEquipment::WEAPON;
        engine::GameObject* shown =
            (weapon ? preview().WeaponDisplayItem : preview().BulletDisplayItem).get();
        EXPECT_EQ(Look(shown), c.look) << TypeEquipmentName(c.kind) << " " << c.id;
        ASSERT_NE(shown, nullptr);
        // The instance carries its template's name plus the clone suffix, so weapon 3 must be
        // "Weapon3(Clone)". This proves the right model was made, not merely that some model was.
        const std::string name = std::string(weapon ? "Weapon" : "Bullet") + std::to_string(c.id) + "(Clone)";
        EXPECT_EQ(shown->name, name);
        EXPECT_EQ(weapon ? preview().idWeapon : preview().idBullet, c.id);
    }
}

TEST_F(SkinPreviewTest, EachAnchorHoldsOneModelWhateverIsShownNext) {
    engine::Transform& weapons = *preview().weaponItemParentPosition;
    engine::Transform& bullets = *preview().bulletItemParentPosition;
    // The repeated 2 checks that showing the same item again adds no second model. 7 - id takes
    // the weapons through 6, 5, 5, 7 and 0. No frame runs between change and count, so the old
    // model must leave its anchor at once.
    for (int id : {1, 2, 2, 0, 7}) {
        preview().ChangeBullet(id);
        preview().ChangeWeapon(7 - id);
        EXPECT_EQ(bullets.childCount(), 1) << "after bullet " << id;
        EXPECT_EQ(weapons.childCount(), 1) << "after weapon " << 7 - id;
    }
    preview().ChangeWeapon(99); // past the templates: nothing to show, and no crash
    EXPECT_EQ(weapons.childCount(), 0);
    EXPECT_EQ(preview().WeaponDisplayItem.get(), nullptr);
}

TEST_F(SkinPreviewTest, OpeningTheShopShowsTheEquippedItemsAndBothAnchorsTurnADegreeAStep) {
    // Unlocked as well as equipped, because a locked item would be shown in black. The weapon is
    // left alone and must stay at 0.
    data().SetUnlockItem(TypeEquipment::BULLET, 4);
    data().SetIdItem(TypeEquipment::BULLET, 4);
    g.gm().UiController()->OpenShopCharacter();
    EXPECT_TRUE(preview().stage->activeSelf());
    EXPECT_EQ(preview().idBullet, 4);
    EXPECT_EQ(preview().idWeapon, 0);
    EXPECT_EQ(Look(preview().BulletDisplayItem.get()), "own colours");

    engine::Transform* anchors[] = {preview().weaponItemParentPosition.get(),
                                    preview().bulletItemParentPosition.get()};
    float before[2];
    for (int i = 0; i < 2; ++i)
        before[i] = anchors[i]->localEulerAngles().y;
    // Thirty frames need not be thirty fixed steps, so the steps are counted from the fixed clock.
    const float fixedBefore = engine::Time::fixedTime();
    g.Run(30);
    // Rounded, since the float division may land just below a whole number and a plain cast would
    // lose a step.
    const int steps = static_cast<int>(
        std::lround((engine::Time::fixedTime() - fixedBefore) / engine::Time::fixedDeltaTime()));
    ASSERT_GT(steps, 10);
    for (int i = 0; i < 2; ++i) {
        // Adding 360 before taking the remainder handles the wrap: from 350 to 20 degrees gives 20
        // - 350 + 360 = 30. This holds while the anchor turns less than a full circle.
        const float turned = std::fmod(anchors[i]->localEulerAngles().y - before[i] + 360.0f, 360.0f);
        EXPECT_NEAR(turned, static_cast<float>(steps), 0.05f) << "anchor " << i;
    }
}

TEST_F(SkinPreviewTest, IconsPastTheEndOfTheirListAreNone) {
    const DataTexture& icons = *data().DataTexture.get();
    const int hats = static_cast<int>(icons.ListIconHats.size());
    const int skins = static_cast<int>(icons.ListIconSkins.size());
    // The list size is the first index past the end; with -1 and the last valid index both edges
    // are covered.
    EXPECT_TRUE(icons.GetIconSkin(skins).empty());
    EXPECT_TRUE(icons.GetIconHat(hats).empty());
    EXPECT_TRUE(icons.GetIconSkin(-1).empty());
    EXPECT_EQ(icons.GetIconSkin(skins - 1).id(), icons.ListIconSkins.back().id());
    // An owned key uses the first entry of the key sprites, a missing one the second.
    EXPECT_EQ(icons.GetIconKey(true).id(), icons.ListIconSprKey[0].id());
    EXPECT_EQ(icons.GetIconKey(false).id(), icons.ListIconSprKey[1].id());

    // A card for an item without an icon stays empty.
    ItemSkinShop& card = *g.gm().UiController()->ShopCharater->listContents[1]->Cards()[0];
    // The card already serves a real item, so Init must clear the earlier icon and not just skip
    // setting a new one.
    DataShop beyond;
    beyond.idSkin = skins;
    card.Init(beyond);
    EXPECT_TRUE(card.icon->sprite.empty());
}

} // namespace
