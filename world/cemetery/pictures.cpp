// Pictures of the external routines of the cemetery: the whole cemetery
// screen for ANSI callers (23) and the flowers on the grave (73).
#include <string>
#include <string_view>

#include "engine/art.h"
#include "engine/pixels.h"
#include "world/cemetery/cemetery.h"
#include "world/scene.h"

namespace world {

namespace {

// A text line in the screen's colours: the words in cyan, every object
// number "(n)" in yellow.
std::string Coloured(std::string_view text) {
  std::string out = "\x1b[0;36m";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == ')') {
      out += "\x1b[1;33m";
      out += text.substr(i, 3);
      out += "\x1b[0;36m";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out + "\x1b[0m";
}

}  // namespace

// The cemetery at night: Vozo's crypt under its neon sign, the hot-dog
// stand beside it, the open graves, the outhouse and the old church; then
// the description, which names the stand as (6).
void CemeteryFullScreen() {
  screen::ShowHeader();
  DrawPixels({
      "..55555555555555555.................................7........ee.........e",
      "....d.d.ddd.ddd.ddd...........7.............................eee........eee",
      "....d.d.d.d...d.d.d................f......................7.ee..........e",
      "....d.d.d.d..d..d.d.........................7...............eee.........7",
      "....d.d.d.d.d...d.d......7...................................ee........777",
      ".....d..ddd.ddd.ddd....................................f......7.......77777",
      "..55555555555555555...................7...............................77777",
      "....8..........8............f...................7.....................77977",
      "....8..........8......................................................77977",
      ".........8888.........................................................77777",
      ".......88888888.......................................................77777",
      ".....888888888888.......ccffccffccffcc......88....7....88....666...888888888888",
      "...8888888888888888.....ccffccffccffcc.....8778..777..8778..66666..777777777777",
      ".78777787777877778777....6....aa....6......8778...7...8778.6666666.779977777997",
      ".78887788888888778887....6...a0a0...6......8778...7...8778..86666..779977777997",
      ".78887780000008778887....6...aaaa...6....8888887..7.888888..86e66..779977777997",
      ".78887780000008778887....6c4cc4ccee.6...8778..777..8778.....866e6..777776667777",
      ".78777780000008778777...eeeeeeeeeeeeee..8778...7...8778.....86e66..777776667777",
      ".77777780000008777777...66666666666666..8778...7...8778.....86666..777776667777",
      ".77787780000008777787...66666666666666..8888...7...8888.....86666..777776667777",
      ".77777780000008777777...66666666666666..6006..6006.6006.....86666..777776667777",
      ".78777780000008778777...66666666666666..66662.6666.6666.2...86666..777776667777",
      "2222222222222222222222222222222222222222222222222222222222222222222222222222222",
      "a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a22a",
  });
  DoorWriteLn("\x1b[1;37m[FRiEDHOF] " + Coloured("Du stehst auf dem Friedhof. Beim genaueren Hinsehen"));
  for (std::string_view line : {
           "siehst du, das die Graeber (3) geoeffnet sind. Ausserdem weisst eine riesige",
           "Leuchtreklame auf den Eingang zu Vozo`s Gruft (1) hin. In einer Ecke des",
           "Friedhofes siehst du ein altes (Plums)Klo (2). Vor dem Friedhof steht auch noch",
           "eine alte Kirche (5). Hinter dir ist das warme Licht der Strasse (4) zu sehn.",
           "Gleich neben der Gruft brutzelt Vozo`s Hot Dog Stand (6) vor sich hin.",
       })
    DoorWriteLn(Coloured(line));
}

// A tombstone on an open grave, flowers in red, pink and yellow around it.
void GraveFlowers() {
  if (!engine::AnsiCaller()) return;
  DrawPixels(
      {
          "..................8888888",
          "................88777777788",
          "...............8777777777778",
          "...............8777777777778",
          "...............8777777777778",
          "..........d....8788778778888",
          ".........ded...8787878778788..c",
          "..........d....8788778778888.cec.......c",
          ".....c....2....8787878778778..c.......cec",
          "....cec..a2....8777777777778..2....d...c",
          ".....c....2a...8777777777778.a2...ded..2",
          "..e..2....2....8788888888878..2a...d..a2",
          ".eeea2....2....8777777777778..2....2...2a",
          "..e..2a...2....8777777777778..2...a2...2",
          "..2..2..6626666666666666666666266662a..2",
          ".a2..2..6626666666666666666666266662...2",
          "..2a.266662666666666666666666626666266.2",
          "..2..266662666666666666666666626666266.2",
          "..2..266662666666666666666666626666266.2",
          "..2...66666666666666666666666666666666",
      },
      16);
}

namespace {

constexpr std::string_view kPictureRightHalf[] = {
    "\x1b[36C\x1b[0;34m\xdb\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb"
        "\xdb\x1b[1;30m\xdb\x1b[0;34m\xdf\xdf\xdf\xdf\xdf\xdf\xdf\x1b[1;30m\xdf\x1b[0;34m\xdf"
        "\xdf\xdf\xdf\xdf\xdf\xdf\x1b[1;30m\xdf\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[1;3"
        "0m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30;44m\xdc\xdc\xdc\xdc\xdb\xdc\xdc\xdc\xdc\xdc\x1b[0;34m\xdf\x1b[20"
        "C\xdf\x1b[1;30;44m\xdc\xdc\xdc\xdc\xdb\xdc\xdc\xdc\xdc\xdc\x1b[0m",
    "\x1b[36C\x1b[0;34m\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[7C"
        "\x1b[1;37m\xdc\x1b[8C\xdc\x1b[7C\x1b[30m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\xdb"
        "\x1b[1;30m\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30;44m\xdc\xdb\xdc\xdc\xdc\xdc\xdc\xdc\xdc\x1b[3C\x1b[37;40m\xdc"
        "\xdc\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdc\xdc   \x1b[30m\xdb"
        "\x1b[44m\xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdb\x1b[0m",
    "\x1b[36C\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb \x1b[1;37"
        "m\xdc\xdb\xdb\xdf\xdf\xdf\xdf\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdf\xdf\xdf\xdf\xdb"
        "\xdb\xdc \x1b[0;34m\xdb\xdb\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30;44m\xdc\xdc\xdc\xdc\xdc\xdc\xdb\xdc\xdc\x1b[1C\x1b[37m\xdb\xdb"
        "\x1b[31;47m\xdf\x1b[37;41m\xdc\xdc\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb"
        "\xdc\xdc\x1b[31;47m\xdf\x1b[37m\xdb\xdb\x1b[1C\x1b[30;44m\xdc\xdc\xdc\xdc\xdc\xdb"
        "\xdc\xdc\xdc\x1b[0m",
    "\x1b[36C\x1b[0;34m\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\x1b[1"
        ";37m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[0;37m\xdb\xdb\x1b[1;37m\xdb\xdb\xdb"
        "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[0;34m\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34m\xdb\xdb"
        "\xdb\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30;44m\xdc\xdc\xdc\xdb\xdc\xdc\xdc\xdc\xdc\xdc\x1b[37m\xdb\xdb\xdb"
        "\xdb\xdb\x1b[41m\xdf\xdf\xdf\xdf\x1b[0;37;41m\xdf\xdf\xdf\xdf\x1b[1;37m\xdf\xdf\xdf"
        "\xdf\xdb\xdb\xdb\xdb\xdb\x1b[30;44m\xdc\xdc\xdc\xdb\xdc\xdc\xdc\xdc\xdc\xdc\x1b[0m",
    "\x1b[36C\x1b[0;1;30m\xdb\x1b[0;34m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;3"
        "4m\xdb\xdb\x1b[1;37m\xdb\xdb\xdb\xdb\x1b[41m\xdc\xdb\xdc\xdc\xdb\xdc\xdc\xdb\xdc\xdc"
        "\xdb\xdc\xdb\xdb\xdb\xdb\x1b[0;34;41m\xdb\x1b[1;30m\xdb\x1b[0;34;41m\xdb\xdb\xdb\xdb"
        "\xdb\xdb\xdb\x1b[1;30m\xdb\x1b[0;34;41m\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30m\xdb\x1b[44m\xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdb\xdc\xdc\xdc\x1b[37;"
        "40m\xdf\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdf\x1b[30;4"
        "4m\xdc\xdc\xdb\xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdb\xdc\x1b[0m",
    "\x1b[36C\x1b[0;34m\xdb\xdb\xdb\x1b[41m\xdf\x1b[31m\xdb\xdb\xdb\xdb\x1b[34m\xdf\x1b[4"
        "0m\xdf\xdf\xdf\xdb\x1b[1;30m\xdb\x1b[37;44m\xdf\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb"
        "\xdb\xdb\xdb\xdf\x1b[0;34;44m\xdb\x1b[1;30m\xdb\x1b[0;34m\xdf\xdf\xdf\x1b[41m\xdf"
        "\x1b[31m\xdb\xdb\xdb\xdb\x1b[34m\xdf\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;1;30;44m\xdc\x1b[0;34;41m\xdf\x1b[31m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b"
        "[5C\x1b[1;37;40m\xdf\x1b[12C\xdf\x1b[5C\x1b[0;31m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\x1b[34"
        ";41m\xdf\x1b[1;30;44m\xdc\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdf\x1b[26C\xdf\xdb\xdb\xdb\xdb\xdb"
        "\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\xdb\xdb\xdf  \x1b[1;33m\xdc\x1b[43m\xdc\xdc\x1b[31m"
        "\xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdc\x1b[33;40m\xdc\x1b[37m\xdb\xdb\x1b[14C\x1b[0;31m"
        "\xdf\xdb\xdb\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\xdb\x1b[4C\x1b[1;33m\xdf\x1b[43m\xdf\xdf\xdf\xdf\xdf"
        "\xdf\xdf\xdf\xdf\x1b[37m\xdb\xdb\xdb\xdb\x1b[16C\x1b[0;31;43m\xdb\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\x1b[15C\x1b[1;37m\xdf\xdf\xdf\x1b[18C\x1b[0;31m\xdb"
        "\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\x1b[36C\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\x1b[36C\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\x1b[21C\x1b[37;41m \x1b[1;33mVOZO'S \x1b[7C\x1b[0;31;"
        "41m\xdb\xdb\xdb\x1b[0m",
    "\x1b[36C\x1b[0;31m\xdb\xdb\xdb\x1b[21C\x1b[37;41m \x1b[1;37mHOTDOGS \x1b[6C\x1b[0;31"
        ";41m\xdb\xdb\xdb\x1b[0m",
};

}  // namespace

void ShowPictureRightHalf() { engine::DrawPicture(kPictureRightHalf); }

}  // namespace world
