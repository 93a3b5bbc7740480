// The agent with hat and coat, before his lines in the agent mission.
#include "engine/art.h"
#include "world/harbour/art/agent.ans.h"
#include "world/harbour/harbour.h"
#include "world/scene.h"

namespace world {

void AgentPortrait() { DrawClearedPicture(Art(art::harbour::kAgent)); }

}  // namespace world
