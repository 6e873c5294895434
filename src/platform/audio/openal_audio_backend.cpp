#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace engine {

struct OpenAlAudioBackend::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

namespace {

// OpenAL takes no pitch at or below zero; the slowest it is given plays a clip 64 times longer.
constexpr float kLowestPitch = 1.0f / 64.0f;
bool IsSourcePlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// One voice on a few OpenAL sources. Cutting a sound off mid-clip (a restart, a stop) would jump
// from its level to nothing, a click; so the sound is faded out on its source, which plays on
// silently to its end, and a restart starts on another source. OpenAL eases a change of gain in
// over one mixing update (about 21 ms), so with three sources a sound restarted every frame
// still only ever stops a source that has already gone quiet.
class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlAudioBackend> backend) : backend_(std::move(backend)) {
    alGenSources(kSources, sources_);
    if (alGetError() != AL_NO_ERROR) {
      sources_[0] = 0;
      LogError("audio: no OpenAL source left; a sound stays silent");
    }
  }
  ~OpenAlVoice() override {
    if (!sources_[0]) return;
    for (const ALuint source : sources_) Silence(source);
    backend_->Release({sources_, sources_ + kSources});
  }

  void Play(const AudioClip& clip, bool loop) override {
    if (!sources_[0]) return;
    const ALuint buffer = backend_->BufferOf(clip.name);
    FadeOut();
    current_ = Quietest();
    const ALuint source = sources_[current_];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch_);
    alSourcef(source, AL_GAIN, volume_);
    if (!buffer) return;
    alSourcePlay(source);
    sounding_ = true;
  }
  void Stop() override { FadeOut(); }
  bool isPlaying() const override { return sounding_ && IsSourcePlaying(sources_[current_]); }
  void SetPitch(float pitch) override {
    pitch_ = std::max(pitch, kLowestPitch);
    if (sounding_) alSourcef(sources_[current_], AL_PITCH, pitch_);
  }
  void SetVolume(float volume) override {
    volume_ = volume;
    if (sounding_) alSourcef(sources_[current_], AL_GAIN, volume_);
  }

 private:
  static constexpr int kSources = 3;
  using Clock = std::chrono::steady_clock;

  // Silent, and ending by itself at the end of its current turn through the clip.
  static void Silence(ALuint source) {
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
  }
  void FadeOut() {
    if (!sounding_) return;
    Silence(sources_[current_]);
    silencedAt_[current_] = Clock::now();
    sounding_ = false;
  }
  // A source that has ended, else the one silenced longest ago.
  int Quietest() const {
    int quietest = 0;
    for (int i = 0; i < kSources; ++i) {
      if (!IsSourcePlaying(sources_[i])) return i;
      if (silencedAt_[i] < silencedAt_[quietest]) quietest = i;
    }
    return quietest;
  }

  std::shared_ptr<OpenAlAudioBackend> backend_;
  ALuint sources_[kSources] = {};
  Clock::time_point silencedAt_[kSources] = {};
  int current_ = 0;
  bool sounding_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
};

}  // namespace

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::filesystem::path clipFolder) {
  auto handles = std::make_unique<Handles>();
  handles->device = alcOpenDevice(nullptr);
  if (!handles->device) return nullptr;
  handles->context = alcCreateContext(handles->device, nullptr);
  if (!handles->context || !alcMakeContextCurrent(handles->context)) {
    // Handles frees nothing by itself, so each failure path closes what was opened, the context
    // before its device.
    if (handles->context) alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    return nullptr;
  }
  return std::shared_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(handles), std::move(clipFolder)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Handles> handles, std::filesystem::path clipFolder)
    : handles_(std::move(handles)), clipFolder_(std::move(clipFolder)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  for (const unsigned source : released_) alDeleteSources(1, &source);
  for (const auto& [name, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(handles_->context);
  alcCloseDevice(handles_->device);
}

std::unique_ptr<AudioVoice> OpenAlAudioBackend::CreateVoice() {
  DeleteEndedSources();
  return std::make_unique<OpenAlVoice>(shared_from_this());
}

void OpenAlAudioBackend::Release(const std::vector<unsigned>& sources) {
  released_.insert(released_.end(), sources.begin(), sources.end());
  DeleteEndedSources();
}

void OpenAlAudioBackend::DeleteEndedSources() {
  std::erase_if(released_, [](ALuint source) {
    if (IsSourcePlaying(source)) return false;
    alDeleteSources(1, &source);
    return true;
  });
}

unsigned OpenAlAudioBackend::BufferOf(const std::string& clipName) {
  const auto known = buffers_.find(clipName);
  if (known != buffers_.end()) return known->second;
  ALuint buffer = 0;
  try {
    const WavSound sound = ReadWav(clipFolder_ / (clipName + ".wav"));
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      buffer = 0;
      LogError("audio: OpenAL refused the samples of clip \"" + clipName + "\"");
    }
  } catch (const std::runtime_error& e) {
    LogError(std::string("audio: ") + e.what());
  }
  // Failures are stored as 0 too, which is what keeps later plays from reading the disk and
  // logging again.
  buffers_[clipName] = buffer;
  return buffer;
}

// The listener's gain scales the whole mix, so each source keeps its own volume and gets it back
// on unmuting.
void OpenAlAudioBackend::ApplyMuted(bool muted) { alListenerf(AL_GAIN, muted ? 0.0f : 1.0f); }

}  // namespace engine
