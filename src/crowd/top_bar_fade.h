#pragma once
#include "crowd/top_bar.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/text_mesh.h"

namespace tc {

// Fades a world label out where the main camera would show it under the screens' top bar, so
// it never reads as part of a counter or a button there ("30" and "x1" becoming "30x1").
class TopBarFade : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> label;
  // The fade runs over this many canvas units below the bar.
  float fadeUnits = 60.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  TopBar bar_;
};

}  // namespace tc
