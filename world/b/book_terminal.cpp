// The book terminal (not built yet: the notice, then back to the office).
#include "world/b/book_terminal.h"

#include "engine/replies.h"

namespace world {

engine::Next BookTerminal(engine::Visit&) {
  engine::ShowNotAvailable();
  return engine::MoveTo("FLiMMoRs Buero");
}

}  // namespace world
