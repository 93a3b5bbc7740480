// The local console: a model of the PC's 80 x 25 colour text screen.
//
// Every cell holds a code page 437 character and an attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink). Coordinates are 1-based;
// GotoXY, WhereX and WhereY count inside the current window, as the PC's
// console unit does. When a host terminal is attached (see TtyRenderer),
// Present() draws what changed since the last call.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

struct Cell {
  uint8_t Ch = ' ';
  uint8_t Attr = 0x07;
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2, "a row is its characters and attributes in turn");

using ScreenCells = std::array<std::array<Cell, kScreenCols>, kScreenRows>;

// A set of rows: bit r - 1 for row r.
constexpr uint32_t kAllRows = (1u << kScreenRows) - 1;

struct ConsoleRenderer {
  virtual ~ConsoleRenderer() = default;
  // Draws the differences between what it showed last and `cells`.
  virtual void Present(const ScreenCells& cells, int cursorCol, int cursorRow,
                       bool cursorVisible) = 0;
  // The same, told that the rows outside `rows` are as they were at the
  // last call: a renderer may leave them alone.
  virtual void PresentRows(const ScreenCells& cells, uint32_t rows, int cursorCol, int cursorRow,
                           bool cursorVisible) {
    (void)rows;
    Present(cells, cursorCol, cursorRow, cursorVisible);
  }
  virtual void Bell() = 0;
};

// CR, LF, BS and BEL: the bytes Write obeys instead of drawing them.
constexpr bool IsConsoleControl(uint8_t c) { return c < 14 && ((0x2580u >> c) & 1u); }

class Console;

// Draws bytes on a console through its calls (the door's local ANSI
// interpreter).
using ConsoleInterpreter = void (*)(Console& con, std::string_view s);

class Console {
 public:
  Console();

  // Text output at the cursor with the current attribute. CR, LF, BS and
  // BEL are the console's own; other bytes are drawn. Writing past the
  // right edge wraps; a line feed on the window's last row scrolls it.
  void Write(std::string_view s);
  void WriteChar(uint8_t c);
  // Write of a run that holds none of the console's own control bytes
  // (IsConsoleControl): every byte is drawn.
  void WritePlain(std::string_view s) {
    Settle();
    if (const int room = WinX2_ - CurX_; !s.empty() && room > 0 && s.size() <= static_cast<size_t>(room)) {
      // short of the right edge: one piece of a row, no wrap
      DrawInRow(reinterpret_cast<const uint8_t*>(s.data()), s.size());
      return;
    }
    WriteWrapping(s);
  }
  void ClrScr();
  void ClrEol();
  void GotoXY(int x, int y);  // ignored when outside the window
  int WhereX() const { return Settled().CurX_ - WinX1_ + 1; }
  int WhereY() const { return Settled().CurY_ - WinY1_ + 1; }
  // The cursor came to the start of its row by running past the right
  // edge, and nothing has moved it since: a terminal that holds the wrap
  // until the next character still stands in the last column of the row
  // above.
  bool JustWrapped() const { return Settled().Wrapped_; }
  // A value above 15 also sets the blink bit.
  void TextColor(uint8_t c) {
    Settle();
    Attr_ = static_cast<uint8_t>((Attr_ & 0x70) | (c & 0x0F) | (c > 15 ? 0x80 : 0));
  }
  void TextBackground(uint8_t b) {
    Settle();
    Attr_ = static_cast<uint8_t>((Attr_ & 0x8F) | ((b & 7) << 4));
  }
  uint8_t TextAttr() const { return Settled().Attr_; }
  void SetTextAttr(uint8_t a) {
    Settle();
    Attr_ = a;
  }
  void Window(int x1, int y1, int x2, int y2);  // ignored when invalid
  int WindMinX() const { return WinX1_; }
  int WindMinY() const { return WinY1_; }
  int WindMaxX() const { return WinX2_; }
  int WindMaxY() const { return WinY2_; }
  void SetCursorVisible(bool on) { CursorVisible_ = on; }
  bool CursorVisible() const { return CursorVisible_; }

