#include "platform/console.h"

#include <cstring>

#include "base/ascii.h"

namespace platform {

Console::Console() {
  for (auto& row : Cells_) row.fill(Cell{});
}

void Console::WriteChar(uint8_t c) {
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
  const auto isControl = [](uint8_t c) {
    return c == base::kEnter || c == base::kLineFeed || c == base::kBackspace || c == base::kBell;
  };
  size_t i = 0;
  while (i < s.size()) {
    if (isControl(static_cast<uint8_t>(s[i]))) {
      WriteChar(static_cast<uint8_t>(s[i++]));
      continue;
    }
    // A run of drawn characters, row by row (as WriteChar, without its
    // dispatch for each one).
    auto& row = Cells_[CurY_ - 1];
    Touch(CurY_);
    Wrapped_ = false;
    while (i < s.size() && !isControl(static_cast<uint8_t>(s[i]))) {
      row[CurX_ - 1] = Cell{static_cast<uint8_t>(s[i++]), Attr_};
      if (++CurX_ > WinX2_) {
        CurX_ = WinX1_;
        LineFeed();
        Wrapped_ = true;
        break;
      }
    }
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
  for (int y = WinY1_; y < WinY2_; ++y)
    for (int x = WinX1_; x <= WinX2_; ++x) Cells_[y - 1][x - 1] = Cells_[y][x - 1];
  for (int x = WinX1_; x <= WinX2_; ++x) Cells_[WinY2_ - 1][x - 1] = Cell{' ', Attr_};
}

void Console::ClrScr() {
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
  Touch(CurY_);
  for (int x = CurX_; x <= WinX2_; ++x) Cells_[CurY_ - 1][x - 1] = Cell{' ', Attr_};
}

void Console::GotoXY(int x, int y) {
  int ax = WinX1_ + x - 1, ay = WinY1_ + y - 1;
  if (x < 1 || y < 1 || ax > WinX2_ || ay > WinY2_) return;
  CurX_ = ax;
  CurY_ = ay;
  Wrapped_ = false;
}

void Console::TextColor(uint8_t c) {
  Attr_ = static_cast<uint8_t>((Attr_ & 0x70) | (c & 0x0F) | (c > 15 ? 0x80 : 0));
}

void Console::TextBackground(uint8_t b) {
  Attr_ = static_cast<uint8_t>((Attr_ & 0x8F) | ((b & 7) << 4));
}

void Console::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenCols || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  WinX1_ = x1;
  WinY1_ = y1;
  WinX2_ = x2;
  WinY2_ = y2;
  CurX_ = x1;
  CurY_ = y1;
  Wrapped_ = false;
}

std::string Console::RowText(int row) const {
  std::string s(kScreenCols, ' ');
  for (int x = 0; x < kScreenCols; ++x) s[x] = static_cast<char>(Cells_[row - 1][x].Ch);
  return s;
}

void Console::Present() {
  const uint32_t rows = Written_;
  Written_ = 0;
  if (Renderer_) Renderer_->PresentRows(Cells_, rows, CurX_, CurY_, CursorVisible_);
  if (Watcher_) Watcher_->PresentRows(Cells_, rows, CurX_, CurY_, CursorVisible_);
}

}  // namespace platform
