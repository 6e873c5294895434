/*
 * Defines the crowd's request event, tagged for reset between worlds.
 */
#include "flow/core/crowd_requests.h"

namespace tc {

CrowdRequests::DoubleSoldDelegate CrowdRequests::doubleSoldDelegate{engine::kResetBetweenWorlds};

}  // namespace tc
