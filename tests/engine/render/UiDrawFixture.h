#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::test {

// The default font, opened once for every test of the binary (it takes a while).
inline GlyphAtlas& SharedAtlas() {
    static GlyphAtlas atlas;
    return atlas;
}

// A triangle of a recorded UI batch, in canvas pixels.
struct DrawnTriangle {
    Vector2 a, b, c;
    Color32 color;
    const Texture* texture;
    bool Contains(const Vector2& p) const {
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    }
};

// An engine with one 1080x1920 canvas drawn by a UiRenderer into a recording backend. With
// the reference screen the canvas scale is 1, so recorded positions are canvas pixels.
class UiDraw : public RenderScene {
protected:
    UiDraw() {
        Debug::SetSink([this](int level, std::string_view message) {
            if (level >= Debug::LevelWarning)
                messages.emplace_back(message);
        });
        canvasObject = GameObject::Create("Canvas", scene);
        RectTransform::Of(*canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
        renderer.SetFramebuffer(540, 960);
        renderer.AddFeature(&ui);
    }
    ~UiDraw() override { Debug::SetSink(nullptr); }

    GameObject* Make(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                     Color color = Color::white()) {
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        go->AddComponent<Image>()->color = color;
        return go;
    }
    Text* MakeText(const std::string& name, const std::string& s, Vector2 position, Vector2 size,
                   int fontSize = 40) {
        GameObject* go = GameObject::Create(name, &canvasObject->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        Text* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    static Rect RectOf(GameObject* go) { return go->GetComponent<RectTransform>()->worldRect(); }

    // Draws a frame and returns every UI triangle in draw order.
    std::vector<DrawnTriangle> Frame() {
        renderer.Render();
        std::vector<DrawnTriangle> out;
        for (const auto& d : backend.dynamics)
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
                const DynamicVertex& a = d.vertices[d.indices[i]];
                const DynamicVertex& b = d.vertices[d.indices[i + 1]];
                const DynamicVertex& c = d.vertices[d.indices[i + 2]];
                out.push_back({{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {a.r, a.g, a.b, a.a}, d.texture});
            }
        return out;
    }
    // The colour drawn last over a point (what a player sees there with opaque quads).
    static std::optional<Color32> TopAt(const std::vector<DrawnTriangle>& tris, Vector2 p) {
        std::optional<Color32> top;
        for (const auto& t : tris)
            if (t.Contains(p))
                top = t.color;
        return top;
    }

    // At every sampled point, what is drawn on top is the graphic the pointer hits.
    void ExpectDrawnMatchesHits(EventSystem& events, const char* when) {
        const auto tris = Frame();
        int compared = 0;
        for (float x = 40; x < 1080; x += 37)
            for (float y = 400; y < 1500; y += 41) {
                const Vector2 p(x, y);
                GameObject* hit = events.RaycastTop(p);
                const auto top = TopAt(tris, p);
                if (!hit) {
                    EXPECT_FALSE(top.has_value()) << when << " drawn but not hit at " << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(top.has_value()) << when << " hit " << hit->name << " but nothing drawn";
                EXPECT_EQ(*top, Color32(hit->GetComponent<Image>()->color))
                    << when << " at " << x << "," << y << " hit " << hit->name;
                ++compared;
            }
        EXPECT_GT(compared, 100) << when;
    }

    std::vector<std::string> messages;
    RecordingBackend backend;
    RenderSubsystem renderer{backend};
    UiRenderer ui{SharedAtlas()};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace engine::test
