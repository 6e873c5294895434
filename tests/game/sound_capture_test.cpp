#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <tuple>

#include "platform/audio/wav_file.h"
#include "platform/core/json.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;

// One run of the game with OpenAL's wave driver recording what the device played.
struct Capture {
  int exitCode = -1;
  std::string output;
  std::vector<engine::Json> trace;
  engine::WavSound sound;

  // Times (seconds) of the trace's events that pass the filter.
  std::vector<double> TimesOf(const std::function<bool(const engine::Json&)>& wanted) const {
    std::vector<double> times;
    for (const engine::Json& line : trace)
      if (wanted(line)) times.push_back(line["frame"].get<double>() * kFrameSeconds);
    return times;
  }
  // The root mean square over [from, to), in sample units.
  double RmsBetween(double from, double to) const {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * sound.sampleRate);
    const auto last = std::min(sound.samples.size(), static_cast<std::size_t>(to * sound.sampleRate));
    double sum = 0.0;
    for (std::size_t at = first; at < last; ++at) sum += std::pow(static_cast<double>(sound.samples[at]), 2.0);
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
  }
  // The loudest root mean square over 10 ms windows starting in [from, to), in sample units.
  double LoudestBetween(double from, double to) const {
    const int window = sound.sampleRate / 100;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * sound.sampleRate);
    const auto last = std::min(sound.samples.size(), static_cast<std::size_t>(to * sound.sampleRate));
    double loudest = 0.0;
    for (std::size_t at = first; at + window <= last; at += window) {
      double sum = 0.0;
      for (int i = 0; i < window; ++i) sum += std::pow(static_cast<double>(sound.samples[at + i]), 2.0);
      loudest = std::max(loudest, std::sqrt(sum / window));
    }
    return loudest;
  }
};

// Runs the shell command; its exit code and its output (standard output and error together).
std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

