#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/audio/clip_loader.h"

namespace swell {

ClipLoadResult LoadWavClip(const std::string& path) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &buffer, &length) == nullptr) {
    return {nullptr, path + ": /: expected a WAV file, got " + SDL_GetError()};
  }
  const Uint8 channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, channels,
                        kAudioSampleRate) < 0) {
    SDL_FreeWAV(buffer);
    return {nullptr, path + ": /: expected a convertible sample format, got " + SDL_GetError()};
  }
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    return {nullptr, path + ": /: expected convertible samples, got " + SDL_GetError()};
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return {std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), channels,
                                      std::move(samples)),
          {}};
}

}  // namespace swell
