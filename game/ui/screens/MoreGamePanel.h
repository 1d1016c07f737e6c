#pragma once

#include "engine/content/FieldsFwd.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/AppPromotion.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
struct WebResponse;
} // namespace engine

// The maker's other games: the promotion list is fetched once per run (or read from the last
// copy kept in the preferences, or the screen's default), games already installed are left out,
// and the slots are filled at random from the rest, again every `timeToLoadPromo` seconds of real
// time while the panel is shown.
class MoreGamePanel : public UICanvas {
public:
    static void Describe(engine::Fields<MoreGamePanel>& f);

    std::vector<engine::Ref<AppInfoItem>> listGames;
    engine::Ref<engine::Button> btnClose;
    // The list shown when nothing was ever received.
    std::string PromoteDefault;
    TypeMoreGamePanel type = TypeMoreGamePanel::SceneMainHome;
    float timeToLoadPromo = 10.0f;

    // The last list read, shared by every panel for the life of the run.
    static std::optional<AppPromotion>& data();

    void OnLoadAdData(const std::string& jsonData);
    void HandleData();
    std::string VantorPromoJsonCache() const;
    void SetVantorPromoJsonCache(const std::string& json);
    static bool IntenetAvaiable();
    // The request the panel sends, or empty without an endpoint.
    static std::string RequestUrl();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnReply(const engine::WebResponse& response);
    float sinceRedraw_ = 0.0f;
};
