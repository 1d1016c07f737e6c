/*
 * Builds the local adverts out of ordinary scene objects: a full-screen overlay with a countdown,
 * and a strip along the bottom edge. Each view creates its own root canvas in the constructor,
 * keeps references to the objects it changes later, and destroys the root in its destructor, so an
 * advert lasts as long as its view. The overlay has no clock: its owner has to feed it the time
 * through SetSecondsLeft, which swaps the countdown for the close button at zero.
 */
#include "services/ads/local/AdOverlayView.h"

#include <cmath>

#include "engine/content/ScenePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VantorTeam::Sdk::Services::Ads::Local {

namespace {

// A root canvas in the scene that survives level loads, drawn above the game's own canvases.
engine::GameObject* MakeCanvas(const char* name, int sortingOrder) {
    auto& scenes = engine::SceneManager::Instance();
    engine::GameObject* root = engine::GameObject::Create(name, &scenes.dontDestroyOnLoadScene());
    engine::RectTransform::Of(*root);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

// Where a child sits in its parent. Anchors are fractions of the parent, the rest is in canvas
// units. With equal anchors sizeDelta is the size itself; with stretched ones it is added to the
// parent's, so the headline's -80 makes it 820 wide in the 900-wide panel.
struct Placement {
    engine::Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
};

engine::GameObject* MakeChild(engine::GameObject& parent, const char* name, const Placement& at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(*go);
    rect.anchorMin = at.anchorMin;
    rect.anchorMax = at.anchorMax;
    rect.anchoredPosition = at.anchoredPosition;
    rect.sizeDelta = at.sizeDelta;
    return go;
}

engine::Image* AddImage(engine::GameObject& go, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* AddText(engine::GameObject& go, const std::string& text, int size, engine::TextAnchor align,
                      engine::Color color = {1, 1, 1, 1}) {
    auto* label = go.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = align;
    label->color = color;
    // Labels let the pointer through, so a click on the cross lands on the close button's image
    // under it.
    label->raycastTarget = false;
    return label;
}

// Anchored to all four corners with nothing added, so the child covers its parent exactly.
const Placement kFill{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

} // namespace

AdOverlayView::AdOverlayView(const std::string& label, const HouseAdvert& advert,
                             std::function<void()> onClose) {
    engine::GameObject* root = MakeCanvas("AdOverlay", kSortingOrder);
    root_ = engine::Ref<engine::GameObject>(root);
    // The backdrop takes every pointer event, so nothing of the game under it reacts.
    AddImage(*MakeChild(*root, "Backdrop", kFill), {0.04f, 0.04f, 0.08f, 0.96f});

    engine::GameObject* panel = MakeChild(*root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 1300}});
    AddImage(*panel, {advert.r, advert.g, advert.b, 1});
    AddText(*MakeChild(*panel, "Headline", {{0, 1}, {1, 1}, {0, -220}, {-80, 260}}), advert.headline, 84,
            engine::TextAnchor::MiddleCenter);
    AddText(*MakeChild(*panel, "Body", {{0, 0}, {1, 1}, {0, -120}, {-120, -560}}), advert.body, 52,
            engine::TextAnchor::MiddleCenter);

    AddText(*MakeChild(*root, "Label", {{0, 1}, {0, 1}, {200, -80}, {360, 90}}), label, 44,
            engine::TextAnchor::MiddleLeft, {0.8f, 0.8f, 0.8f, 1});
    countdown_ = engine::Ref<engine::Text>(
        AddText(*MakeChild(*root, "Countdown", {{1, 1}, {1, 1}, {-110, -110}, {140, 140}}), "", 72,
                engine::TextAnchor::MiddleCenter));

    // Takes the same place and size as the countdown; SetSecondsLeft keeps just one of the two
    // active.
    engine::GameObject* close = MakeChild(*root, "BtnClose", {{1, 1}, {1, 1}, {-110, -110}, {140, 140}});
    AddImage(*close, {0.95f, 0.95f, 0.95f, 1});
    // The click only calls onClose, which may be empty. The overlay stays on screen until its
    // owner destroys the view.
    close->AddComponent<engine::Button>()->onClick.AddListener([onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    AddText(*MakeChild(*close, "Cross", kFill), "X", 80, engine::TextAnchor::MiddleCenter,
            {0.1f, 0.1f, 0.1f, 1});
    // Stays hidden until SetSecondsLeft gets 0 or less, so the owner has to make that call even
    // for an advert with no wait.
    close->SetActive(false);
    close_ = engine::Ref<engine::GameObject>(close);
}

AdOverlayView::~AdOverlayView() {
    if (engine::GameObject* root = root_.get())
        engine::Object::Destroy(root);
}

void AdOverlayView::SetSecondsLeft(double seconds) {
    // Rounding up keeps the last fraction of a second counting: 4.2 shows 5 and 0.1 still shows 1.
    // Zero and negative values give 0.
    const int whole = seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0;
    if (engine::Text* text = countdown_.get()) {
        text->text = whole > 0 ? std::to_string(whole) : "";
        text->gameObject().SetActive(whole > 0);
    }
    if (engine::GameObject* close = close_.get())
        close->SetActive(whole == 0);
}

bool AdOverlayView::closeButtonShown() const {
    engine::GameObject* close = close_.get();
    return close && close->activeInHierarchy();
}

std::string AdOverlayView::closeButtonPath() const {
    engine::GameObject* close = close_.get();
    return close ? engine::ScenePathOf(*close) : std::string();
}

AdStripView::AdStripView(Kind kind) {
    const bool banner = kind == Kind::Banner;
    // One below the overlay, 31999 against 32000, so a full-screen advert covers the strip.
    engine::GameObject* root = MakeCanvas(banner ? "AdBanner" : "AdMRec", AdOverlayView::kSortingOrder - 1);
    root_ = engine::Ref<engine::GameObject>(root);
    // A 320x50 banner and a 300x250 rectangle, scaled to the reference canvas's width.
    const engine::Vector2 size = banner ? engine::Vector2{1080, 169} : engine::Vector2{750, 625};
    // Raised by half its height so that the lower edge meets the bottom of the screen: the
    // 169-high banner is centred at 84.5. The banner's size is 320x50 times 3.375, rounded, and
    // the rectangle's is 300x250 times 2.5.
    engine::GameObject* strip =
        MakeChild(*root, banner ? "Banner" : "MRec", {{0.5f, 0}, {0.5f, 0}, {0, size.y / 2}, size});
    AddImage(*strip, banner ? engine::Color{0.16f, 0.45f, 0.86f, 1} : engine::Color{0.55f, 0.25f, 0.75f, 1});
    AddText(*MakeChild(*strip, "Text", kFill),
            banner ? "Plush Sniper: new toys in the shop!" : "Build your plush house!", banner ? 44 : 56,
            engine::TextAnchor::MiddleCenter);
    // Starts hidden; SetVisible(true) brings it up.
    root->SetActive(false);
}

AdStripView::~AdStripView() {
    if (engine::GameObject* root = root_.get())
        engine::Object::Destroy(root);
}

void AdStripView::SetVisible(bool visible) {
    if (engine::GameObject* root = root_.get())
        root->SetActive(visible);
}

bool AdStripView::visible() const {
    engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

} // namespace VantorTeam::Sdk::Services::Ads::Local
