/*
 * Plays sound files through SDL_mixer on one channel, keeping each loaded chunk by path, and adds
 * square-wave speaker tones to the mixed output in a post-mix callback on the audio thread. Tone
 * and StopTones change a note queue under mutex_, and MixTones uses it up frame by frame. If the
 * audio setup fails, open_ stays false and every call returns at once.
 */
#include "game/platform/sdl/sdl_audio.h"

#include <climits>
#include <cstdio>

#include "game/platform/host.h"

namespace b3 {

namespace {
constexpr int kSoundChannel = 0;
constexpr Sint16 kSpeakerLevel = 4000;
}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "bogwaddle3: no sound: %s\n", Mix_GetError());
    return;
  }
  Uint16 format = 0;
  // MixTones reads the stream as Sint16 samples, so any other format closes the device. The rate
  // and channel count read here set note lengths and frame counts.
  if (Mix_QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  Mix_AllocateChannels(2);
  Mix_SetPostMix(&SdlAudio::MixTones, this);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // The callback is removed before anything is freed, so the audio thread stops reading this
  // object.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

void SdlAudio::Play(const std::filesystem::path& file, bool loop) {
  if (!open_) return;
  // The lookup creates an empty entry; erasing it on failure makes the next call try to load the
  // file again.
  Mix_Chunk*& chunk = chunks_[file.string()];
  if (!chunk) chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    chunks_.erase(file.string());
    return;  // a missing or damaged sound file plays nothing
  }
  // Halting first makes a new sound replace the one playing.
  Mix_HaltChannel(kSoundChannel);
  Mix_PlayChannel(kSoundChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::Stop() {
  if (open_) Mix_HaltChannel(kSoundChannel);
}

void SdlAudio::Tone(int hz, int ms) {
  if (!open_ || (ms <= 0 && ms != kToneUntilStopped)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // At 22050 Hz, a 100 ms tone lasts 2205 frames.
  notes_.push_back({hz, ms == kToneUntilStopped ? LONG_MAX : static_cast<long>(rate_) * ms / 1000});
}

void SdlAudio::StopTones() {
  if (!open_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  notes_.clear();
}

// Adds the queued speaker notes to what the mixer made (audio thread).
void SdlAudio::MixTones(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(audio->mutex_);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  // Two bytes per sample: 1024 bytes in stereo give 256 frames.
  const int frames = len / (2 * audio->channels_);
  for (int f = 0; f < frames && !audio->notes_.empty(); ++f) {
    Note& note = audio->notes_.front();
    Sint16 level = 0;
    // A note of 0 Hz is silence for its length. The phase advances by hz/rate per frame, and the
    // level's sign flips at half a cycle.
    if (note.hz > 0) {
      audio->phase_ += static_cast<double>(note.hz) / audio->rate_;
      if (audio->phase_ >= 1.0) audio->phase_ -= 1.0;
      level = audio->phase_ < 0.5 ? kSpeakerLevel : -kSpeakerLevel;
    }
    for (int c = 0; c < audio->channels_; ++c) {
      Sint16& s = samples[f * audio->channels_ + c];
      const int mixed = s + level;
      s = static_cast<Sint16>(mixed > 32767 ? 32767 : mixed < -32768 ? -32768 : mixed);
    }
    // When a note ends, the next note starts on the following frame.
    if (--note.samples <= 0) audio->notes_.pop_front();
  }
}

}  // namespace b3
