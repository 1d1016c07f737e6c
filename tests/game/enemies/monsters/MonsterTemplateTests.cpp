// The shipped monster templates as the game makes them: instantiated headless over the real
// content with real Bullet, their references, names and layers, the animated rig and the ragdoll.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/monsters/ArmorFuzzo.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/BodyPart.h"
#include "game/enemies/monsters/Bunny.h"
#include "game/enemies/monsters/CoinFuzzo.h"
#include "game/enemies/monsters/FlyBaby.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/Green.h"
#include "game/enemies/monsters/HeathBar.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "game/enemies/monsters/Mommy.h"
#include "game/enemies/monsters/Orange.h"
#include "game/enemies/monsters/Purple.h"
#include "game/enemies/monsters/Titan.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Climbs from t itself up the parent chain, so a transform counts as below itself, any depth is
// accepted, and a null t gives false without being dereferenced.
bool IsBelow(const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor)
            return true;
    return false;
}

// Asks for the Collider base type, so the shape of a volume does not matter. Looks on the object
// itself and gives null when it has none, which the callers compare against.
const engine::Collider* VolumeOf(const GameObject& go) {
    return go.GetComponent<engine::Collider>();
}

// The parameter is a monster class name, and each TEST_P below runs once per name with only that
// string to tell it which kind it is looking at.
class MonsterTemplateTest : public ::testing::TestWithParam<std::string> {
protected:
    // gtest builds a new fixture for every test case, so each kind gets its own world and the
    // errors read at the end belong to that case alone.
    MonsterWorld world;
};

