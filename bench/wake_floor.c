/* The floor for an idle door with a terminal: a program that waits on a
   socket (descriptor 3) and at each whole second writes a clock of 17
   bytes to its terminal, as the door's status line does, and nothing else. */
#include <poll.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(void) {
  struct pollfd line = {3, POLLIN, 0};
  char buf[32];
  for (;;) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    const int ms = 1000 - (int)(ts.tv_nsec / 1000000);
    if (poll(&line, 1, ms) > 0 && read(3, buf, sizeof buf) <= 0) return 0;
    clock_gettime(CLOCK_REALTIME, &ts);
    const int n = snprintf(buf, sizeof buf, "\x1b[25;74H%02ld:%02ld\x1b[K", (long)(ts.tv_sec / 60 % 60),
                           (long)(ts.tv_sec % 60));
    if (write(1, buf, (size_t)n) < 0) return 0;
  }
}
