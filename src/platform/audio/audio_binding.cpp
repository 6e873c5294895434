/*
 * Keeps the live bindings as a stack linked through previous_, with no ownership between them.
 * Creating a binding pushes it and destroying it pops it, which is why they must end in reverse
 * order.
 */
#include "platform/audio/audio_binding.h"

#include "platform/audio/null_audio_backend.h"

namespace engine {
namespace {

// The innermost live binding; each remembers the one it replaced.
AudioBinding* innermost = nullptr;

}  // namespace

AudioBinding::AudioBinding(const World& world, std::shared_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)), previous_(innermost) {
  innermost = this;
}

AudioBinding::~AudioBinding() { innermost = previous_; }

std::shared_ptr<AudioBackend> AudioBinding::Current(const World& world) {
  // Searches from the newest, so an inner binding hides an outer one of the same world.
  for (const AudioBinding* binding = innermost; binding; binding = binding->previous_)
    if (&binding->world_ == &world) return binding->backend_;
  return std::make_shared<NullAudioBackend>(world);
}

}  // namespace engine
