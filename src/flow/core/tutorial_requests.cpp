/*
 * Defines one event per tutorial request, all tagged for reset between worlds. Each is a separate
 * object, so a handler subscribed to one step isn't called for another.
 */
#include "flow/core/tutorial_requests.h"

namespace tc {

TutorialRequests::StepDelegate TutorialRequests::step0Delegate{engine::kResetBetweenWorlds};
TutorialRequests::StepDelegate TutorialRequests::step1Delegate{engine::kResetBetweenWorlds};
TutorialRequests::StepDelegate TutorialRequests::step2Delegate{engine::kResetBetweenWorlds};
TutorialRequests::StepDelegate TutorialRequests::step22Delegate{engine::kResetBetweenWorlds};
TutorialRequests::StepDelegate TutorialRequests::endDelegate{engine::kResetBetweenWorlds};

}  // namespace tc
