#pragma once
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace tc {

// One synthesized clip: the name it is played by (the file is NAME.wav) and its samples.
struct SynthClip {
  std::string name;
  engine::WavSound sound;
};

// Every clip the game plays: short, bright, dry, mono at 48 kHz, peaking at about -6 dBFS.
// The same every time (the noise comes from a fixed seed).
std::vector<SynthClip> SynthesizeGameClips();

}  // namespace tc
