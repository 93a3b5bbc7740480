// The text-file viewer: the file is copied into a scratch file of
// fixed-size records, which the pages are then read from.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/ascii.h"
#include "base/fields.h"
#include "base/text.h"
#include "door/door.h"
#include "platform/dospath.h"
#include "platform/pc.h"

namespace door {
namespace {
constexpr size_t kLineMax = 128;
constexpr size_t kRecordSize = base::FieldSize(kLineMax);
constexpr int kPageLines = 20;
constexpr const char* kScratchName = "TDAt.DAT";

// The host's directory for temporary files: the first of TMPDIR, TMP,
// TEMP and TEMPDIR that is set, while it names a directory; else /tmp.
std::string TempDirectory() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    const char* dir = std::getenv(name);
    if (!dir || !*dir) continue;
    struct stat st {};
    return stat(dir, &st) == 0 && S_ISDIR(st.st_mode) ? dir : "/tmp";
  }
  return "/tmp";
}

// The scratch file. It is created new (never an existing file or a link
// followed), in the current directory or, when that cannot be, in a
// private temporary directory, and removed however the display ends.
class ScratchFile {
 public:
  ScratchFile() {
    Fd_ = CreateIn(".");
    if (Fd_ >= 0) return;
    std::string tmpl = TempDirectory() + "/zoxzub-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) return;
    PrivateDir_ = tmpl;
    Fd_ = CreateIn(PrivateDir_);
    if (Fd_ < 0) {
      rmdir(PrivateDir_.c_str());
      PrivateDir_.clear();
    }
  }
  ~ScratchFile() {
    if (Fd_ < 0) return;
    close(Fd_);
    unlink(Path_.c_str());
    if (!PrivateDir_.empty()) rmdir(PrivateDir_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool Ok() const { return Fd_ >= 0; }
  bool Write(const std::string& records) {
    size_t done = 0;
    while (done < records.size()) {
      const ssize_t n = write(Fd_, records.data() + done, records.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  std::string Read(long index) {
    uint8_t rec[kRecordSize];
    const ssize_t n = pread(Fd_, rec, kRecordSize, static_cast<off_t>(index) * kRecordSize);
    if (n != static_cast<ssize_t>(kRecordSize)) return "";
    return std::string(base::FieldText(rec, kLineMax));
  }

 private:
  int CreateIn(const std::string& dir) {
    Path_ = dir + "/" + kScratchName;
    return open(Path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  }

  int Fd_ = -1;
  std::string Path_;
  std::string PrivateDir_;
};

// Appends a line as one record: cut to 128 characters, form feeds blank.
void AddRecord(std::string& out, std::string line) {
  for (char& c : line)
    if (c == base::kFormFeed) c = ' ';
  uint8_t rec[kRecordSize];
  base::PutField(rec, kLineMax, line);
  out.append(reinterpret_cast<const char*>(rec), kRecordSize);
}

// Copies the text file into the scratch file; returns the number of lines
// stored. Lines end with CR LF, LF or CR; Ctrl-Z ends the text.
long CopyLines(FILE* in, ScratchFile& scratch) {
  long lines = 0;
  std::string batch;
  auto flush = [&] {
    if (batch.empty()) return true;
    const bool ok = scratch.Write(batch);
    batch.clear();
    return ok;
  };
  base::DosLineSplitter split(kLineMax);
  int c;
  while (!split.Ended() && (c = std::fgetc(in)) != EOF) {
    if (!split.Feed(static_cast<char>(c))) continue;
    AddRecord(batch, split.Take());
    ++lines;
    if (batch.size() >= 64 * kRecordSize && !flush()) return 0;
  }
  if (split.Finish()) {
    AddRecord(batch, split.Take());
    ++lines;
  }
  if (!flush()) return 0;
  return lines;
}

// Writes a line without what stands in braces.
void WriteFiltered(const std::string& line) {
  std::string shown;
  bool inBraces = false;
  for (char c : line) {
    if (inBraces) {
      if (c == '}') inBraces = false;
    } else if (c == '{') {
      inBraces = true;
    } else {
      shown.push_back(c);
    }
  }
  DoorWrite(shown);
  DoorWriteLn("");
}

void LocalOnly(std::string_view s) {
  if (!gDoor.LocalScreenOff) LocalWrite(s);
}
}  // namespace

void DoorShowTextFile(const std::string& path) {
  const std::string hostPath = platform::HostPath(path);
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(hostPath.c_str(), "rb"), std::fclose);
  if (!in) return;
  ScratchFile scratch;
  if (!scratch.Ok()) return;
  DoorClrScr();
  DoorSetColor(7, 0);
  const long n = CopyLines(in.get(), scratch);
  in.reset();
  const long last = n - 1;
  if (n == 0) return;
  long i = 0, pageStart = 0;
  int page = 1;
  for (;;) {
    WriteFiltered(scratch.Read(i));
    ++page;
    if (page == kPageLines + 1 || i == last) {
      LocalOnly("\r\n");
      DoorSetColor(1, 0);
      DoorWrite(std::string(79, '\xc4'));
      DoorWriteLn("");
      DoorSetColor(7, 0);
      DoorWriteLn("[Q]uit [T]op [B]ottom [P]revious [N]ext");
      const std::string key = UpCase(std::string(1, static_cast<char>(DoorReadKey())));
      if (key == "Q") return;
      if (key == "T") i = -1;
      // the last page and the page before the one shown, twenty lines each
      if (key == "B") i = std::max(last - kPageLines, -1L);
      if (key == "P") i = std::max(pageStart - kPageLines - 1, -1L);
      page = 1;
      pageStart = i + 1;
      if (i != last && !gDoor.LocalScreenOff) platform::ThePc().Screen->ClrScr();
    }
    if (i == last) return;
    ++i;
  }
}

}  // namespace door
