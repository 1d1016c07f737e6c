/*
 * Checks how an Image fills, sizes itself and is hit, which sprite files the asset database
 * refuses, and which component fields can be reached by name. The fixture adds a temporary content
 * folder, a component registry and an asset database to the UI scene. Sprite files are written to
 * the folder first, then reach an Image by id through the registry, the way outside data would.
 * Several tests set fields through the registry instead of in C++, because that path skips the
 * setters and the reading side still has to give a valid result.
 */
#include <cmath>
#include <fstream>
#include <limits>

#include "UiFixture.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// The database reads from the temporary folder and resolves types through the registry, so both
// are declared before it: members are built in that order and destroyed in reverse.
class ImageTest : public UiTest {
protected:
    // Component types and the sprite kind are registered here, before a test body can set a field
    // or load a sprite. The sprites folder has to be created too, since an output stream does not
    // create missing directories.
    ImageTest() : assets(dir.path(), registry) {
        RegisterUiComponents(registry);
        Sprite::RegisterKind(assets);
        assets.SetFaultSink([this](const ContentFault& f) { faults.push_back(f.ToString()); });
        std::filesystem::create_directories(dir.path() / "sprites");
    }
    // The id is the path below the content folder without its suffix, the same string later passed
    // to Load. The stream is a temporary, so the file is flushed and closed before the call
    // returns and can be loaded at once.
    void Write(const std::string& id, const std::string& text) {
        std::ofstream(dir.path() / (id + Sprite::kSuffix)) << text;
    }
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase assets;
    std::vector<std::string> faults;
};

TEST_F(ImageTest, FillAmountIsClampedHoweverItIsSet) {
    auto* image = Make("Bar", nullptr, {}, {100, 10})->GetComponent<Image>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with every number, so a plain pair of comparisons could let it through.
    // It is expected to come out as 1, a full image, while -0.5 becomes 0 and 2 becomes 1.
    const struct { float in, out; } cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}, {nan, 1.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
    }
    // Reflection writes the field directly; the reading side still clamps.
    ASSERT_TRUE(registry.SetField(*image, "fillAmount", 5.0));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    ASSERT_TRUE(registry.SetField(*image, "fillMethod", "Horizontal"));
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    // A filled image is still hit over its whole rect.
    image->type = ImageType::Filled;
    image->SetFillAmount(0.1f);
    // The image is 100 wide around x = 540, so it spans 490 to 590. The probe at 580 lies far
    // outside a tenth of that width counted from the left, yet must still hit.
    EXPECT_EQ(events.RaycastTop(Centre(&image->gameObject()) + Vector2(40, 0)), &image->gameObject());
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritePixelsScaledByPixelsPerUnit) {
    Write("sprites/icon", R"({"texture": "textures/atlas", "rect": [0, 0, 128, 64]})");
    Write("sprites/hires",
          R"({"texture": "textures/atlas", "rect": [10, 10, 128, 64], "pixelsPerUnit": 200})");
    GameObject* go = Make("Icon", nullptr, {}, {}, false);
    auto* rt = go->GetComponent<RectTransform>();
    // Starting stretched over the canvas shows that SetNativeSize also has to change the anchors.
    // With spread anchors sizeDelta is only a margin, so writing 128 x 64 into it would not give
    // that size.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {-10, -10};
    auto* image = go->AddComponent<Image>();

    image->SetNativeSize(); // no sprite: nothing changes
    EXPECT_EQ(rt->anchorMax, Vector2(1, 1));
    EXPECT_EQ(rt->sizeDelta, Vector2(-10, -10));

    ASSERT_TRUE(registry.SetField(*image, "sprite", "sprites/icon", nullptr, &assets));
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax, Vector2(0, 0));
    EXPECT_EQ(rt->sizeDelta, Vector2(128, 64));
    EXPECT_EQ(rt->worldRect().size(), Vector2(128, 64));

    ASSERT_TRUE(registry.SetField(*image, "sprite", "sprites/hires", nullptr, &assets));
    image->SetNativeSize();
    // The size is pixels * canvas reference / sprite pixelsPerUnit. With 200 in the file, 128 x 64
    // becomes 64 x 32, so the canvas reference is 100 here; raising it to 400 below gives 128 *
    // 400 / 200 = 256.
    EXPECT_EQ(rt->sizeDelta, Vector2(64, 32));
    canvas->referencePixelsPerUnit = 400;
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta, Vector2(256, 128));
}

TEST_F(ImageTest, BrokenSpriteFilesAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"[1, 2]", "object"},
        {R"({"rect": [0, 0, 1, 1]})", "texture"},
        {R"({"texture": "t", "rect": [0, 0, 1]})", "rect"},
        {R"({"texture": "t", "rect": [0, 0, "a", 1]})", "non-number"},
        {R"({"texture": "t", "rect": [0, 0, -4, 1]})", "negative"},
        {R"({"texture": "t", "rect": [0, 0, 4, 4], "pixelsPerUnit": 0})", "pixelsPerUnit"},
        {R"({"texture": "t", )", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets an id of its own, so no case can be answered with a file or load result
        // belonging to another.
        const std::string id = "sprites/bad" + std::to_string(i++);
        Write(id, c.text);
        std::string error;
        EXPECT_EQ(assets.Load<Sprite>(id, &error), nullptr) << c.text;
        bool mentioned = error.find(c.fragment) != std::string::npos;
        // The reason may be returned through the error argument or reported to the fault sink, so
        // both places are searched.
        for (auto& f : faults)
            mentioned = mentioned || f.find(c.fragment) != std::string::npos;
        EXPECT_TRUE(mentioned) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_EQ(assets.Load<Sprite>("sprites/none", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(ImageTest, UiComponentsAreReflectedByTheirEngineNames) {
    // These names are what content data uses, so renaming one breaks that data even if the C++
    // still compiles. They can differ from the member: Image::type is reached as "imageType".
    // Extra registered fields do not fail the check.
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image",
         {"color", "raycastTarget", "sprite", "imageType", "fillMethod", "fillOrigin", "fillAmount"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        {"Button", {"interactable", "colors", "targetGraphic"}},
        {"Text", {"text", "color", "fontSize", "alignment"}},
        {"Canvas", {"sortingOrder", "referenceResolution", "matchWidthOrHeight"}},
        {"RawImage", {"texture", "color"}},
        {"ScrollRectPaging", {"content", "pageWidth"}},
    };
    for (const auto& c : cases) {
        const auto names = registry.FieldNames(c.type);
        for (const auto& f : c.fields)
            EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << c.type << "." << f;
    }
    GameObject* go = Make("Label", nullptr, {}, {100, 40}, false);
    auto* text = go->AddComponent<Text>();
    ASSERT_TRUE(registry.SetField(*text, "alignment", "MiddleCenter"));
    ASSERT_TRUE(registry.SetField(*text, "text", "免费 0/1"));
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    // The count is in code points, not bytes: two Chinese characters, a space, and "0/1" make 6,
    // while the UTF-8 text takes 10 bytes.
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(Text::CodePointCount("a\xE5\x85"), 3); // a cut-off sequence counts byte by byte
    // A layout field set from outside takes effect on the next query.
    auto* rt = go->GetComponent<RectTransform>();
    // This query fills the cached rect first, so the check below fails if a write through the
    // registry does not lead to a new computation. The centre must move from 540 to 640.
    rt->worldRect();
    ASSERT_TRUE(registry.SetField(*rt, "anchoredPosition", nlohmann::json::array({100, 0})));
    EXPECT_EQ(rt->worldRect().center(), Vector2(640, 960));
}

} // namespace
} // namespace engine::test
