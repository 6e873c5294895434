#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

// The device is OpenAL's wave driver, which records what it plays into a file (in real time).
class OpenAlAudioBackendTest : public testing::Test {
 protected:
  static constexpr int kRate = 48000;

  // The folder carries the test's name and the process id, so tests running side by side do not
  // share a capture. The configuration and the tone must both be in place before a test opens the
  // backend.
  OpenAlAudioBackendTest()
      : folder(fs::temp_directory_path() /
               (std::string("tc_openal_") + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(getpid()))) {
    fs::create_directories(folder);
    capture = folder / "capture.wav";
    fs::remove(capture);
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers = wave\nsample-type = int16\nchannels = mono\n"
                                             "frequency = 48000\ndither = false\n[wave]\nfile = "
                                          << capture.string() << "\n";
    // The final 1 replaces any value already in the environment.
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    // A 0.2 s tone at full level.
    engine::WavSound tone{kRate, 1, {}};
    for (int i = 0; i < kRate / 5; ++i)
      tone.samples.push_back(static_cast<std::int16_t>(16000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / kRate)));
    // The backend looks for a clip as its name plus .wav in the folder it was opened on, so this
    // file name must match the clip called tone.
    engine::WriteWav(folder / "tone.wav", tone);
  }

  ~OpenAlAudioBackendTest() override { fs::remove_all(folder); }

  static void WaitWhilePlaying(const engine::AudioVoice& voice) {
    while (voice.isPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Seconds of the capture in whose 5 ms windows anything sounds.
  double AudibleSeconds() const {
    const engine::WavSound sound = engine::ReadWav(capture);
    // A 200th of a second is 5 ms, or 240 samples at 48000 Hz. A remainder shorter than a window
    // is not examined.
    const int window = sound.sampleRate / 200;
    int audible = 0;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
      int peak = 0;
      for (int i = 0; i < window; ++i) peak = std::max(peak, std::abs(static_cast<int>(sound.samples[at + i])));
      // A window spans 2.2 cycles of the 440 Hz tone, so a zero crossing cannot make it look
      // silent. The limit of 1000 lies far below the tone's peak of 16000.
      audible += peak > 1000 ? 1 : 0;
    }
    return audible / 200.0;
  }

  fs::path folder;
  fs::path capture;
  // The length must agree with the 9600 samples written by the constructor.
  const engine::AudioClip tone{"tone", 0.2f};
};

TEST_F(OpenAlAudioBackendTest, PlaysAClipAtItsPitchAndNothingWhileMuted) {
  {
    std::shared_ptr<engine::OpenAlAudioBackend> backend = engine::OpenAlAudioBackend::Open(folder);
    ASSERT_NE(backend, nullptr) << "the wave driver did not open";
    auto voice = backend->CreateVoice();
    voice->SetPitch(2.0f);
    const auto started = std::chrono::steady_clock::now();
    voice->Play(tone, false);
    EXPECT_TRUE(voice->isPlaying());
    WaitWhilePlaying(*voice);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(180));

    backend->SetMuted(true);
    voice->SetPitch(1.0f);
    voice->Play(tone, false);
    EXPECT_TRUE(voice->isPlaying()) << "a muted voice still plays, silently";
    WaitWhilePlaying(*voice);
  }
  // The backend is gone, so the device is closed and the capture complete: only the first,
  // doubled-speed play is in it.
  EXPECT_NEAR(AudibleSeconds(), 0.1, 0.03);
}

TEST_F(OpenAlAudioBackendTest, ALoopPlaysRoundUntilStopped) {
  {
    std::shared_ptr<engine::OpenAlAudioBackend> backend = engine::OpenAlAudioBackend::Open(folder);
    ASSERT_NE(backend, nullptr);
    auto voice = backend->CreateVoice();
    voice->Play(tone, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(voice->isPlaying()) << "past two turns of the clip";
    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    // Played once again, the same voice no longer loops.
    voice->Play(tone, false);
    WaitWhilePlaying(*voice);
  }
  EXPECT_NEAR(AudibleSeconds(), 0.7, 0.08);
}

// A voice cut off mid-clip, by a restart or a stop, sinks to silence instead of jumping there.
TEST_F(OpenAlAudioBackendTest, RestartingOrStoppingAPlayingVoiceDoesNotClick) {
  {
    std::shared_ptr<engine::OpenAlAudioBackend> backend = engine::OpenAlAudioBackend::Open(folder);
    ASSERT_NE(backend, nullptr);
    auto voice = backend->CreateVoice();
    voice->Play(tone, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    voice->Play(tone, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    voice->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const engine::WavSound sound = engine::ReadWav(capture);
  // The tone's own steepest step is 2 pi 440 / 48000 of its 16000 level, about 920; while the
  // restarted tone sounds over the fading one, two of them. A cut would jump by up to 16000.
  int steepest = 0;
  for (std::size_t i = 1; i < sound.samples.size(); ++i)
    steepest = std::max(steepest, std::abs(sound.samples[i] - sound.samples[i - 1]));
  EXPECT_LT(steepest, 2000);
}

TEST_F(OpenAlAudioBackendTest, AClipThatCannotBeReadIsReportedOnceAndStaysSilent) {
  std::shared_ptr<engine::OpenAlAudioBackend> backend = engine::OpenAlAudioBackend::Open(folder);
  ASSERT_NE(backend, nullptr);
  engine::LogCapture log;
  auto voice = backend->CreateVoice();
  voice->Play({"absent", 0.2f}, false);
  voice->Play({"absent", 0.2f}, false);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_EQ(log.Count((folder / "absent.wav").string() + ": cannot be read"), 1);
}

}  // namespace
