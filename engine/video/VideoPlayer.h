#pragma once

#include "engine/content/FieldsFwd.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class Texture;

// Plays the pictures of a local MP4 file into a texture, muted. Decoding runs on a worker that
// keeps a few pictures ahead; the main loop only swaps the due picture into the texture, so a
// frame never waits on the decoder. Preparing opens the file and decodes the first picture;
// `prepareCompleted` or `errorReceived` then fire on the main loop. Time runs unscaled, so the
// clip keeps playing over a paused game.
class VideoPlayer : public Behaviour {
public:
    static void Describe(Fields<VideoPlayer>& f);

    // A local file path, optionally as a "file://" URL. Anything else is refused when preparing.
    std::string url;
    bool playOnAwake = true;
    bool isLooping = true;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // The picture shown; null until the player is prepared.
    std::shared_ptr<Texture> texture() const { return texture_; }
    // Pictures put into the texture since the last Prepare.
    long framesShown() const { return framesShown_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Shared with the worker; outlives the component if the worker is slow to stop.
    struct Feed {
        std::mutex mutex;
        std::condition_variable room;
        std::deque<VideoFrame> frames;
        std::atomic<bool> stop{false};
        bool opened = false;
        bool failed = false;
        bool finished = false;
        std::string error;
        int width = 0, height = 0;
    };
    static void Decode(std::shared_ptr<Feed> feed, std::string path, bool loop);
    void StopWorker();

    static constexpr std::size_t kAhead = 4;
    std::shared_ptr<Feed> feed_;
    std::thread worker_;
    std::shared_ptr<Texture> texture_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool wantPlay_ = false;
    double clock_ = 0.0;
    long framesShown_ = 0;
};

} // namespace engine
