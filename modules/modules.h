// The external room modules, called by routine number.
#pragma once
#include <string>

namespace modules {

// Loads the module file; returns 0 on success or the loader's result code.
int LoadModules(const std::string& fileName);

}  // namespace modules
