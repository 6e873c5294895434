/*
 * Each handler tests heard on delivery, not on registration, because it is assigned after
 * AddComponent returns.
 */
#include "report_tap.h"

namespace tc {

void ReportTap::Awake() {
  for (const char* name : {"onAdReady", "onAdClose", "onAdShow", "onAdFailed", "onAdComplete", "onAdClick"})
    OnMessage(name, [this, name](const std::string& text) {
      if (heard) heard(name, text);
    });
}

}  // namespace tc
