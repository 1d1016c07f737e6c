/*
 * Plays a clip by passing decoded pictures from a worker thread to the main loop through a Feed.
 * Prepare makes a new Feed and starts Decode on it; Decode fills the queue under the Feed's mutex
 * and waits while it is full. Update first waits for the first picture or a failure, then creates
 * the texture, and from then on takes pictures whose time has come by clock_. StopWorker ends a
 * run and clears the state flags, and Prepare, Stop, OnDisable and the destructor all go through
 * it.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {

void VideoPlayer::Describe(Fields<VideoPlayer>& f) {
    f.Field("url", &VideoPlayer::url);
    f.Field("playOnAwake", &VideoPlayer::playOnAwake);
    f.Field("isLooping", &VideoPlayer::isLooping);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    StopWorker();
}

// Joins before dropping the Feed, so the caller waits until Decode has returned. wantPlay_ and
// texture_ are left alone.
void VideoPlayer::StopWorker() {
    if (feed_) {
        feed_->stop = true;
        feed_->room.notify_all();
    }
    if (worker_.joinable())
        worker_.join();
    feed_.reset();
    preparing_ = prepared_ = playing_ = false;
}

// Static, so the worker touches only the Feed and its own copies of path and loop, not the
// component.
void VideoPlayer::Decode(std::shared_ptr<Feed> feed, std::string path, bool loop) {
    std::string error;
    auto decoder = VideoDecoder::Open(path, error);
    auto fail = [&](const std::string& why) {
        std::lock_guard lock(feed->mutex);
        feed->failed = true;
        feed->error = why;
    };
    if (!decoder)
        return fail(error);
    {
        std::lock_guard lock(feed->mutex);
        feed->width = decoder->width();
        feed->height = decoder->height();
    }
    double offset = 0.0; // added to the file's times once per loop, so time only runs forward
    double last = 0.0;
    long inPass = 0;
    while (!feed->stop) {
        VideoFrame frame;
        if (!decoder->Next(frame)) {
            // Rewind stands last, so it is tried only for a looping clip that gave pictures and
            // had no error.
            if (inPass == 0 || !loop || !decoder->error().empty() || !decoder->Rewind()) {
                if (inPass == 0 && offset == 0.0)
                    return fail(decoder->error().empty() ? "the file holds no picture" : decoder->error());
                std::lock_guard lock(feed->mutex);
                feed->finished = true;
                return;
            }
            // `last` already holds the earlier offset. If a pass ends at 1.9 s with 0.1 s
            // pictures, the next one starts at 2.0 s.
            offset = last + decoder->frameSeconds();
            inPass = 0;
            continue;
        }
        frame.seconds += offset;
        if (frame.seconds < last)
            frame.seconds = last; // a file whose times step back still plays in order
        last = frame.seconds;
        ++inPass;
        std::unique_lock lock(feed->mutex);
        feed->room.wait(lock, [&] { return feed->stop || feed->frames.size() < kAhead; });
        if (feed->stop)
            return;
        feed->frames.push_back(std::move(frame));
        // Set with the first picture queued, so Update does not prepare a texture before there is
        // something to show.
        feed->opened = true;
    }
}

void VideoPlayer::Prepare() {
    StopWorker();
    framesShown_ = 0;
    clock_ = 0.0;
    texture_.reset();
    std::string path = url;
    if (path.starts_with("file://"))
        path.erase(0, 7);
    feed_ = std::make_shared<Feed>();
    preparing_ = true;
    if (path.empty() || path.front() != '/') {
        feed_->failed = true;
        feed_->error = "only local files play: '" + url + "'";
        return;
    }
    // isLooping is copied here; a later change counts from the next Prepare.
    worker_ = std::thread(&VideoPlayer::Decode, feed_, path, isLooping);
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    wantPlay_ = true;
    if (!preparing_)
        Prepare();
}

void VideoPlayer::Stop() {
    wantPlay_ = false;
    StopWorker();
    texture_.reset();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && !url.empty() && !preparing_ && !prepared_)
        Play();
}

void VideoPlayer::OnDisable() {
    StopWorker();
}

void VideoPlayer::Update() {
    if (!feed_)
        return;
    if (preparing_) {
        std::string error;
        int w = 0, h = 0;
        {
            std::lock_guard lock(feed_->mutex);
            if (feed_->failed)
                error = feed_->error.empty() ? "the video could not be read" : feed_->error;
            else if (!feed_->opened)
                return;
            w = feed_->width;
            h = feed_->height;
        }
        if (!error.empty()) {
            // Called after the lock is released: the worker may need the mutex to finish, and the
            // Feed is dropped here. The state is reset before the listener runs, so it may call
            // Prepare again.
            StopWorker();
            errorReceived.Invoke(*this, error);
            return;
        }
        preparing_ = false;
        prepared_ = true;
        texture_ = std::make_shared<Texture>(w, h, Color32{0, 0, 0, 255});
        texture_->name = "video:" + gameObject().name;
        texture_->wrapMode = TextureWrapMode::Clamp;
        if (wantPlay_ || playOnAwake)
            playing_ = true;
        clock_ = 0.0;
        prepareCompleted.Invoke(*this);
        if (!feed_)
            return; // stopped from the listener
    }
    if (!playing_)
        return;
    VideoFrame due;
    bool got = false;
    {
        std::lock_guard lock(feed_->mutex);
        // The first picture shows at once; later ones when their time has come.
        while (!feed_->frames.empty()) {
            const bool first = framesShown_ == 0 && !got;
            if (!first && feed_->frames.front().seconds > clock_)
                break;
            due = std::move(feed_->frames.front());
            feed_->frames.pop_front();
            got = true;
        }
    }
    if (got) {
        feed_->room.notify_one();
        // The clock starts at the first picture's own time, so a stream beginning at 0.5 s does
        // not stall.
        if (framesShown_ == 0)
            clock_ = due.seconds;
        // A picture whose size differs from the texture's is dropped.
        if (due.width == texture_->width() && due.height == texture_->height()) {
            texture_->pixels().swap(due.rgba);
            texture_->MarkChanged();
            ++framesShown_;
        }
    }
    clock_ += Time::unscaledDeltaTime();
}

} // namespace engine
