/*
 * Draws a byte stream onto a grid of blank-padded rows so that tests can read back what a caller
 * would see. Feed sorts the bytes, sending plain characters to Put and finished ESC [ sequences to
 * Execute. Its state outlives the call, so a sequence may be split between two calls. Cursor
 * positions count from 1, the cells behind them from 0.
 */
#include "harness/caller_screen.h"

#include <algorithm>
#include <cstdlib>

namespace testing_zox {
namespace {
constexpr int kCols = 80;
}  // namespace

// Steps past `index` semicolons: with "5;10" and index 1, `at` becomes 2 and 10 is read.
int CsiParam(const std::string& params, size_t index, int missing) {
  size_t at = 0;
  for (size_t i = 0; i < index; ++i) {
    at = params.find(';', at);
    if (at == std::string::npos) return missing;
    ++at;
  }
  const int n = std::atoi(params.c_str() + at);
  // The digit test is needed because atoi would also accept leading blanks or a sign.
  return at < params.size() && params[at] >= '0' && params[at] <= '9' && n > 0 ? n : missing;
}

CallerScreen::CallerScreen(int rows, bool holdsWrap)
    : Rows_(rows), HoldsWrapMode_(holdsWrap), Cells_(static_cast<size_t>(rows), std::string(kCols, ' ')) {}

void CallerScreen::LineFeed() {
  if (Row_ < Rows_) {
    ++Row_;
    return;
  }
  // At the bottom Row_ stays put and the top row goes, so Cells_ keeps exactly Rows_ rows.
  Cells_.erase(Cells_.begin());
  Cells_.emplace_back(kCols, ' ');
}

void CallerScreen::Put(char c) {
  // A held wrap is carried out only here, so a full last row does not scroll until another
  // character follows.
  if (Pending_) {
    Pending_ = false;
    Col_ = 1;
    LineFeed();
  }
  Cells_[Row_ - 1][Col_ - 1] = c;
  if (Col_ < kCols) {
    ++Col_;
  } else if (HoldsWrapMode_) {
    Pending_ = true;
  } else {
    Col_ = 1;
    LineFeed();
  }
}

void CallerScreen::Execute(char final, const std::string& params) {
  const int n = CsiParam(params, 0, 1);
  Pending_ = false;
  switch (final) {
    case 'A': Row_ = std::max(1, Row_ - n); break;
    case 'B': Row_ = std::min(Rows_, Row_ + n); break;
    case 'C': Col_ = std::min(kCols, Col_ + n); break;
    case 'D': Col_ = std::max(1, Col_ - n); break;
    case 'H':
    case 'f':
      Row_ = std::clamp(CsiParam(params, 0, 1), 1, Rows_);
      Col_ = std::clamp(CsiParam(params, 1, 1), 1, kCols);
      break;
    case 'K': std::fill(Cells_[Row_ - 1].begin() + (Col_ - 1), Cells_[Row_ - 1].end(), ' '); break;
    case 'J':
      if (params == "2") {
        for (auto& row : Cells_) row.assign(kCols, ' ');
        Row_ = Col_ = 1;
      }
      break;
    case 's':
      SavedCol_ = Col_;
      SavedRow_ = Row_;
      break;
    case 'u':
      Col_ = SavedCol_;
      Row_ = SavedRow_;
      break;
    default: break;
  }
}

void CallerScreen::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (State_ == Esc::Escape) {
      State_ = c == '[' ? Esc::Csi : Esc::None;
      Params_.clear();
      continue;
    }
    if (State_ == Esc::Csi) {
      if (c >= 0x40 && c <= 0x7e) {
        State_ = Esc::None;
        Execute(c, Params_);
      } else {
        Params_ += c;
      }
      continue;
    }
    switch (c) {
      case '\x1b': State_ = Esc::Escape; break;
      case '\r':
        Col_ = 1;
        Pending_ = false;
        break;
      case '\n': LineFeed(); break;
      case '\b':
        Pending_ = false;  // as xterm: a held wrap is dropped, the cursor goes left
        if (Col_ > 1) --Col_;
        break;
      default:
        // Without the cast, bytes above 127 would be negative where char is signed, and would be
        // dropped.
        if (static_cast<unsigned char>(c) >= 32) Put(c);
        break;
    }
  }
}

std::string CallerScreen::Row(int r) const {
  const std::string& row = Cells_[static_cast<size_t>(r - 1)];
  // For a blank row npos + 1 wraps to 0, which gives an empty string.
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::string CallerScreen::Text() const {
  std::string s;
  for (int r = 1; r <= Rows_; ++r) {
    if (r > 1) s += '\n';
    s += Row(r);
  }
  return s;
}

}  // namespace testing_zox
