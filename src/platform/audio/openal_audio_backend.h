#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

// Plays through the sound device with OpenAL. A clip is the WAV file NAME.wav in the clip
// folder, read once on its first play; a clip that cannot be read is reported once and stays
// silent. Voices keep the backend alive; the device is closed when the backend and its last
// voice are gone (a capture driver needs that close to finish its file).
class OpenAlAudioBackend : public AudioBackend, public std::enable_shared_from_this<OpenAlAudioBackend> {
 public:
  // The default device opened, or nothing when no device opens (no sound card, no driver).
  static std::shared_ptr<OpenAlAudioBackend> Open(std::filesystem::path clipFolder);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  std::unique_ptr<AudioVoice> CreateVoice() override;
  // The OpenAL buffer of the clip, loaded on first use; 0 for a clip that cannot be read.
  unsigned BufferOf(const std::string& clipName);
  // Takes over a gone voice's OpenAL sources, which may still be fading out, and deletes each
  // once it has ended.
  void Release(const std::vector<unsigned>& sources);

 protected:
  void ApplyMuted(bool muted) override;

 private:
  struct Handles;
  OpenAlAudioBackend(std::unique_ptr<Handles> handles, std::filesystem::path clipFolder);

  std::unique_ptr<Handles> handles_;
  std::filesystem::path clipFolder_;
  void DeleteEndedSources();

  std::map<std::string, unsigned> buffers_;
  std::vector<unsigned> released_;
};

}  // namespace engine
