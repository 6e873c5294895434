#pragma once
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace tc {

// One synthesized clip: the name it is played by (the file is NAME.wav), its samples, and whether
// the game plays it round and round (its end then runs straight into its start).
struct SynthClip {
  std::string name;
  engine::WavSound sound;
  bool loop = false;
};

// Every clip the game plays: bright, dry, mono at 48 kHz, peaking at -6 dBFS, starting and ending
// on silence so that no clip clicks. The same every time (the noise comes from fixed seeds).
std::vector<SynthClip> SynthesizeGameClips();

// The loudest sample in dB below full scale.
double PeakDbfs(const engine::WavSound& sound);
// The jump, as a share of full scale, from the clip's last sample to what the player hears next:
// silence after a clip played once, the clip's own first sample after a loop's turn.
double EndStep(const SynthClip& clip);

}  // namespace tc
