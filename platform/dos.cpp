/*
 * Asks the system afresh at each call, so the figures hold only for that moment.
 */
#include "platform/dos.h"

#include <cstdlib>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

int64_t FreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return 0;
  // Widened before multiplying, so the product is formed in 64 bits.
  return int64_t(pages) * size;
}

int64_t DiskFree() {
  struct statvfs st {};
  if (statvfs(".", &st) != 0) return -1;
  // f_bavail leaves out blocks reserved for the superuser, and is counted in units of f_frsize.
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
