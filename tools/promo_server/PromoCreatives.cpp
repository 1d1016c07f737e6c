/*
 * Draws small test pictures in memory and returns them as encoded bytes: a PNG of a face, a
 * striped JPEG and an MPEG-4 clip of a moving disc. All three paint into a packed RGB buffer of
 * kWidth by kHeight through Put, which does the clipping. The still pictures go from that buffer
 * straight into a string through the Append callback. The clip instead goes through FFmpeg into a
 * temporary file, which is read back and removed.
 */
#include "tools/promo_server/PromoCreatives.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image_write.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace PromoCreatives {

namespace {

using Pixels = std::vector<uint8_t>; // RGB, top row first

// Pixels outside the picture are dropped, so shapes may overlap the edges without their callers
// clipping them.
void Put(Pixels& p, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return;
    uint8_t* at = &p[(static_cast<size_t>(y) * kWidth + x) * 3];
    at[0] = r;
    at[1] = g;
    at[2] = b;
}

// Compares squared distances, so no root is needed and the rim is included: with radius 10 the
// offset (6, 8) gives 100 and is painted, while (8, 7) gives 113 and is not.
void Disc(Pixels& p, int cx, int cy, int radius, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                Put(p, x, y, r, g, b);
}

void Fill(Pixels& p, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            Put(p, x, y, r, g, b);
}

// The image writer may deliver its output in several pieces, so each is added to the string passed
// as context. The explicit size matters because the data can hold zero bytes.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

std::string Png() {
    Pixels p(static_cast<size_t>(kWidth) * kHeight * 3);
    Fill(p, 250, 140, 40);
    Disc(p, 160, 125, 85, 245, 225, 200); // face
    Disc(p, 95, 55, 30, 245, 225, 200);   // ears
    Disc(p, 225, 55, 30, 245, 225, 200);
    Disc(p, 130, 110, 10, 40, 30, 30); // eyes
    Disc(p, 190, 110, 10, 40, 30, 30);
    Disc(p, 160, 150, 14, 220, 80, 90); // nose
    std::string out;
    stbi_write_png_to_func(Append, &out, kWidth, kHeight, 3, p.data(), kWidth * 3);
    return out;
}

std::string Jpeg() {
    Pixels p(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The stripes are diagonal because x + y is constant along them: sums 0 to 39 take the
            // first colour, 40 to 79 the second, and 80 starts over.
            const bool stripe = ((x + y) / 40) % 2 == 0;
            Put(p, x, y, stripe ? 30 : 240, stripe ? 170 : 250, stripe ? 160 : 245);
        }
    std::string out;
    stbi_write_jpg_to_func(Append, &out, kWidth, kHeight, 3, p.data(), 90);
    return out;
}

std::string Mp4(int frames, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        error = "no MPEG-4 video encoder in this FFmpeg";
        return "";
    }
    char name[] = "/tmp/plush-promo-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        error = "no temporary file";
        return "";
    }
    close(fd);
    const std::string file = std::string(name) + ".mp4";
    std::filesystem::rename(name, file);
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str());
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    AVStream* stream = format ? avformat_new_stream(format, nullptr) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::string out;
    // Takes out every packet the encoder has ready, which may be none after a given frame. Times
    // are converted because the muxer may change the stream's time base when the header is
    // written.
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    // From here on failures only clear ok, so every path reaches the shared cleanup at the end.
    bool ok = format && ctx && stream && frame && packet && sws;
    if (ok) {
        ctx->width = kWidth;
        ctx->height = kHeight;
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        ctx->time_base = AVRational{1, 15};
        ctx->framerate = AVRational{15, 1};
        ctx->gop_size = 15;
        ctx->bit_rate = 600000;
        // Has to be set before the codec is opened, since it decides whether the codec headers go
        // into the context's extradata, which is then copied to the stream.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(ctx, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
    }
    if (ok) {
        stream->time_base = ctx->time_base;
        ok = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
             avformat_write_header(format, nullptr) >= 0;
    }
    if (ok) {
        frame->format = ctx->pix_fmt;
        frame->width = kWidth;
        frame->height = kHeight;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    Pixels p(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int i = 0; ok && i < frames; ++i) {
        Fill(p, 120, 50, 170);
        // Runs from 0 on the first frame to 1 on the last; the lower bound of 1 avoids dividing by
        // zero for a single frame.
        const double t = static_cast<double>(i) / std::max(frames - 1, 1);
        const int x = 40 + static_cast<int>(t * (kWidth - 80));
        const int y = kHeight / 2 + static_cast<int>(std::sin(t * 6.2831853) * 50.0);
        Disc(p, x, y, 34, 250, 220, 40);
        // The encoder may still hold a reference to the previous picture's buffer, so it must not
        // be overwritten in place.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {p.data()};
        const int stride[1] = {kWidth * 3};
        sws_scale(sws, src, stride, 0, kHeight, frame->data, frame->linesize);
        // Counted in units of 1/15 second, so frame 30 is shown at two seconds.
        frame->pts = i;
        ok = avcodec_send_frame(ctx, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the encoder that the input has ended, so the packets it held back can
        // be drained before the trailer is written.
        avcodec_send_frame(ctx, nullptr);
        drain();
        av_write_trailer(format);
    }
    // Closing flushes the buffered output, so it must come before the file is read back.
    if (format && format->pb)
        avio_closep(&format->pb);
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    avformat_free_context(format);
    if (ok) {
        std::ifstream in(file, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        error = "the clip could not be encoded";
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return out;
}

} // namespace PromoCreatives
