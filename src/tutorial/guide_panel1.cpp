#include "tutorial/guide_panel1.h"

#include "flow/core/stored_keys.h"
#include "platform/core/world.h"
#include "tutorial/guide_panel.h"

namespace tc {

void GuidePanel1::OnEnable() {
  // At a scene load the screens are created before the tutorial panel, which is then not there yet.
  GuidePanel* panel = GuidePanel::ins.get();
  if (panel && world().prefs().GetInt(StoredKeys::kStep, 0) == 0) panel->Step0();
}

}  // namespace tc