// gtest puts this text into the test's name, so the class names must be unique and made only of
// letters, digits and underscores.
std::string Name(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The names come from the template rules and not from a list kept here, so a kind added to
// Classes() goes through all the parameterised tests without an edit.
INSTANTIATE_TEST_SUITE_P(Monsters, MonsterTemplateTest, ::testing::ValuesIn(MonsterTemplateRules::Classes()),
                         Name);

// The references the monster code follows without checking, on the objects they must be.
TEST_P(MonsterTemplateTest, InstantiatesWithEveryReferenceOnTheRightObject) {
    const std::string cls = GetParam();
    // No tick follows in this test, so everything checked below is the state right after spawning,
    // before any frame has run.
    GameObject* go = world.Spawn(cls);
    ASSERT_NE(go, nullptr);
    auto* monster = go->GetComponent<BaseEnemy>();
    ASSERT_NE(monster, nullptr);
    // GetComponent<BaseEnemy> accepts every subclass, so the registered name is compared too: a
    // template carrying a sibling class would pass the null check and fail here.
    EXPECT_EQ(world.registry.NameOf(*monster), cls);
    // The root shares layer 14 with the ragdoll bodies and the part volumes checked further down,
    // while the puppet's own object sits on 13.
    EXPECT_EQ(go->layer(), 14);

    GameObject* model = monster->modelEnemy.get();
    ASSERT_NE(model, nullptr);
    // The references are asserted and not merely expected wherever the next lines follow them,
    // because a null one has to end the test before it is dereferenced.
    ASSERT_NE(monster->enemyAnimator.get(), nullptr);
    // The animator belongs on the model, whose children are the bones, whereas the agent two
    // checks below belongs on the root that moves the whole monster.
    EXPECT_EQ(&monster->enemyAnimator->gameObject(), model);
    EXPECT_EQ(monster->enemyAnimator->controller.id(), "anim/monsters/Monster");
    ASSERT_NE(monster->enemyAgent.get(), nullptr);
    EXPECT_EQ(&monster->enemyAgent->gameObject(), go);
    EXPECT_GT(monster->speed, 0);
    EXPECT_GT(monster->headShotDamageRatio, 1);

    // Health bar: a hidden world-space canvas holding the fill.
    ASSERT_NE(monster->hpBar.get(), nullptr);
    EXPECT_FALSE(monster->hpBar->activeSelf());
    auto* canvas = monster->hpBar->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace);
    EXPECT_NE(monster->hpBar->GetComponent<HeathBar>(), nullptr);
    ASSERT_NE(monster->hpImg.get(), nullptr);
    // The fill may sit at any depth under the bar; only its being somewhere in that subtree is
    // required.
    EXPECT_TRUE(IsBelow(&monster->hpImg->transform(), &monster->hpBar->transform()));
    EXPECT_EQ(monster->hpImg->fillMethod, engine::FillMethod::Horizontal);

    ASSERT_NE(monster->puppet.get(), nullptr);
    ASSERT_NE(monster->puppetObj.get(), nullptr);
    EXPECT_EQ(&monster->puppet->gameObject(), monster->puppetObj.get());
    EXPECT_EQ(monster->puppetObj->layer(), 13);
    ASSERT_NE(monster->centerExplosion.get(), nullptr);
    // The height is local, so it is measured from the parent: a burst centre left at its parent's
    // origin fails.
    EXPECT_GT(monster->centerExplosion->transform().localPosition().y, 0.3f);
    ASSERT_NE(monster->deathMaterial.get(), nullptr);
    EXPECT_EQ(monster->deathMaterial.get()->material->shaderName(), "MossHeron/StandardBlockXRay");
    ASSERT_NE(monster->dataBrokenAnim.get(), nullptr);
    EXPECT_EQ(monster->dataBrokenAnim.get()->BrokenAnimList.size(), 9u);
    // The monster's own volume waits for the last shot.
    auto* own = go->GetComponent<engine::Collider>();
    // The collider has to be present but switched off. A template without one would be a different
    // mistake from one that is already enabled, hence two checks.
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->enabled());

    // Every muscle pins a body of the ragdoll to a bone of the model.
    const Transform* puppetRoot = &monster->puppetObj->transform();
    // Target and body live in two separate hierarchies, the animated model and the puppet, and the
    // muscle is the only link between them. Swapping the two references would fail both IsBelow
    // checks.
    for (const auto& m : monster->puppet->muscles) {
        ASSERT_NE(m.target.get(), nullptr);
        ASSERT_NE(m.body.get(), nullptr);
        EXPECT_TRUE(IsBelow(m.target.get(), &model->transform()));
        EXPECT_TRUE(IsBelow(&m.body->transform(), puppetRoot));
        // Layers are checked body by body, since the puppet object above them is on another layer
        // and says nothing about theirs.
        EXPECT_EQ(m.body->gameObject().layer(), 14) << m.body->gameObject().name;
    }
    // The loop above would pass on an empty list, so the count is pinned as well. The next test
    // finds ten joints among these eleven bodies, one fewer because one body hangs from no other.
    EXPECT_EQ(monster->puppet->muscles.size(), 11u);

    // Indexes the intact pieces by name, the key that ties them to the breakable ones below.
    std::map<std::string, const GameObject*> intact;
    for (const auto& piece : monster->rootPartList) {
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_TRUE(IsBelow(&piece->transform(), &model->transform()));
        EXPECT_TRUE(piece->activeSelf());
        intact[piece->name] = piece.get();
    }
    // Breakable pieces: dormant inside the part volume of their name, with an intact twin.
    const std::pair<const char*, const BaseEnemy::PieceList*> lists[] = {
        {"left arm", &monster->leftArmPartList},
        {"right arm", &monster->rightArmPartList},
        {"left leg", &monster->leftLegPartList},
        {"right leg", &monster->rightLegPartList},
        {"head", &monster->headPart},
        {"hips", &monster->hipPart}};
    // Collects the names over all six lists; being a set, it counts a name once even if two lists
    // held it.
    std::set<std::string> pieceNames;
    for (const auto& [what, list] : lists) {
        // An empty list would skip the inner loop and pass unnoticed, so emptiness is checked
        // separately and reported under the list's label.
        EXPECT_FALSE(list->empty()) << what;
        for (const auto& piece : *list) {
            ASSERT_NE(piece.get(), nullptr) << what;
            EXPECT_FALSE(piece->activeSelf()) << piece->name;
            EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr) << piece->name;
            // Only the direct parent is looked at, so a piece nested one level deeper than its
            // volume would fail on the name.
            const GameObject& volume = piece->transform().parent()->gameObject();
            EXPECT_EQ(volume.name, piece->name);
            EXPECT_NE(VolumeOf(volume), nullptr) << piece->name;
            EXPECT_EQ(volume.layer(), 14) << piece->name;
            // This gives one direction of the match, that every breakable name has an intact
            // piece. The size comparison after the loops gives the other.
            EXPECT_TRUE(intact.count(piece->name)) << piece->name << " has no intact twin";
            pieceNames.insert(piece->name);
        }
    }
    EXPECT_TRUE(pieceNames.count("Neck"));
    EXPECT_TRUE(pieceNames.count("RightHand"));
    // Each breakable name is already known to be among the intact ones, so equal counts mean the
    // two sets are the same and no intact piece lacks a breakable twin.
    EXPECT_EQ(pieceNames.size(), intact.size());

    // X-ray: every renderer of the model draws through buildings in the monster's warning colour.
    const auto renderers = model->GetComponentsInChildren<engine::MeshRenderer>(true);
    // A lower bound, since kinds may carry extra meshes. It also keeps the loop below from passing
    // with nothing to look at.
    EXPECT_GE(renderers.size(), 11u);
    for (const engine::MeshRenderer* r : renderers) {
        // Without this a renderer with no materials would get through the inner loop unchecked.
        ASSERT_FALSE(r->sharedMaterials().empty()) << r->gameObject().name;
        for (const auto& m : r->sharedMaterials()) {
            ASSERT_NE(m, nullptr) << r->gameObject().name;
            EXPECT_EQ(m->shaderName(), "MossHeron/Standard (XRay)") << r->gameObject().name;
            // Only the presence of the property is checked here; the colour stored in it is not
            // compared.
            EXPECT_TRUE(m->HasProperty("_XrayColor")) << r->gameObject().name;
        }
    }
    // Kinds whose pose ignores normal bullets say so once created.
    EXPECT_EQ(monster->IsTakeEffectBullet, cls != "Green" && cls != "Orange" && cls != "Purple");
    // Zero would already point at the first entry of a list, so a fresh monster has to start at
    // -1.
    EXPECT_EQ(monster->m_targetIndex, -1);
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

