#include "modules/modules.h"

namespace modules {

// The routines are linked into the program; there is nothing to load.
int LoadModules(const std::string&) { return 0; }

}  // namespace modules
