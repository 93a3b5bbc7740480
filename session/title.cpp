// The title picture of the start (code page 437), made by the build from
// session/art/title.ans.
#include "session/title.h"

#include <cstddef>

#include "session/art/title.ans.h"

namespace session {

namespace {

// The lines of a picture, each without its CR LF; a picture that has
// another number of lines does not compile.
template <size_t Count, size_t N>
consteval std::array<std::string_view, Count> PictureLines(const char (&bytes)[N]) {
  std::array<std::string_view, Count> lines{};
  const std::string_view text(bytes, N - 1);
  size_t from = 0, n = 0;
  for (size_t end; (end = text.find("\r\n", from)) != std::string_view::npos; from = end + 2) {
    if (n == Count) throw "more lines than the title has";
    lines[n++] = text.substr(from, end - from);
  }
  if (n != Count || from != text.size()) throw "fewer lines than the title has, or a last one without CR LF";
  return lines;
}

}  // namespace

// A grey frame around the big letters (sketch below: # full, " upper and , lower
// half block), with a shaded drop shadow; the subtitle, credits and version in
// cyan and grey, the two-key menu in green. 79 columns wide, so the line end the
// caller adds after each line never wraps.
//
//   ########   ,######,   ##    ##   ##   ########   ##    ##   ######,
//       ,##"   ##    ##    "#,,#"    ##       ,##"   ##    ##   ##    ##
//     ,##"     ##    ##     ####     ##     ,##"     ##    ##   #######
//   ,##"       ##    ##    ,#""#,         ,##"       ##    ##   ##    ##
//   ########   "######"   ##    ##   ##   ########   "######"   ######"
constinit const std::array<std::string_view, 21> kTitlePicture = PictureLines<21>(art::session::kTitle);

}  // namespace session
