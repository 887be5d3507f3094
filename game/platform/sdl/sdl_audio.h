#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace b3 {

// Sound files through SDL_mixer (one sound at a time, as the game plays them) and the
// PC speaker as a square-wave generator mixed after them. Without an audio device the
// game plays silently.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const std::filesystem::path& file, bool loop);
  void Stop();
  void Tone(int hz, int ms);  // ms = kToneUntilStopped: until StopTones
  void StopTones();

 private:
  struct Note {
    int hz = 0;
    long samples = 0;
  };
  static void MixTones(void* self, Uint8* stream, int len);

  bool open_ = false;
  int rate_ = 22050;
  int channels_ = 2;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::mutex mutex_;  // the tone queue is read on the audio thread
  std::deque<Note> notes_;
  double phase_ = 0;
};

}  // namespace b3