// The ragdoll stands on the animated pose, and once limp falls as one jointed body onto the ground.
TEST_P(MonsterTemplateTest, AnimatorPosesTheRigAndTheRagdollFollowsThenFallsLimp) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the level the heights
    // further down are judged against.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
    GameObject* go = world.Spawn(GetParam());
    ASSERT_NE(go, nullptr);
    auto* monster = go->GetComponent<BaseEnemy>();
    Transform* model = &monster->modelEnemy->transform();
    Transform* spine = model->Find("Hips/Spine");
    Transform* hips = model->Find("Hips");
    // Finding Hips/Spine proves that Hips exists too, so the hips pointer needs no check of its
    // own.
    ASSERT_NE(spine, nullptr);
    // The rest pose is copied by value before the first tick; a reference would follow the
    // animation and the differences below would be zero.
    const engine::Quaternion restSpine = spine->localRotation();
    const engine::Vector3 restHips = hips->localPosition();

    // Gives the controller time to bind and the clip time to move away from the rest pose.
    world.Tick(30);
    EXPECT_TRUE(monster->enemyAnimator->hasBoundController());
    const float turned = engine::Quaternion::Angle(restSpine, spine->localRotation());
    const float lifted = (hips->localPosition() - restHips).magnitude();
    // Either sign of movement is enough, because a clip may turn the spine without shifting the
    // hips or the other way round.
    EXPECT_TRUE(turned > 0.1f || lifted > 1e-3f) << "the idle clip moved no bone";

    engine::Rigidbody* spineBody = nullptr;
    // Each jointed body's distance to the body it hangs from, at rest.
    std::vector<std::pair<const engine::CharacterJoint*, float>> joints;
    // One pass does three things while the monster is still animated: it finds the spine's body,
    // checks each body against its bone and records the joint lengths for later.
    for (const auto& m : monster->puppet->muscles) {
        if (m.body->gameObject().name == "Spine")
            spineBody = m.body.get();
        // Kinematic bodies follow their bones (one physics step behind at most).
        EXPECT_LT((m.body->position() - m.target->position()).magnitude(), 0.05f)
            << m.body->gameObject().name;
        // A body without a joint is skipped, not failed: the one that the others hang from has
        // none.
        if (auto* joint = m.body->gameObject().GetComponent<engine::CharacterJoint>()) {
            ASSERT_NE(joint->connectedBody.get(), nullptr) << m.body->gameObject().name;
            // Measured before the puppet goes limp, as this is the length the fallen joint is
            // compared with.
            joints.emplace_back(joint, (m.body->position() - joint->connectedBody->position()).magnitude());
        }
    }
    ASSERT_NE(spineBody, nullptr);
    EXPECT_EQ(joints.size(), 10u);

    // Has to be read before the mode changes, or there would be no standing height to compare the
    // fall with.
    const float standing = spineBody->position().y;
    monster->puppet->mode = engine::PuppetMode::Active;
    // Active mode hands the bodies to physics, and a pin weight of 0 stops them being held to the
    // animated pose. Both are needed for a limp fall.
    monster->puppet->pinWeight = 0;
    world.Tick(180);
    EXPECT_LT(spineBody->position().y, standing - 0.05f) << "the limp body did not sag";
    // The ground's top is at 0, so this lets the body sink slightly into the surface but not drop
    // through it.
    EXPECT_GT(spineBody->position().y, -0.1f) << "the body fell through the ground";
    for (const auto& [joint, rest] : joints) {
        const engine::Rigidbody* body = joint->gameObject().GetComponent<engine::Rigidbody>();
        const float now = (body->position() - joint->connectedBody->position()).magnitude();
        // The margin is a quarter of the rest length plus a fixed 0.02: a joint of 0.4 may end
        // between 0.28 and 0.52. The fixed part keeps a margin for bodies that rest almost on the
        // same spot.
        EXPECT_NEAR(now, rest, 0.25f * rest + 0.02f) << joint->gameObject().name << " came loose";
    }
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

