// Drawing pictures and maps from their bytes.
#include "engine/art.h"

#include "door/door.h"
#include "screen/screen.h"

namespace engine {

using door::gDoor;

namespace {

// The lines of a text that end in CR LF, each without it: what
// DoorWriteLines writes.
class Lines {
 public:
  explicit Lines(std::string_view text) : Text_(text) {}
  struct Iterator {
    std::string_view Rest;  // from this line to the end of the last
    std::string_view operator*() const { return Rest.substr(0, Rest.find("\r\n")); }
    Iterator& operator++() {
      Rest.remove_prefix(Rest.find("\r\n") + 2);
      return *this;
    }
    bool operator==(const Iterator& o) const { return Rest.data() == o.Rest.data(); }
  };
  Iterator begin() const { return {Text_}; }
  Iterator end() const { return {Text_.substr(Text_.size())}; }

 private:
  std::string_view Text_;
};

}  // namespace

bool AnsiForms() { return gDoor.Caller.AnsiCaller; }

void DrawText(std::string_view text) {
  const size_t last = text.rfind("\r\n");
  const size_t lines = last == std::string_view::npos ? 0 : last + 2;
  if (lines > 0) door::DoorWriteLines(Lines(text.substr(0, lines)));
  if (lines < text.size()) door::DoorWrite(text.substr(lines));
}

void DrawAnsiArt(std::string_view ansi) {
  DrawText(ansi);
  gDoor.CurrentFore = 7;
  gDoor.CurrentBack = 0;
}

void DrawPicture(std::string_view ansi) {
  if (AnsiForms()) DrawAnsiArt(ansi);
}

void DrawClearedPicture(std::string_view ansi) {
  door::DoorClrScr();
  DrawPicture(ansi);
}

void DrawMap(const MapArt& map) {
  if (AnsiForms())
    DrawAnsiArt(map.Ansi);
  else
    DrawText(map.Plain);
}

void DrawClearedMap(const MapArt& map) {
  door::DoorClrScr();
  DrawMap(map);
}

void ShowMap(const MapArt& map) {
  DrawClearedMap(map);
  screen::PressEnter();
}

}  // namespace engine
