#include "flow/core/crowd_requests.h"

#include "flow/core/crowd_limits.h"

namespace tc {

CrowdRequests::DoubleSoldDelegate CrowdRequests::doubleSoldDelegate{engine::kResetBetweenWorlds};
int CrowdRequests::soldiersInPlay = 0;

bool CrowdRequests::CanDouble() { return soldiersInPlay > 0 && soldiersInPlay < kMaxCrowdSize; }

}  // namespace tc
