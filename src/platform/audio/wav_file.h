#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// The samples of a PCM WAV file, 16 bits per sample, channels interleaved.
struct WavSound {
  int sampleRate = 48000;
  int channels = 1;
  std::vector<std::int16_t> samples;

  // Length in seconds.
  double seconds() const { return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate; }
};

// Reads a 16-bit PCM WAV file (mono or stereo). Throws std::runtime_error naming the file and
// the part of it that cannot be used.
WavSound ReadWav(const std::filesystem::path& path);
// Writes the sound as a 16-bit PCM WAV file. Throws std::runtime_error when it cannot be written.
void WriteWav(const std::filesystem::path& path, const WavSound& sound);

}  // namespace engine