// True for T and for anything derived from it, so naming a base class in the lists below covers
// its subclasses.
template <class T> bool Is(const BaseEnemy& e) {
    return dynamic_cast<const T*>(&e) != nullptr;
}

// Generated levels used to tell these kinds apart by class; the templates' flags must give
// the same choices, subclasses included (the small flyers are FlyFuzzos).
TEST_P(MonsterTemplateTest, ThrowAndBreakFlagsGiveTheChoicesTheClassesGave) {
    GameObject* go = world.Spawn(GetParam());
    ASSERT_NE(go, nullptr);
    const auto* m = go->GetComponent<BaseEnemy>();
    ASSERT_NE(m, nullptr);
    // FlyBaby is not listed because Is<FlyFuzzo> already covers it.
    const bool neverThrows = Is<Baby>(*m) || Is<FlyFuzzo>(*m) || Is<Titan>(*m) || Is<Mommy>(*m) ||
                             Is<Green>(*m) || Is<Purple>(*m) || Is<Orange>(*m);
    // Here FlyBaby is named by itself, since FlyFuzzo would also take in the larger flyers.
    // FlyBaby therefore expects both flags, a plain FlyFuzzo only neverThrows, and Fuzzo neither.
    const bool small = Is<Baby>(*m) || Is<FlyBaby>(*m) || Is<Green>(*m) || Is<Purple>(*m) || Is<Orange>(*m);
    EXPECT_EQ(m->neverThrows, neverThrows);
    EXPECT_EQ(m->breaksOnlyWhole, small);
}

