/*
 * Turns a WAV file into a clip of 16-bit samples at kAudioSampleRate: SDL decodes the file, a
 * conversion is planned from its format, and the samples are converted in a work buffer. Each
 * failure returns a null clip and a message that starts with the path.
 */
#include <cstring>
#include <filesystem>

#include "platform/audio/clip_loader.h"
#include "platform/sdl/sdl_library.h"

namespace swell {

ClipLoadResult LoadWavClip(const std::string& path) {
  // SDL reads and converts WAV files; it is opened when the first one loads.
  const SdlLibrary* sdl = LoadSdlLibrary();
  if (sdl == nullptr) {
    return {nullptr, path + ": /: expected a WAV file that SDL can read, got " +
                         std::string(SdlLibraryProblem())};
  }
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (sdl->LoadWAV_RW(sdl->RWFromFile(path.c_str(), "rb"), 1, &format, &buffer, &length) ==
      nullptr) {
    return {nullptr, path + ": /: expected a WAV file, got " + sdl->GetError()};
  }
  // Mono stays mono and anything wider becomes stereo, so a file with six channels comes out with
  // 2.
  const Uint8 channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (sdl->BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, channels,
                         kAudioSampleRate) < 0) {
    sdl->FreeWAV(buffer);
    return {nullptr, path + ": /: expected a convertible sample format, got " + sdl->GetError()};
  }
  // The conversion runs in place and its steps can outgrow the input, so the buffer holds len_mult
  // times the source bytes.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  sdl->FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && sdl->ConvertAudio(&cvt) < 0) {
    return {nullptr, path + ": /: expected convertible samples, got " + sdl->GetError()};
  }
  // The division below drops an incomplete last sample: 5 bytes give 2 samples.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return {std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), channels,
                                      std::move(samples)),
          {}};
}

}  // namespace swell
