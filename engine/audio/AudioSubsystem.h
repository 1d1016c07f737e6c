#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSubsystem.h"

namespace engine {

class AudioDeviceOpener;
class Engine;

struct AudioConfig {
    // Opens the SDL device at once, on the calling thread; otherwise the null device runs
    // until OpenDeviceInBackground.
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

    // Opens the SDL device on a worker thread and switches to it at the first frame after it
    // is ready; until then the null device keeps voices running, unheard. Call it once SDL
    // video is up (SDL's subsystem start is not safe to overlap with another on the main
    // thread). Does nothing while a device is open or opening.
    void OpenDeviceInBackground();
    bool deviceOpening() const { return opener_ != nullptr; }
    // Back to the null device, waiting for an open still under way. Call it before SDL is
    // shut down.
    void CloseDevice();

    // After late tweens, so a fade's value of this frame is what gets mixed.
    void AfterLateUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    void AdoptOpenedDevice();

    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_; // declared after the mixer: closed first
    std::unique_ptr<AudioDeviceOpener> opener_;
};

} // namespace engine
