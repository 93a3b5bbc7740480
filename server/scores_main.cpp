// zoxzub-scores [--format ansi|ascii|html] [--top N] [--output FILE] DIR:
// the ranking of the installation's characters as a bulletin.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/options.h"
#include "players/scores.h"

#ifndef ZOX_VERSION
// Used only when the build defines no ZOX_VERSION itself.
#define ZOX_VERSION "2.6"
#endif

namespace {
// Help lists these exit codes in its text, so a change here must be made there too.
constexpr int kWritten = 0;
constexpr int kCannotRead = 1;
// 2: a bad command line (base::kUsageExit)
constexpr int kCannotWrite = 3;

void Help() {
  std::printf(
      "usage: zoxzub-scores [--format ansi|ascii|html] [--top N] [--output FILE] DIR\n"
      "Writes the ranking of the characters in DIR/USERS.MUD as a score bulletin:\n"
      "best experience first, then money (cash and bank), then name. Reads the\n"
      "file beside running nodes and never writes it.\n"
      "  -f, --format FORMAT  ansi: code page 437 with colours for a board's\n"
      "                       bulletin menu (default); ascii: 7-bit text for\n"
      "                       boards without ANSI; html: a web page in UTF-8\n"
      "  -t, --top N          the N best characters (default 10, which fits a\n"
      "                       24-row screen; 0 for all)\n"
      "  -o, --output FILE    write FILE (replaced in one step, so a board never\n"
      "                       shows half of it) instead of standard output\n"
      "  -h, --help           this text\n"
      "  -V, --version        the program's version\n"
      "Exit codes: 0 written, 1 DIR or its USERS.MUD cannot be read, 2 bad\n"
      "command line, 3 the bulletin cannot be written.\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-scores", what); }

// write may take only part of the text, so the loop goes on from what was put. An interrupted call
// is repeated; a result of 0 counts as failure, or the loop might never end. On an error errno is
// left for the caller's message.
bool WriteAll(int fd, const std::string& s) {
  size_t put = 0;
  while (put < s.size()) {
    const ssize_t w = write(fd, s.data() + put, s.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    put += size_t(w);
  }
  return true;
}

// Writes a fresh copy beside FILE and renames it over FILE.
bool WriteFile(const std::string& file, const std::string& text, std::string& err) {
  // The copy lies in FILE's own directory because rename can't move a file between file systems.
  std::string tmp = file + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) {
    err = file + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp creates the file readable by its owner only, so the mode is widened for the others who
  // show the bulletin. fsync comes before the rename, so that FILE isn't switched to contents that
  // have yet to reach the disk.
  const bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  // Kept now, because the close below may change errno.
  const int e = errno;
  // The order matters: close comes first, so the descriptor is released even after a failed write,
  // and rename is reached only when all before it went well. Until then the old FILE stays
  // untouched.
  if (close(fd) != 0 || !ok || rename(tmp.c_str(), file.c_str()) != 0) {
    // When the writing failed its saved error is told, otherwise that of close or rename. The text
    // is built before unlink, which may set errno anew.
    err = file + ": " + std::strerror(ok ? errno : e);
    unlink(tmp.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"format", required_argument, nullptr, 'f'}, {"top", required_argument, nullptr, 't'},
      {"output", required_argument, nullptr, 'o'}, {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},      {nullptr, 0, nullptr, 0},
  };
  std::string format = "ansi", output;
  size_t top = players::kDefaultTop;
  bool version = false;
  // Takes one option at a time; an empty result means it was accepted, other text says what was
  // wrong with it.
  auto take = [&](int c, const char* value) -> std::string {
    long n = 0;
    switch (c) {
      case 'f':
        format = value;
        if (format != "ansi" && format != "ascii" && format != "html")
          return "--format takes ansi, ascii or html, not '" + format + "'";
        break;
      case 't':
        if (!base::ParseNumber(value, 0, 65536, n))
          return "--top takes a number from 0 (all) to 65536, not '" + std::string(value) + "'";
        top = size_t(n);
        break;
      case 'o':
        output = value;
        if (output.empty()) return "--output needs a file name";
        break;
      case 'V':
        version = true;
        break;
    }
    return "";
  };
  // A negative code means carry on; 0 and above is the exit code to end with.
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-scores", kOptions, "f:t:o:hV", Help, take); code >= 0)
    return code;
  if (version) {
    std::printf("zoxzub-scores %s\n", ZOX_VERSION);
    return kWritten;
  }
  // optind is the first argument that is no option: equal to argc, no directory was given; with "a
  // b" left over, the second is named in the refusal.
  if (optind == argc) return Usage("which installation? Give its directory");
  if (optind + 1 < argc) return Usage("one directory only, not '" + std::string(argv[optind + 1]) + "' too");

  const players::Ranking ranking = players::ReadRanking(argv[optind], top);
  // Warnings go to standard error, so they can't mix with a bulletin on standard output, and they
  // don't stop the run.
  for (const std::string& w : ranking.Warnings) std::fprintf(stderr, "zoxzub-scores: warning: %s\n", w.c_str());
  // Checked before anything is written, so a failed reading leaves the last bulletin in place.
  if (!ranking.Error.empty()) {
    std::fprintf(stderr, "zoxzub-scores: %s\n", ranking.Error.c_str());
    return kCannotRead;
  }
  const std::string text = format == "html"    ? players::RenderHtml(ranking)
                           : format == "ascii" ? players::RenderAscii(ranking)
                                               : players::RenderAnsi(ranking);
  std::string err;
  if (!output.empty()) {
    if (!WriteFile(output, text, err)) {
      std::fprintf(stderr, "zoxzub-scores: cannot write %s\n", err.c_str());
      return kCannotWrite;
    }
    return kWritten;
  }
  if (!WriteAll(STDOUT_FILENO, text)) {
    std::fprintf(stderr, "zoxzub-scores: cannot write to standard output: %s\n", std::strerror(errno));
    return kCannotWrite;
  }
  return kWritten;
}
