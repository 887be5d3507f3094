#pragma once

// The sound recipes in content/sounds/*.txt. A recipe names its wave file and what the
// sound is, and lists layers that are mixed together:
//
//   sound FILE "what it is" [length=S] [loop=S] [volume=V]
//     tone AT LENGTH HZ[:HZ2] [options]      a pitch, gliding from HZ to HZ2
//     noise AT LENGTH [options]              hiss (colour=brown: a deep rumble)
//     clicks AT LENGTH RATE[:RATE2] [options] a train of short rings, RATE a second
//   end
//
// AT and LENGTH are seconds; LENGTH "end" runs to the end of the sound. A sound is as long
// as its layers reach unless length= says otherwise; loop=S makes it a looping sound whose
// last S seconds are crossfaded into its start. volume= is its peak (0-1, default 0.8).
//
// Layer options (key=value):
//   amp=A  attack=S  release=S  decay=S      level, linear rise and fall, exponential decay
//   wave=sine|square|saw|triangle|buzz       tones; glide=lin for a straight glide
//   vibrato=RATE:CENTS  am=RATE:DEPTH  pulses=RATE:DUTY   pitch wobble, tremolo, gating
//   lowpass=HZ[:HZ2]  highpass=HZ[:HZ2]  bandpass=HZ[:HZ2]  q=Q   up to two filters, swept
//   ring=HZ  ringdecay=S  jitter=J           clicks: their ring and the spacing's randomness
//   colour=white|brown                       noise
//   repeat=N:EVERY[:JITTER]  spread=CENTS  seed=N   N more copies, each a little different

#include <filesystem>
#include <vector>

#include "tools/datac/sound_synth.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

// The recipes of one file, in order; a fault names the file and line.
std::vector<SoundRecipe> ReadSoundRecipes(const std::filesystem::path& path);
std::vector<SoundRecipe> ParseSoundRecipes(const std::vector<SourceLine>& lines);

}  // namespace b3::datac
