#include "door/serial/line_config.h"

namespace door {

bool ApplyLineKeyword(const std::string&, const std::string&, const std::string&,
                      const std::string&) {
  return false;
}

}  // namespace door
