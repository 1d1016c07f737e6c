#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

struct AudioConfig {
    // Window runs ask for the SDL device; headless runs and tests use the null device.
    bool useDevice = false;
};

// Puts the mixer into an engine's frame loop and makes it AudioMixer::Current(). With no
// usable device it runs on the null device (silent, one log line), so playback still ends.
// Destroy it before the engine it joined.
class AudioSubsystem final : public EngineSubsystem {
public:
    AudioSubsystem(Engine& engine, AudioConfig config = {});
    ~AudioSubsystem() override;
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;

    AudioMixer& mixer() { return *mixer_; }
    AudioDevice& device() { return *device_; }

    // After late tweens, so a fade's value of this frame is what gets mixed.
    void AfterLateUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_; // declared after the mixer: closed first
};

} // namespace engine
