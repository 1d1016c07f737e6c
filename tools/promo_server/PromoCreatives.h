#pragma once

#include <string>

// The reference creatives, drawn by code so nothing is downloaded: a PNG, a JPEG and a short
// looping MP4 clip (MPEG-4 video written with FFmpeg's encoder), each 320x240.
namespace PromoCreatives {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// A plush toy's face on orange.
std::string Png();
// Teal and white stripes.
std::string Jpeg();
// A yellow ball crossing a purple field, `frames` pictures at 15 a second. Empty with `error`
// set when the encoder is missing.
std::string Mp4(int frames, std::string& error);

} // namespace PromoCreatives