// What sets one kind apart, on the objects its code will use.
TEST(MonsterKinds, EachKindCarriesItsOwnParts) {
    MonsterWorld world;
    // Uses EXPECT because a gtest ASSERT returns nothing and cannot stand in a lambda that returns
    // a pointer.
    auto spawn = [&](const char* cls) {
        GameObject* go = world.Spawn(cls);
        EXPECT_NE(go, nullptr) << cls;
        return go;
    };
    for (const char* cls : {"FlyFuzzo", "FlyBaby", "FlyBunny"}) {
        auto* flyer = spawn(cls)->GetComponent<FlyFuzzo>();
        ASSERT_NE(flyer, nullptr) << cls;
        ASSERT_NE(flyer->jetpackRenderer.get(), nullptr) << cls;
        const Transform& pack = flyer->jetpackRenderer->transform();
        // At least one child is required, or the loop over the particle systems would check
        // nothing.
        ASSERT_GT(pack.childCount(), 0) << cls;
        for (int i = 0; i < pack.childCount(); ++i)
            EXPECT_NE(pack.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>(), nullptr) << cls;
        ASSERT_NE(flyer->boomSpawnPos.get(), nullptr) << cls;
        // Bombs drop from below the hovering body.
        EXPECT_LT(flyer->boomSpawnPos->transform().position().y, flyer->modelEnemy->transform().position().y);
        EXPECT_GT(flyer->modelEnemy->transform().position().y, 1.5f) << cls << " does not hover";
        // The flag is up while no bomb is being timed, so a fresh flyer must start with it set.
        EXPECT_TRUE(flyer->_isDropBoom);
    }
    for (const char* cls : {"Baby", "FlyBaby"}) {
        GameObject* go = spawn(cls);
        auto* monster = go->GetComponent<BaseEnemy>();
        // Each class has its own hornObj and BaseEnemy is not asked for one, so the right type is
        // picked by name.
        const GameObject* horn = std::string(cls) == "Baby" ? go->GetComponent<Baby>()->hornObj.get()
                                                            : go->GetComponent<FlyBaby>()->hornObj.get();
        ASSERT_NE(horn, nullptr) << cls;
        EXPECT_NE(horn->GetComponent<engine::MeshRenderer>(), nullptr);
        // The horn stays outside the model's subtree, so collecting the model's renderers does not
        // find it and start-up has to add it separately.
        EXPECT_FALSE(IsBelow(&horn->transform(), &monster->modelEnemy->transform()))
            << "the horn is added by code";
    }
    {
        auto* bunny = spawn("Bunny")->GetComponent<Bunny>();
        ASSERT_NE(bunny->cymbal.get(), nullptr);
        // In the hand: hidden with the right hand's intact piece.
        const GameObject* hand = nullptr;
        // The intact right hand is looked up by name, since the cymbal must hang under that piece
        // and not under its breakable twin.
        for (const auto& p : bunny->rootPartList)
            if (p->name == "RightHand")
                hand = p.get();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(IsBelow(&bunny->cymbal->transform(), &hand->transform()));
        EXPECT_NE(bunny->dataBrokenAnimBunny.get(), nullptr);
    }
    {
        auto* titan = spawn("Titan")->GetComponent<Titan>();
        // Each list holds one texture per colour in the same order, so one index picks a matching
        // face, body and limb.
        for (const auto* list : {&titan->faceTextureDic, &titan->bodyTextureDic, &titan->limbTextureDic}) {
            ASSERT_EQ(list->size(), 3u);
            for (const auto& t : *list)
                EXPECT_NE(t.get(), nullptr) << t.id();
        }
        EXPECT_EQ(titan->titanColor, TitanColor::Red);
        // Keeps the part of each material name after its last slash. A name with no slash is kept
        // whole, because rfind then gives npos and adding 1 wraps to 0.
        std::set<std::string> names;
        for (auto* r : titan->modelEnemy->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& m : r->sharedMaterials())
                names.insert(m->name.substr(m->name.rfind('/') + 1));
        for (const char* wanted : {Titan::kFaceMaterial, Titan::kBodyMaterial, Titan::kLimbMaterial})
            EXPECT_TRUE(names.count(wanted)) << wanted;
        EXPECT_NE(titan->dataBrokenAnimTitan.get(), nullptr);
    }
    {
        auto* coin = spawn("CoinFuzzo")->GetComponent<CoinFuzzo>();
        ASSERT_NE(coin->generatePos.get(), nullptr);
    }
    {
        auto* armour = spawn("ArmorFuzzo")->GetComponent<ArmorFuzzo>();
        // The order matters as well as the count: the first plate is the one the Spine piece must
        // refer to below.
        ASSERT_EQ(armour->brokenObjectList.size(), 3u);
        for (const auto& plate : armour->brokenObjectList) {
            ASSERT_NE(plate.get(), nullptr);
            EXPECT_EQ(plate->gameObject().layer(), 21);
            EXPECT_NE(plate->gameObject().GetComponent<engine::Collider>(), nullptr);
        }
        // A flying spine breaks the chest plate; every piece can be asked.
        for (const auto* list : {&armour->hipPart, &armour->headPart, &armour->leftArmPartList}) {
            for (const auto& piece : *list) {
                // Every piece in these lists needs a BodyPart, although only the one named Spine
                // is compared with a plate.
                auto* part = piece->GetComponent<BodyPart>();
                ASSERT_NE(part, nullptr) << piece->name;
                if (piece->name == "Spine") {
                    EXPECT_EQ(part->brokenObject.get(), armour->brokenObjectList[0].get());
                }
            }
        }
    }
    for (const char* cls : {"Green", "Orange", "Purple", "Blue", "Mommy"}) {
        GameObject* go = spawn(cls);
        // The kind's own clip set, as its field names it.
        const std::string field = std::string("dataBrokenAnim") + cls;
        nlohmann::json value;
        // Reading the field by name through the registry lets one loop cover five differently
        // named members. For Green it reads dataBrokenAnimGreen and expects
        // data/DataBrokenAnimGreen.
        ASSERT_TRUE(world.registry.GetField(*go->GetComponent<BaseEnemy>(), field, value)) << field;
        EXPECT_EQ(value, "data/DataBrokenAnim" + std::string(cls));
    }
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

// Kinds differ at a glance: no two share a fur colour, and the small and big ones differ in size.
TEST(MonsterKinds, KindsAreToldApartBySizeAndColour) {
    MonsterWorld world;
    // Maps a colour to the kind that first used it, so a clash can name both kinds.
    std::map<std::string, std::string> furByColour;
    std::map<std::string, float> height;
    for (const std::string& cls : MonsterTemplateRules::Classes()) {
        GameObject* go = world.Spawn(cls);
        ASSERT_NE(go, nullptr);
        auto* monster = go->GetComponent<BaseEnemy>();
        // The model's vertical scale stands for height, so kinds are compared by scale and not by
        // measured meshes.
        height[cls] = monster->modelEnemy->transform().localScale().y;
        const GameObject* spine = nullptr;
        for (const auto& p : monster->rootPartList)
            if (p->name == "Spine")
                spine = p.get();
        ASSERT_NE(spine, nullptr);
        const auto* mesh = spine->transform().Find("Mesh");
        ASSERT_NE(mesh, nullptr);
        const auto& material =
            mesh->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterials().at(0);
        const engine::Color c = material->color();
        // Channels are cut down to whole steps of 255, so 0.5 becomes 127, and two colours closer
        // than a step count as the same.
        const std::string key = std::to_string(static_cast<int>(c.r * 255)) + "," +
                                std::to_string(static_cast<int>(c.g * 255)) + "," +
                                std::to_string(static_cast<int>(c.b * 255));
        // The lookup by key in the message runs only on a failure, so it does not insert an empty
        // entry when the colour is new.
        EXPECT_FALSE(furByColour.count(key)) << cls << " shares its fur with " << furByColour[key];
        furByColour[key] = cls;
    }
    // Fuzzo is the yardstick. With its scale at 1, Baby must stay under 0.75 and Titan exceed 1.3,
    // while Mommy need only be larger.
    EXPECT_LT(height["Baby"], height["Fuzzo"] * 0.75f);
    EXPECT_GT(height["Titan"], height["Fuzzo"] * 1.3f);
    EXPECT_GT(height["Mommy"], height["Fuzzo"]);
}

} // namespace
