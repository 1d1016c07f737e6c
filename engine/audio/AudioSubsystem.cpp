/*
 * Builds the mixer, picks a device to drive it, then makes the mixer current and joins the
 * engine's frame loop; teardown undoes these steps in reverse order.
 */
#include "engine/audio/AudioSubsystem.h"

#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSubsystem::AudioSubsystem(Engine& engine, AudioConfig config)
    : engine_(engine), mixer_(std::make_unique<AudioMixer>()) {
    if (config.useDevice) {
        std::string error;
        device_ = SdlAudioDevice::Open(*mixer_, &error);
        if (!device_)
            Debug::EngineError("audio: no output device (" + error + "); running silent");
    }
    if (!device_)
        device_ = std::make_unique<NullAudioDevice>(*mixer_);
    AudioMixer::SetCurrent(mixer_.get());
    engine_.AddSubsystem(this);
}

AudioSubsystem::~AudioSubsystem() {
    // Leaves the frame loop first, because AfterLateUpdate uses device_, which is reset below
    // while the mixer it renders from still exists.
    engine_.RemoveSubsystem(this);
    if (AudioMixer::Current() == mixer_.get())
        AudioMixer::SetCurrent(nullptr);
    device_.reset();
}

void AudioSubsystem::AfterLateUpdate(float, float unscaledDeltaTime) {
    device_->Advance(unscaledDeltaTime);
}

} // namespace engine
