// The four pictures of the preview at the town gate.
#include "engine/art.h"
#include "world/scene.h"
#include "world/town_gate/art/preview1.ans.h"
#include "world/town_gate/art/preview2.ans.h"
#include "world/town_gate/art/preview3.ans.h"
#include "world/town_gate/art/preview4.ans.h"
#include "world/town_gate/town_gate.h"

namespace world {

// Draws the four preview pictures, each from its own art data through the same call. Preview()
// shows them to ANSI callers in the order 1 to 4 and waits for Enter after each one.
void ShowPicturePreview1() { DrawClearedPicture(Art(art::town_gate::kPreview1)); }

void ShowPicturePreview2() { DrawClearedPicture(Art(art::town_gate::kPreview2)); }

void ShowPicturePreview3() { DrawClearedPicture(Art(art::town_gate::kPreview3)); }

void ShowPicturePreview4() { DrawClearedPicture(Art(art::town_gate::kPreview4)); }

}  // namespace world