Capture PlayLevelZero(const std::string& name, double seconds, bool soundSwitchedOff) {
  // Of this process alone: other checkouts may run the same test at the same time.
  const fs::path dir = fs::temp_directory_path() / ("tc_sound_" + name + "_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "capture.wav";
  fs::remove(wav);
  std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\nsample-type = int16\nchannels = mono\n"
                                        "frequency = 48000\ndither = false\n[wave]\nfile = "
                                     << wav.string() << "\n";
  std::ofstream(dir / "prefs.json") << "{\"floats\": {}, \"ints\": {\"SOUNDS\": " << (soundSwitchedOff ? 1 : 0) << "}}\n";
  std::ostringstream command;
  command << "ALSOFT_CONF=" << (dir / "alsoft.conf") << ' ' << TC_GAME_BINARY
          << " --headless --level 0 --solution --trace --sound --seconds " << seconds << " --prefs "
          << (dir / "prefs.json") << " 2>&1";
  Capture capture;
  std::tie(capture.exitCode, capture.output) = RunCommand(command.str());
  std::istringstream lines(capture.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{\"frame\"")) capture.trace.push_back(engine::Json::parse(line));
  // A run that did not end cleanly may leave a broken file; its exit code and output say why.
  if (capture.exitCode == 0) capture.sound = engine::ReadWav(wav);
  fs::remove_all(dir);
  return capture;
}

bool IsGate(const engine::Json& line) { return line["event"] == "gate" && line["effect"] == "Multiplier"; }
bool IsEnemyDeath(const engine::Json& line) { return line["event"] == "death" && line["kind"] == "enemy"; }
bool IsSoldierDeath(const engine::Json& line) { return line["event"] == "death" && line["kind"] == "soldier"; }
bool IsWin(const engine::Json& line) { return line["event"] == "screen" && line["state"] == "LEVELCOMPLETE"; }
bool IsScrape(const engine::Json& line, bool on) { return line["event"] == "dig" && line["scrape"] == on; }

// Level 0 with its solution: the finger digs from the start for about 2 s, soldiers are added at
// its multiplier gates after about 3 s, the fight's strikes and deaths come after about 6 s and
// the win after about 12 s, all over the quiet music. The run keeps real time, so the capture's
// time is the frame's time plus the moments the machine fell behind: each sound is looked for
// from just before its frame to a little after it, and the music alone a while after the dig.
TEST(SoundCapture, EveryActionIsHeardOverTheMusicAndTheSoundSwitchSilencesAll) {
  auto heard = std::async(std::launch::async, [] { return PlayLevelZero("on", 13.5, false); });
  auto muted = std::async(std::launch::async, [] { return PlayLevelZero("off", 4.0, true); });
  const Capture on = heard.get();
  const Capture off = muted.get();

  ASSERT_EQ(on.exitCode, 0) << on.output;
  ASSERT_EQ(on.sound.sampleRate, 48000) << on.output;
  ASSERT_EQ(on.sound.channels, 1);
  EXPECT_NEAR(on.sound.seconds(), 13.5, 0.5);
  const std::vector<double> digs = on.TimesOf([](const engine::Json& l) { return IsScrape(l, true); });
  const std::vector<double> digEnds = on.TimesOf([](const engine::Json& l) { return IsScrape(l, false); });
  const std::vector<double> added = on.TimesOf(IsGate);
  const std::vector<double> strikes = on.TimesOf(IsEnemyDeath);
  const std::vector<double> deaths = on.TimesOf(IsSoldierDeath);
  const std::vector<double> wins = on.TimesOf(IsWin);
  for (const auto* times : {&digs, &digEnds, &added, &strikes, &deaths, &wins}) ASSERT_FALSE(times->empty()) << on.output;
  ASSERT_LT(digEnds.front() + 1.0, added.front()) << "the music is heard alone between the dig and the first gate";

  // The music alone: heard, and quiet (-18 dBFS at its peak).
  const double musicFrom = digEnds.front() + 0.4;
  const double musicTo = added.front() - 0.1;
  const double music = on.RmsBetween(musicFrom, musicTo);
  const double musicLoudest = on.LoudestBetween(musicFrom, musicTo);
  EXPECT_GT(music, 100.0);
  EXPECT_LT(musicLoudest, 4000.0);
  // The scrape, quiet too, but plainly over the music for as long as the finger digs.
  EXPECT_GT(on.RmsBetween(digs.front() + 0.1, digEnds.front() - 0.1), 1.8 * music);
  // The feedback clips peak at -6 dBFS: their loudest moments stand plainly above the music's, at
  // least 6 dB over its loudest.
  for (const double t : {added.front(), strikes.front(), deaths.front()}) {
    SCOPED_TRACE(testing::Message() << "sound expected at " << t << " s");
    EXPECT_GT(on.LoudestBetween(t - 0.05, t + 0.4), 2.0 * musicLoudest);
  }
  // After the stars and the tower's last chime, the jingle's closing chord.
  EXPECT_GT(on.LoudestBetween(wins.front() + 0.45, wins.front() + 1.3), 1.5 * musicLoudest) << "the win's jingle";

  ASSERT_EQ(off.exitCode, 0) << off.output;
  ASSERT_FALSE(off.TimesOf(IsGate).empty()) << "the muted run must reach the gates too:\n" << off.output;
  ASSERT_GT(off.sound.seconds(), 3.5) << off.output;
  EXPECT_LT(off.LoudestBetween(0.0, off.sound.seconds()), 1.0) << "the music and the scrape are muted too";
}

TEST(SoundCapture, WithoutADeviceTheGameSaysSoOnceAndPlaysSilentlyWithoutWaiting) {
  const fs::path conf = fs::temp_directory_path() / ("tc_sound_none_" + std::to_string(getpid()) + ".conf");
  std::ofstream(conf) << "[general]\ndrivers = nosuchdriver\n";
  const auto started = std::chrono::steady_clock::now();
  const auto [exitCode, output] = RunCommand("ALSOFT_CONF=" + conf.string() + " " + TC_GAME_BINARY +
                                      " --headless --level 0 --solution --sound --seconds 20 2>&1");
  fs::remove(conf);
  EXPECT_EQ(exitCode, 0) << output;
  const std::string line = "audio: no sound device opens; the game plays silently\n";
  EXPECT_NE(output.find(line), std::string::npos) << output;
  EXPECT_EQ(output.find(line), output.rfind(line));
  // Twenty seconds of play, not kept to real time.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
