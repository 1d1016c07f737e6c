#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One decoded picture: RGBA8, rows bottom to top (the texture order), and when it is due.
struct VideoFrame {
    int width = 0;
    int height = 0;
    double seconds = 0.0;
    std::vector<uint8_t> rgba;
};

// Reads the pictures of an MP4 file through FFmpeg (libavformat, libavcodec, libswscale). Only
// local files are opened, only by the MP4 reader, and only pictures up to `maxSide` pixels a
// side: anything else is refused at Open. Sound is never decoded. Not thread-safe: one thread
// uses one decoder.
class VideoDecoder {
public:
    static constexpr int kDefaultMaxSide = 2048;

    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error,
                                              int maxSide = kDefaultMaxSide);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The next picture; false at the end of the file or on a decoding error (`error()` says which).
    bool Next(VideoFrame& out);
    // Back to the first picture, for looping.
    bool Rewind();

    int width() const;
    int height() const;
    // Length of one picture from the stream's frame rate (1/30 s when the file does not say).
    double frameSeconds() const;
    const std::string& error() const { return error_; }

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    bool Receive(VideoFrame& out);
    void Convert(VideoFrame& out);

    std::unique_ptr<State> s_;
    std::string error_;
};

// Whether the file is an MP4 whose first picture decodes; `error` says why not.
bool IsPlayableVideo(const std::filesystem::path& file, std::string& error,
                     int maxSide = VideoDecoder::kDefaultMaxSide);

} // namespace engine
