#pragma once
#include <vector>

#include "crowd/top_bar.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace tc {

class AmountEffector;

// What a gate just did, popping over its label on the screen: "+N" in green for soldiers added,
// "−N" in red for soldiers taken, rising and fading over `seconds`. Soldiers that pass the same
// gate in quick succession add to one number, which pops again with each. The labels are the
// children of its object (a screen canvas's rectangle), shown in turn.
class GatePopups : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> labels;
  float seconds = 0.6f;
  float mergeSeconds = 0.35f;  // a change this soon after the last one adds to it
  float riseUnits = 110.0f;    // canvas units risen over the popup's life
  float startHeight = 2.6f;    // world units above the gate's foot: over its label
  glm::vec4 gainColour{0x3C / 255.0f, 0xCB / 255.0f, 0x5A / 255.0f, 1.0f};
  glm::vec4 lossColour{0xFF / 255.0f, 0x4F / 255.0f, 0x4F / 255.0f, 1.0f};

  // The gate changed the crowd by `change` soldiers.
  void Show(AmountEffector& gate, int change);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Popup {
    engine::Ref<AmountEffector> gate;
    glm::vec3 at{0.0f};
    int total = 0;
    float age = 1e9f;
  };
  void Place(Popup& popup, engine::Text& label);

  std::vector<Popup> popups_;
  size_t next_ = 0;
  TopBar bar_;
};

}  // namespace tc
