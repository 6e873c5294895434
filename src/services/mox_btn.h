#pragma once
#include <cstdint>
#include <string>

#include "ads/channel.h"
#include "platform/core/component.h"

namespace tc {

// What a publisher button does.
enum class BtnType : std::int32_t { AGE = 0, PRIVACY = 1, AD_CLICK_EVENT = 2, ACCOMPANYING = 3, MORE_GAME = 4 };
// How it is pressed: as a UI button, or as a 3D object with a physics shape tapped through the
// main camera.
enum class UseType : std::int32_t { UGUI = 0, COLLISION = 1 };

// Turns its object into one of the publisher's buttons: opens the age-rating tips or the privacy
// policy, requests an advertisement when pressed or (accompanying) whenever the object is enabled,
// or opens the page of more games. A button for another channel only keeps or loses its
// visibility. Its press handler is bound to this component's object, so a destroyed button is
// never called, and the advertisement's success callback holds only the second key's text.
class MOXBtn : public engine::Component {
 public:
  // The channel the button is for; NONE: every channel.
  Channel channel = Channel::NONE;
  // Whether the object stays visible on a build for another channel.
  bool isActive = true;
  BtnType btnType = BtnType::AGE;
  UseType useType = UseType::UGUI;
  // The advertisement key of AD_CLICK_EVENT and ACCOMPANYING.
  std::string key;
  // A second advertisement key, requested once the first one succeeded; empty for none.
  std::string callBack;

  // The press action of the button's type.
  void Press();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool ForThisBuild() const;
  void RequestAd() const;
};

}  // namespace tc
