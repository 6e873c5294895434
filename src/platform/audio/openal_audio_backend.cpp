#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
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

// One OpenAL source.
class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlAudioBackend> backend) : backend_(std::move(backend)) {
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
      source_ = 0;
      LogError("audio: no OpenAL source left; a sound stays silent");
    }
  }
  ~OpenAlVoice() override {
    if (source_) alDeleteSources(1, &source_);
  }

  void Play(const AudioClip& clip, bool loop) override {
    if (!source_) return;
    const ALuint buffer = backend_->BufferOf(clip.name);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (buffer) alSourcePlay(source_);
  }
  void Stop() override {
    if (source_) alSourceStop(source_);
  }
  bool isPlaying() const override {
    if (!source_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void SetPitch(float pitch) override {
    if (source_) alSourcef(source_, AL_PITCH, std::max(pitch, kLowestPitch));
  }
  void SetVolume(float volume) override {
    if (source_) alSourcef(source_, AL_GAIN, volume);
  }

 private:
  std::shared_ptr<OpenAlAudioBackend> backend_;
  ALuint source_ = 0;
};

}  // namespace

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::filesystem::path clipFolder) {
  auto handles = std::make_unique<Handles>();
  handles->device = alcOpenDevice(nullptr);
  if (!handles->device) return nullptr;
  handles->context = alcCreateContext(handles->device, nullptr);
  if (!handles->context || !alcMakeContextCurrent(handles->context)) {
    if (handles->context) alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    return nullptr;
  }
  return std::shared_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(handles), std::move(clipFolder)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Handles> handles, std::filesystem::path clipFolder)
    : handles_(std::move(handles)), clipFolder_(std::move(clipFolder)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  for (const auto& [name, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(handles_->context);
  alcCloseDevice(handles_->device);
}

std::unique_ptr<AudioVoice> OpenAlAudioBackend::CreateVoice() {
  return std::make_unique<OpenAlVoice>(shared_from_this());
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
  buffers_[clipName] = buffer;
  return buffer;
}

void OpenAlAudioBackend::ApplyMuted(bool muted) { alListenerf(AL_GAIN, muted ? 0.0f : 1.0f); }

}  // namespace engine
