#pragma once

#include <atomic>
#include <memory>
#include <string>

struct SDL_Thread;

namespace engine {

class AudioMixer;
class SdlAudioDevice;

// Opens the SDL output device on a worker thread. Without a sound card SDL can take 100 ms
// and more to give up (it joins its hot-plug thread), which must not hold up a frame. The
// device comes back paused; the caller starts it once the mixer is its own.
class AudioDeviceOpener {
public:
    explicit AudioDeviceOpener(AudioMixer& mixer);
    // Waits for the worker; a device it opened and nobody took is closed.
    ~AudioDeviceOpener();
    AudioDeviceOpener(const AudioDeviceOpener&) = delete;
    AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

    bool Ready() const { return done_.load(std::memory_order_acquire); }
    // Waits for the worker if it is not done. Null with `error` set when there is no device.
    std::unique_ptr<SdlAudioDevice> Take(std::string& error);

private:
    static int Run(void* self);
    void Join();

    AudioMixer& mixer_;
    std::unique_ptr<SdlAudioDevice> device_;
    std::string error_;
    std::atomic<bool> done_{false};
    // An SDL thread, not a std::thread: SDL frees its per-thread error text only for its own.
    SDL_Thread* worker_ = nullptr;
};

} // namespace engine
