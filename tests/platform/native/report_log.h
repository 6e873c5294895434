#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/json.h"
#include "platform/core/world.h"

namespace nativetest {

// Stands in for the bridge: writes each native report it receives as "name type param".
class ReportLog : public engine::Component {
 public:
  explicit ReportLog(std::vector<std::string>& lines) : lines_(lines) {}

 protected:
  void Awake() override {
    for (const char* name : {"onAdReady", "onAdClose", "onAdShow", "onAdFailed", "onAdComplete", "onAdClick"}) {
      OnMessage(name, [this, name](const std::string& text) {
        const engine::Json report = engine::Json::parse(text);
        lines_.push_back(std::string(name) + " " + report.at("type").get<std::string>() + " " +
                         report.at("param").get<std::string>());
      });
    }
  }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace nativetest