  // Whole-screen access for tests and the renderer (absolute 1-based).
  const Cell& At(int col, int row) const { return Settled().Cells_[row - 1][col - 1]; }
  const ScreenCells& Cells() const { return Settled().Cells_; }
  std::string RowText(int row) const;  // the 80 characters of a row
  int AbsCursorX() const { return Settled().CurX_; }
  int AbsCursorY() const { return Settled().CurY_; }
  int Bells() const { return Settled().Bells_; }

  // Bytes for interpret to draw later: when the screen is next looked at
  // or changed (every call above that reads or changes cells, cursor,
  // colour or window draws them first), at the latest at Present. So a
  // door hands a screen to its caller before it draws it here; what the
  // screen shows is the same. Bytes deferred for several interpreters are
  // drawn in the order they came, each by its own; an interpreter must
  // draw s as it would draw the pieces of s one after another (so that
  // pieces for the same one may be joined). Deferred bytes are drawn at
  // once when they would pass kDeferLimit.
  void Defer(std::string_view s, ConsoleInterpreter interpret);
  // Draws what was deferred.
  void Settle() const {
    if (!Drawing_ && !Deferred_.empty()) [[unlikely]]
      const_cast<Console*>(this)->DrawDeferred();
  }
  static constexpr size_t kDeferLimit = 4096;

  void AttachRenderer(ConsoleRenderer* r) {
    Renderer_ = r;
    Written_ = kAllRows;
  }
  // A second screen shown beside the renderer (a sysop's viewer on a
  // socket); nullptr when nobody watches that way.
  void AttachWatcher(ConsoleRenderer* w) {
    Watcher_ = w;
    Written_ = kAllRows;
  }
  // Hands the screen to the renderer and the watcher: the rows written
  // since the last call may have changed.
  void Present();

 private:
  const Console& Settled() const {
    Settle();
    return *this;
  }
  void DrawDeferred();
  void Touch(int row) { Written_ |= 1u << (row - 1); }
  void TouchWindow() { Written_ |= (kAllRows >> (kScreenRows - WinY2_)) & ~((1u << (WinY1_ - 1)) - 1); }
  void LineFeed();
  void ScrollUp();
  // Draws n bytes from the cursor on, up to the window's right edge at
  // most; wraps when the edge is reached.
  void DrawInRow(const uint8_t* p, size_t n) {
    // The cells as bytes, character and attribute in turn: a loop the
    // compiler can do many cells at a time.
    uint8_t* cell = &Cells_[CurY_ - 1][CurX_ - 1].Ch;
    const uint8_t attr = Attr_;
    for (size_t i = 0; i < n; ++i) {
      cell[2 * i] = p[i];
      cell[2 * i + 1] = attr;
    }
    Touch(CurY_);
    CurX_ += static_cast<int>(n);
    Wrapped_ = false;
    if (CurX_ > WinX2_) {
      CurX_ = WinX1_;
      LineFeed();
      Wrapped_ = true;
    }
  }
  // WritePlain of a run that reaches the right edge.
  void WriteWrapping(std::string_view s);

  ScreenCells Cells_{};
  int CurX_ = 1, CurY_ = 1;
  bool Wrapped_ = false;
  int WinX1_ = 1, WinY1_ = 1, WinX2_ = kScreenCols, WinY2_ = kScreenRows;
  uint8_t Attr_ = 0x07;
  bool CursorVisible_ = true;
  int Bells_ = 0;
  uint32_t Written_ = kAllRows;  // rows written since the last Present
  ConsoleRenderer* Renderer_ = nullptr;
  ConsoleRenderer* Watcher_ = nullptr;
  // A run of the deferred bytes, up to End, for one interpreter.
  struct DeferredRun {
    ConsoleInterpreter Interpret;
    size_t End;
  };
  std::string Deferred_;  // bytes not drawn yet (a line's room kept)
  std::vector<DeferredRun> Runs_;  // who draws them (kept for their room)
  bool Drawing_ = false;  // the interpreters draw them: their own calls draw at once
};

}  // namespace platform
