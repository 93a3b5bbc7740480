/*
 * Keeps the screen as an array of cells, with a cursor and window in absolute 1-based coordinates.
 * Output may be queued by Defer; calls that read or change cells, cursor or colour go through
 * Settle first, which has the queued bytes drawn by their interpreters. Drawing marks the rows it
 * touches, and Present passes that set of rows on and starts a new one.
 */
#include "platform/console.h"

#include <cstring>

#include "base/ascii.h"
#include "base/text.h"

namespace platform {

Console::Console() {
  for (auto& row : Cells_) row.fill(Cell{});
}

void Console::Defer(std::string_view s, ConsoleInterpreter interpret) {
  if (Deferred_.size() + s.size() > kDeferLimit) {
    // Older bytes must reach the screen before s, which is then drawn without being queued.
    Settle();
    interpret(*this, s);
    return;
  }
  Deferred_.append(s);
  if (!Runs_.empty() && Runs_.back().Interpret == interpret)
    Runs_.back().End = Deferred_.size();
  else
    Runs_.push_back(DeferredRun{interpret, Deferred_.size()});
}

void Console::DrawDeferred() {
  // The interpreters draw through the public calls, which call Settle; this flag stops them from
  // starting the same drawing again.
  Drawing_ = true;
  const std::string_view all = Deferred_;
  size_t begin = 0;
  for (const DeferredRun& r : Runs_) {
    // Each run stores only its end, so runs ending at 10 and 25 cover bytes 0-9 and 10-24. The
    // views point into Deferred_, which therefore must keep its contents until the loop is done.
    r.Interpret(*this, all.substr(begin, r.End - begin));
    begin = r.End;
  }
  Drawing_ = false;
  base::EmptyBuffer(Deferred_);
  Runs_.clear();
}

void Console::WriteChar(uint8_t c) {
  Settle();
  Wrapped_ = false;
  switch (c) {
    case base::kEnter:
      CurX_ = WinX1_;
      return;
    case base::kLineFeed:
      LineFeed();
      return;
    case base::kBackspace:
      if (CurX_ > WinX1_) --CurX_;
      return;
    case base::kBell:
      ++Bells_;
      if (Renderer_) Renderer_->Bell();
      if (Watcher_) Watcher_->Bell();
      return;
    default:
      break;
  }
  Cells_[CurY_ - 1][CurX_ - 1] = Cell{c, Attr_};
  Touch(CurY_);
  if (++CurX_ > WinX2_) {
    CurX_ = WinX1_;
    LineFeed();
    Wrapped_ = true;
  }
}

void Console::Write(std::string_view s) {
  Settle();
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    if (IsConsoleControl(*p)) {
      WriteChar(*p++);
      continue;
    }
    const uint8_t* q = p + 1;
    while (q < end && !IsConsoleControl(*q)) ++q;
    WritePlain(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p)));
    p = q;
  }
}

void Console::WriteWrapping(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  size_t n = s.size();
  while (n > 0) {
    const int left = WinX2_ - CurX_ + 1;  // cells up to the right edge
    // From column 71 of a full-width window, 25 bytes go out as 10, then 15 on the next row. At
    // least one byte is taken per pass, so the loop ends.
    const size_t room = left > 0 ? static_cast<size_t>(left) : 1;
    const size_t take = n < room ? n : room;
    DrawInRow(p, take);
    p += take;
    n -= take;
  }
}

void Console::LineFeed() {
  if (CurY_ < WinY2_)
    ++CurY_;
  else
    ScrollUp();
}

void Console::ScrollUp() {
  TouchWindow();
  // Going from the top down, each row is copied up before it is overwritten. Columns outside the
  // window stay put.
  for (int y = WinY1_; y < WinY2_; ++y)
    for (int x = WinX1_; x <= WinX2_; ++x) Cells_[y - 1][x - 1] = Cells_[y][x - 1];
  for (int x = WinX1_; x <= WinX2_; ++x) Cells_[WinY2_ - 1][x - 1] = Cell{' ', Attr_};
}

void Console::ClrScr() {
  Settle();
  TouchWindow();
  // One row blanked, copied to the others.
  auto& first = Cells_[WinY1_ - 1];
  for (int x = WinX1_; x <= WinX2_; ++x) first[x - 1] = Cell{' ', Attr_};
  const size_t width = static_cast<size_t>(WinX2_ - WinX1_ + 1) * sizeof(Cell);
  for (int y = WinY1_ + 1; y <= WinY2_; ++y) std::memcpy(&Cells_[y - 1][WinX1_ - 1], &first[WinX1_ - 1], width);
  CurX_ = WinX1_;
  CurY_ = WinY1_;
  Wrapped_ = false;
}

void Console::ClrEol() {
  Settle();
  Touch(CurY_);
  for (int x = CurX_; x <= WinX2_; ++x) Cells_[CurY_ - 1][x - 1] = Cell{' ', Attr_};
}

void Console::GotoXY(int x, int y) {
  Settle();
  int ax = WinX1_ + x - 1, ay = WinY1_ + y - 1;
  if (x < 1 || y < 1 || ax > WinX2_ || ay > WinY2_) return;
  CurX_ = ax;
  CurY_ = ay;
  Wrapped_ = false;
}

void Console::Window(int x1, int y1, int x2, int y2) {
  Settle();
  if (x1 < 1 || y1 < 1 || x2 > kScreenCols || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  WinX1_ = x1;
  WinY1_ = y1;
  WinX2_ = x2;
  WinY2_ = y2;
  CurX_ = x1;
  CurY_ = y1;
  Wrapped_ = false;
}

// The row is not checked: it must be 1 to 25.
std::string Console::RowText(int row) const {
  Settle();
  std::string s(kScreenCols, ' ');
  for (int x = 0; x < kScreenCols; ++x) s[x] = static_cast<char>(Cells_[row - 1][x].Ch);
  return s;
}

void Console::Present() {
  Settle();
  const uint32_t rows = Written_;
  // Cleared even when nothing is attached; attaching a renderer or watcher marks all rows again.
  Written_ = 0;
  if (Renderer_) Renderer_->PresentRows(Cells_, rows, CurX_, CurY_, CursorVisible_);
  if (Watcher_) Watcher_->PresentRows(Cells_, rows, CurX_, CurY_, CursorVisible_);
}

}  // namespace platform
