/*
 * Checks the WAV writer and reader against each other and against files altered by hand. Most
 * tests write a small valid file, load its raw bytes, patch or cut them at fixed offsets and read
 * the result back. The offsets rely on the writer's layout: 12 bytes of RIFF header, a 24-byte fmt
 * chunk, then the data chunk from byte 36 with its samples from byte 44.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/audio/wav_file.h"

namespace {

namespace fs = std::filesystem;

// Named for this process: other checkouts may run the same tests at the same time.
fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("tc_wav_" + std::to_string(getpid()) + "_" + name);
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFile, WhatIsWrittenReadsBackSampleForSample) {
  // The samples include both ends of the 16-bit range, where a sign or clamping mistake would
  // show.
  const engine::WavSound sound{44100, 2, {0, 1, -1, 32767, -32768, 1234}};
  const fs::path path = TempFile("round.wav");
  engine::WriteWav(path, sound);
  const engine::WavSound read = engine::ReadWav(path);
  EXPECT_EQ(read.sampleRate, 44100);
  EXPECT_EQ(read.channels, 2);
  EXPECT_EQ(read.samples, sound.samples);
  // Six samples in two channels are three frames, and the duration counts frames.
  EXPECT_DOUBLE_EQ(read.seconds(), 3.0 / 44100.0);
  EXPECT_EQ(fs::file_size(path), 44u + 12u);
}

// The extensible header (as capture drivers write it) with a chunk the reader must skip.
TEST(WavFile, ReadsTheExtensibleFormAndSkipsUnknownChunks) {
  const fs::path plain = TempFile("plain.wav");
  engine::WriteWav(plain, {48000, 1, {7, -7, 9}});
  std::string bytes = Bytes(plain);
  std::string fmt = bytes.substr(12, 24);
  // The body grows from 16 to 40 bytes, so the text appended below must supply exactly 24: 10
  // given bytes and 14 of filler.
  fmt[4] = 40;  // chunk size
  fmt[8] = '\xFE';
  fmt[9] = '\xFF';
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  fmt += std::string("\x16\x00\x10\x00\x04\x00\x00\x00\x01\x00", 10) + std::string(14, '\x01');
  // The chunk declares 3 bytes, and RIFF pads odd chunks to an even length. A reader that skips
  // only 3 would look for the next chunk one byte too early.
  const std::string odd = std::string("LIST\x03\x00\x00\x00xyz\x00", 12);
  // The data chunk is carried over unchanged from byte 36. The size in the RIFF header still
  // describes the shorter file, so reading must not depend on it.
  bytes = bytes.substr(0, 12) + fmt + odd + bytes.substr(36);
  const fs::path path = TempFile("extensible.wav");
  std::ofstream(path, std::ios::binary) << bytes;
  const engine::WavSound read = engine::ReadWav(path);
  EXPECT_EQ(read.sampleRate, 48000);
  EXPECT_EQ(read.samples, (std::vector<std::int16_t>{7, -7, 9}));
}

TEST(WavFile, AFileThatCannotBeUsedIsNamedWithWhatIsWrong) {
  const fs::path good = TempFile("good.wav");
  engine::WriteWav(good, {48000, 1, {1, 2}});
  const std::string bytes = Bytes(good);
  struct Case {
    std::string name, bytes, message;
  };
  std::string eightBit = bytes;
  // Each patch changes the low byte of one little-endian field: bits per sample at 34, the format
  // at 20 and the data size at 40, which claims 100 bytes where 4 follow.
  eightBit[34] = 8;
  std::string ulaw = bytes;
  ulaw[20] = 7;
  std::string longData = bytes;
  longData[40] = 100;
  const Case cases[] = {
      {"text", "hello, not a sound", "not a RIFF WAVE file"},
      {"eight_bit", eightBit, "fmt: bits per sample must be 16"},
      {"ulaw", ulaw, "fmt: format is not PCM"},
      {"long_data", longData, "chunk \"data\" runs past the end of the file"},
      {"no_data", bytes.substr(0, 36), "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = TempFile(c.name + ".wav");
    std::ofstream(path, std::ios::binary) << c.bytes;
    try {
      engine::ReadWav(path);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& e) {
      // The whole message is compared, so it must begin with the path of the offending file.
      EXPECT_EQ(std::string(e.what()), path.string() + ": " + c.message);
    }
  }
  EXPECT_THROW(engine::ReadWav(TempFile("absent.wav")), std::runtime_error);
}

}  // namespace
