/*
 * Owns the mixer and the device that drives it, and swaps devices so that two never render at
 * once. The null device is advanced from AfterLateUpdate on the engine's thread, while an SDL
 * device renders from its own. A background open is polled each frame, and AdoptOpenedDevice makes
 * the switch.
 */
#include "engine/audio/AudioSubsystem.h"

#include <string>

#include "engine/audio/AudioDeviceOpener.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
void ReportNoDevice(const std::string& error) {
    Debug::EngineError("audio: no output device (" + error + "); running silent");
}
} // namespace

AudioSubsystem::AudioSubsystem(Engine& engine, AudioConfig config)
    : engine_(engine), mixer_(std::make_unique<AudioMixer>()) {
    if (config.useDevice) {
        std::string error;
        device_ = SdlAudioDevice::Open(*mixer_, &error);
        if (!device_)
            ReportNoDevice(error);
    }
    if (!device_)
        device_ = std::make_unique<NullAudioDevice>(*mixer_);
    AudioMixer::SetCurrent(mixer_.get());
    engine_.AddSubsystem(this);
}

AudioSubsystem::~AudioSubsystem() {
    engine_.RemoveSubsystem(this);
    if (AudioMixer::Current() == mixer_.get())
        AudioMixer::SetCurrent(nullptr);
    // Both use the mixer, so they go first; resetting the opener waits for its worker.
    opener_.reset();
    device_.reset();
}

void AudioSubsystem::OpenDeviceInBackground() {
    // Anything but the null device counts as a real one already open.
    if (opener_ || dynamic_cast<NullAudioDevice*>(device_.get()) == nullptr)
        return;
    opener_ = std::make_unique<AudioDeviceOpener>(*mixer_);
}

void AudioSubsystem::CloseDevice() {
    opener_.reset();
    if (dynamic_cast<NullAudioDevice*>(device_.get()) == nullptr) {
        // The SDL device stops calling the mixer before the null device first renders.
        device_.reset();
        device_ = std::make_unique<NullAudioDevice>(*mixer_);
    }
}

void AudioSubsystem::AdoptOpenedDevice() {
    std::string error;
    std::unique_ptr<SdlAudioDevice> opened = opener_->Take(error);
    opener_.reset();
    if (!opened) {
        ReportNoDevice(error);
        return;
    }
    // The null device rendered on this thread until now; from Start on, only SDL's does.
    SdlAudioDevice& sdl = *opened;
    device_ = std::move(opened);
    sdl.Start();
}

void AudioSubsystem::AfterLateUpdate(float, float unscaledDeltaTime) {
    // Take would block on an unfinished worker, so Ready is asked first. Once SDL has taken over,
    // Advance is the base class's empty one.
    if (opener_ && opener_->Ready())
        AdoptOpenedDevice();
    device_->Advance(unscaledDeltaTime);
}

} // namespace engine
