#include "tutorial/guide_panel1.h"

#include "flow/stored_keys.h"
#include "platform/core/world.h"
#include "tutorial/guide_panel.h"

namespace tc {

void GuidePanel1::OnEnable() {
  if (world().prefs().GetInt(StoredKeys::kStep, 0) == 0) GuidePanel::ins->Step0();
}

}  // namespace tc
