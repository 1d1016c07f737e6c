#pragma once

namespace engine {

// libasound prints its own errors on stderr (a dozen lines on a machine without a sound card)
// when SDL tries it. SDL loads the library at run time, so it is loaded here first, by the same
// name, and told to keep quiet; the audio subsystem says in one line of its own that sound is
// off. Nothing happens where the library is missing.
void SilenceAlsaMessages();

} // namespace engine
