#include "platform/dos.h"

#include <cstdlib>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

uint8_t MultiplexInt2F(uint16_t ax) {
  if (ax == 0x1000) return 0xFF;
  return static_cast<uint8_t>(ax & 0xFF);
}

int64_t FreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return 0;
  return int64_t(pages) * size;
}

int64_t DiskFree() {
  struct statvfs st {};
  if (statvfs(".", &st) != 0) return -1;
  return int64_t(st.f_bavail) * int64_t(st.f_frsize);
}

int64_t DiskSize() {
  struct statvfs st {};
  if (statvfs(".", &st) != 0) return -1;
  return int64_t(st.f_blocks) * int64_t(st.f_frsize);
}

std::string GetEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

}  // namespace platform
