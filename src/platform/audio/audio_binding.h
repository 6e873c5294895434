#pragma once
#include <memory>

#include "platform/audio/audio_backend.h"

namespace engine {

class World;

// Connects an audio backend to a world for as long as the binding lives: the world's audio
// sources made while it lives play through it. Bindings end in reverse order of their start,
// before their world.
class AudioBinding {
 public:
  AudioBinding(const World& world, std::shared_ptr<AudioBackend> backend);
  ~AudioBinding();
  AudioBinding(const AudioBinding&) = delete;
  AudioBinding& operator=(const AudioBinding&) = delete;

  // The backend bound to that world, or a null backend on its clock when none is.
  static std::shared_ptr<AudioBackend> Current(const World& world);

 private:
  const World& world_;
  std::shared_ptr<AudioBackend> backend_;
  AudioBinding* previous_ = nullptr;
};

}  // namespace engine
