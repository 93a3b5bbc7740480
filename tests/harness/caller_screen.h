// The caller's terminal as the door's bytes draw it: 80 columns, a number
// of rows of its own (a telnet client's or the web page's 25, where the
// local window has 24), and autowrap as VT terminals do it: a character
// in the last column holds the cursor there until the next one wraps
// (or, with `holdsWrap` false, wraps at once as the PC's console does).
//
// Understood: printable bytes (code page 437 as sent), CR, LF (scrolling
// at the bottom), BS, and ESC [ with A B C D (clamped at the edges),
// H and f, K, 2J (which also homes the cursor, as on a DOS terminal and
// the web page), s and u; other sequences (colours) are skipped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace testing_zox {

// Parameter `index` (from 0) of the parameters of an ESC [ sequence, as a
// number; `missing` when it is absent, empty or 0.
int CsiParam(const std::string& params, size_t index, int missing);

class CallerScreen {
 public:
  explicit CallerScreen(int rows = 25, bool holdsWrap = true);
  void Feed(std::string_view bytes);
  // Row r (1-based), trailing blanks cut.
  std::string Row(int r) const;
  // Every row, trailing blanks cut, joined by '\n'.
  std::string Text() const;
  int Rows() const { return Rows_; }
  int Column() const { return Col_; }
  int Line() const { return Row_; }
  bool HoldsWrap() const { return Pending_; }

 private:
  void Put(char c);
  void LineFeed();
  void Execute(char final, const std::string& params);
  int Rows_;
  bool HoldsWrapMode_;
  std::vector<std::string> Cells_;
  int Col_ = 1, Row_ = 1;
  bool Pending_ = false;
  int SavedCol_ = 1, SavedRow_ = 1;
  enum class Esc { None, Escape, Csi } State_ = Esc::None;
  std::string Params_;
};

}  // namespace testing_zox
