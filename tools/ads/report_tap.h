#pragma once
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace tc {

// Sits beside the bridge on "SDKManager" and hears every report of the native layer that the
// bridge hears, with its name and its text as sent.
class ReportTap : public engine::Component {
 public:
  std::function<void(const std::string& name, const std::string& text)> heard;

 protected:
  void Awake() override;
};

}  // namespace tc
