#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlayerDataManager;

namespace engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace engine

// The lobby's gift button: ready once its cooldown has passed on the device clock since the last
// gift, so the wait also runs while the game is closed. Each gift lengthens the next wait by
// five minutes, up to an hour.
class GiftBox : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GiftBox>& f);

    engine::Ref<engine::Transform> timeBox; // child 0: ready, child 1: counting down
    engine::Ref<engine::GameObject> glowObj;
    engine::Ref<engine::Image> giftImg;
    engine::Ref<engine::Text> txtCooldown;
    engine::Ref<engine::Button> thisBtn;
    engine::Ref<engine::GameObject> notiImg;
    float timeOver = 300;
    int maxNumberGet = 12;
    // The gift's idle wobble while ready (its authored animation).
    float wobbleDegrees = 8;
    float wobbleSeconds = 0.8f;

    void Start() override;
    void Update() override;

    // Seconds until the gift is ready (0 when ready), at the clock's now.
    double Remaining() const;
    bool IsReady() const { return Remaining() <= 0; }

private:
    double Wait(PlayerDataManager& data) const;
    void SetReady(bool ready);
    // The stored time of the last gift, parsed once per change rather than every frame.
    mutable std::string lastText_;
    mutable std::optional<std::chrono::system_clock::time_point> last_;
    float wobble_ = 0;
};
