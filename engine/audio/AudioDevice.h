#pragma once

namespace engine {

class AudioMixer;

// Where mixed frames go. A real device pulls frames on its own thread; the null device is
// pushed by the engine clock.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Called once per frame on the main thread with the real time that passed.
    virtual void Advance(float /*unscaledDeltaTime*/) {}
};

} // namespace engine
