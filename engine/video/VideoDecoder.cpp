/*
 * Turns the video stream of an MP4 file into RGBA pictures, each with its time in seconds. Open
 * builds a State step by step and wraps it in a decoder only when every step has worked. Next then
 * loops: Receive asks the codec for a finished picture, and when there is none, one more packet is
 * read and sent. Convert changes the colour format of a received picture and flips its rows.
 * Rewind takes the reader and the codec back to the start, and IsPlayableVideo runs Open and one
 * Next as a trial.
 */
#include "engine/video/VideoDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Owns the FFmpeg objects of one decoder. The pointers start null and the free functions accept
// null, so a State dropped halfway through Open releases just what it had got.
struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    double frameSeconds = 1.0 / 30.0;
    bool draining = false; // the file is read to its end; the decoder gives what it still holds
    long decoded = 0;
    std::vector<uint8_t> scaled; // top row first, as swscale writes it

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : s_(std::move(state)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error,
                                                 int maxSide) {
    // FFmpeg's own messages would go to stderr; the reasons come back in `error` instead.
    av_log_set_level(AV_LOG_FATAL);
    auto s = std::make_unique<State>();
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    AVDictionary* options = nullptr;
    // The file names nothing else to open: no network, no other local files.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "enable_drefs", "0", 0);
    const std::string path = file.string();
    // Naming the demuxer skips FFmpeg's format guessing, so another container fails here. On
    // failure the context pointer is left null.
    int rc = avformat_open_input(&s->format, path.c_str(), mp4, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and on
    // failure.
    av_dict_free(&options);
    if (rc < 0) {
        error = "not an MP4 file: " + AvError(rc);
        return nullptr;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "unreadable MP4 file: " + AvError(rc);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = "the file holds no video picture stream";
        return nullptr;
    }
    AVStream* stream = s->format->streams[s->stream];
    const AVCodecParameters* par = stream->codecpar;
    // Refused before a codec is allocated. With maxSide 2048 a 2048x1080 stream passes and a
    // 2160x1080 one does not.
    if (par->width <= 0 || par->height <= 0 || par->width > maxSide || par->height > maxSide) {
        error = "picture size " + std::to_string(par->width) + "x" + std::to_string(par->height) +
                " is outside 1.." + std::to_string(maxSide);
        return nullptr;
    }
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, par) < 0) {
        error = "the decoder could not be set up";
        return nullptr;
    }
    s->codec->thread_count = 1; // the player's worker is the decoding thread
    if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = "the decoder could not be opened: " + AvError(rc);
        return nullptr;
    }
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) {
        error = "out of memory";
        return nullptr;
    }
    s->timeBase = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(s->format, stream, nullptr);
    // A rate of 30000/1001 gives about 0.0334 s. An unknown rate, or a length not between 0.001 s
    // and 1 s, leaves the default of 1/30 s.
    if (rate.num > 0 && rate.den > 0) {
        const double seconds = av_q2d(av_inv_q(rate));
        if (seconds > 0.001 && seconds < 1.0)
            s->frameSeconds = seconds;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

int VideoDecoder::width() const {
    return s_->codec->width;
}

int VideoDecoder::height() const {
    return s_->codec->height;
}

double VideoDecoder::frameSeconds() const {
    return s_->frameSeconds;
}

void VideoDecoder::Convert(VideoFrame& out) {
    AVFrame* f = s_->frame;
    const int w = f->width, h = f->height;
    // Reuses the scaler while size and pixel format stay the same, and replaces it when the stream
    // changes either.
    s_->scaler = sws_getCachedContext(s_->scaler, w, h, static_cast<AVPixelFormat>(f->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    const size_t row = static_cast<size_t>(w) * 4;
    s_->scaled.resize(row * static_cast<size_t>(h));
    uint8_t* dst[4] = {s_->scaled.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(row), 0, 0, 0};
    out.width = w;
    out.height = h;
    out.rgba.resize(s_->scaled.size());
    // A failed conversion still yields a picture of the right size, all zero bytes, and Receive
    // counts it like any other.
    if (!s_->scaler || sws_scale(s_->scaler, f->data, f->linesize, 0, h, dst, dstStride) != h) {
        std::fill(out.rgba.begin(), out.rgba.end(), uint8_t{0});
        return;
    }
    // Flips the picture: with h = 4, row 0 of `scaled` lands in row 3 of `rgba`.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(h - 1 - y) * row,
                    s_->scaled.data() + static_cast<size_t>(y) * row, row);
}

bool VideoDecoder::Receive(VideoFrame& out) {
    if (avcodec_receive_frame(s_->codec, s_->frame) < 0)
        return false;
    // Without a timestamp the time is counted: picture 3 (from 0) at 1/30 s each is due at 0.1 s.
    const int64_t pts = s_->frame->best_effort_timestamp;
    out.seconds = pts == AV_NOPTS_VALUE ? static_cast<double>(s_->decoded) * s_->frameSeconds
                                        : static_cast<double>(pts) * s_->timeBase;
    Convert(out);
    ++s_->decoded;
    av_frame_unref(s_->frame);
    return true;
}

// Receive comes before each read, so the codec is emptied before it gets another packet. One
// packet may yield no picture or several.
bool VideoDecoder::Next(VideoFrame& out) {
    while (true) {
        if (Receive(out))
            return true;
        if (s_->draining)
            return false;
        const int rc = av_read_frame(s_->format, s_->packet);
        if (rc < 0) {
            if (rc != AVERROR_EOF)
                error_ = "reading the file failed: " + AvError(rc);
            s_->draining = true;
            // A null packet tells the codec that no more input comes. It then hands out the
            // pictures it held back, and `draining` ends the loop once those are gone. A read
            // error takes the same path, with error_ set.
            avcodec_send_packet(s_->codec, nullptr);
            continue;
        }
        if (s_->packet->stream_index == s_->stream) {
            const int sent = avcodec_send_packet(s_->codec, s_->packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(s_->packet);
                error_ = "a picture could not be decoded: " + AvError(sent);
                return false;
            }
        }
        av_packet_unref(s_->packet);
    }
}

// After a null packet the codec takes no new input until it is flushed, so the flush is needed
// before Next can work again. It also drops pictures from before the seek. Resetting `decoded`
// restarts the counted times at 0.
bool VideoDecoder::Rewind() {
    const int rc = av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        error_ = "rewinding failed: " + AvError(rc);
        return false;
    }
    avcodec_flush_buffers(s_->codec);
    s_->draining = false;
    s_->decoded = 0;
    return true;
}

bool IsPlayableVideo(const std::filesystem::path& file, std::string& error, int maxSide) {
    auto decoder = VideoDecoder::Open(file, error, maxSide);
    if (!decoder)
        return false;
    VideoFrame first;
    if (!decoder->Next(first)) {
        error = decoder->error().empty() ? "the file holds no picture" : decoder->error();
        return false;
    }
    return true;
}

} // namespace engine
