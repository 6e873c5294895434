/*
 * Converts between WAV files and 16-bit samples in memory. Reading loads the whole file, checks
 * its header and walks the chunks up to the samples, using the format met on the way; writing
 * builds the complete file in a string before saving it. The small helpers handle numbers byte by
 * byte, lowest byte first, so the machine's own byte order does not matter. Both directions report
 * trouble through Fail, which puts the path in front of the message.
 */
#include "platform/audio/wav_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

constexpr int kBitsPerSample = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kExtensibleFormat = 0xFFFE;

std::uint32_t ReadU32(const unsigned char* p) {
  // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
  // int. The bytes 80 BB 00 00 give 0xBB80, which is 48000.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view what) {
  throw std::runtime_error(path.string() + ": " + std::string(what));
}

}  // namespace

WavSound ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    Fail(path, "not a RIFF WAVE file");

  WavSound sound;
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even length.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id(bytes.data() + at, 4);
    const std::uint32_t size = ReadU32(data + at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas body
    // + size could where size_t has 32 bits.
    if (size > bytes.size() - body) Fail(path, "chunk \"" + std::string(id) + "\" runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) Fail(path, "fmt chunk is too short");
      // The extensible form names its sample format in the first two bytes of a sub-format.
      const std::uint16_t format = ReadU16(data + body);
      // The sub-format starts 24 bytes into the chunk, so reading its first two bytes needs a size
      // of at least 26.
      const bool extensiblePcm = format == kExtensibleFormat && size >= 26 && ReadU16(data + body + 24) == kPcmFormat;
      if (format != kPcmFormat && !extensiblePcm) Fail(path, "fmt: format is not PCM");
      sound.channels = ReadU16(data + body + 2);
      sound.sampleRate = static_cast<int>(ReadU32(data + body + 4));
      if (sound.channels < 1 || sound.channels > 2) Fail(path, "fmt: channels must be 1 or 2");
      // A stored rate of 2^31 or more turns negative in the cast to int, so this test catches it
      // as well as 0.
      if (sound.sampleRate <= 0) Fail(path, "fmt: sample rate must be above 0");
      if (ReadU16(data + body + 14) != kBitsPerSample) Fail(path, "fmt: bits per sample must be 16");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) Fail(path, "data chunk comes before the fmt chunk");
      // Only whole samples are kept: a size of 7 bytes gives 3 samples and drops the last byte.
      sound.samples.resize(size / 2);
      for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(ReadU16(data + body + 2 * i));
      return sound;
    }
    // The size does not count the pad byte. A chunk at 12 with 5 bytes has its body at 20, and the
    // next chunk starts at 20 + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  Fail(path, haveFormat ? "no data chunk" : "no fmt chunk");
}

void WriteWav(const std::filesystem::path& path, const WavSound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  // Bytes for one sample of every channel: stereo gives 2 * 16 / 8 = 4.
  const auto blockAlign = static_cast<std::uint16_t>(sound.channels * kBitsPerSample / 8);
  std::string out = "RIFF";
  // The 36 bytes besides the samples are "WAVE" (4), the whole fmt chunk (8 + 16) and the data
  // chunk's id and size (8).
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, kPcmFormat);
  PutU16(out, static_cast<std::uint16_t>(sound.channels));
  PutU32(out, static_cast<std::uint32_t>(sound.sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sound.sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, kBitsPerSample);
  out += "data";
  PutU32(out, dataBytes);
  for (const std::int16_t sample : sound.samples) PutU16(out, static_cast<std::uint16_t>(sample));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) Fail(path, "cannot be written");
}

}  // namespace engine
