#pragma once
#include "platform/core/json.h"
#include "tool_requests.h"

namespace tctool {

// Builds the requested all-solid terrain and reports `centres` (grid centres in the stored order)
// and, with a hit, `candidates` (the grids a stroke there reaches, ascending).
engine::Json LayoutReport(const LayoutRequest& request);

}  // namespace tctool
