#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tc {

class Raycaster;

// The scrape heard while the finger digs. The looping source fades in as a stroke starts and out
// as it ends rather than being cut off, which would click.
class DigSound : public engine::Component {
 public:
  engine::Ref<Raycaster> raycaster;
  engine::Ref<engine::AudioSource> scrape;  // a looping source
  float volume = 0.5f;                      // while digging
  float fadeSeconds = 0.06f;                // from silence to full volume and back

 protected:
  void Update() override;

 private:
  float level_ = 0.0f;
};

}  // namespace tc
