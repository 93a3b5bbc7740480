// The map of the island.
#include <string_view>

#include "engine/art.h"
#include "world/island/island.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr std::string_view kMapIslandAnsi[] = {
    "\x1b[19C\x1b[0;1;31mZOX!ZUB  \x1b[30m-  \x1b[33mInselstadt Zim Brottel\x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~   ~    ~   ~    ~   ~     ~    ~   ~    ~    ~   ~    ~   "
        " ~   ~    ~   ~   \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~    ~   ~ \x1b[0;37;43m                             "
        "      \x1b[1;34m~\x1b[0;37;44m    \x1b[1;34m~    \x1b[36mOzean  \x1b[34m~       \x1b"
        "[0m",
    "\x1b[0;37;44m \x1b[1;34m~   ~    ~    \x1b[0;37;43m    \x1b[42m        \x1b[1;37mBib"
        "liothek \x1b[33mO                \x1b[0;37;43m     \x1b[1;34m~\x1b[0;37;44m   \x1b[1"
        ";34m~   ~    ~     \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~    \x1b[0;37;43m  \x1b[42m                \xba     "
        "                        \x1b[43m \x1b[44m \x1b[1;34m~    ~   ~      \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~    ~     \x1b[0;37;43m \x1b[42m      \x1b[1;37mBuchstrasse"
        " \x1b[0;37;42m\xba             \x1b[1;37mZim Brottel HQ \x1b[33mO \x1b[0;37;43m \x1b"
        "[44m   \x1b[1;34m~   ~    ~   \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~  \x1b[0;37;43m \x1b[42m                   \xba     "
        "                         \x1b[43m \x1b[1;34;44m~    ~   ~      \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~   ~    \x1b[0;37;43m \x1b[42m      \xcd\xcd\xcd\xcd\xcd"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xca\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd   \x1b[43m \x1b[44m "
        "\x1b[1;34m~   ~    ~      \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~ \x1b[0;37;43m \x1b[42m           \x1b[1;37mMainstre"
        "et \x1b[33mO            \x1b[0;37;42m\xba             \x1b[43m \x1b[44m \x1b[1;34m~ "
        "   ~   ~       \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~    ~  \x1b[0;37;43m \x1b[42m   \xcd\xcd\xcd\xcd\xcd\xcd"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcb"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xbc \x1b[1;37mSouvenierlad\x1b[43me\x1b[44mn \x1b[33mO  "
        "\x1b[34m~    ~   ~   \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~ \x1b[0;37;43m \x1b[42m                            "
        "\xba                   \x1b[43m \x1b[44m \x1b[1;34m~    ~   ~    ~   \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~    ~    \x1b[43m~ \x1b[0;37;42m                          "
        "\xba                 \x1b[43m \x1b[44m \x1b[1;34m~    ~   ~    ~     \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    ~    \x1b[43m~    ~         \x1b[33m===========\x1b[0"
        ";37;43m\xca\x1b[1;33m=========       \x1b[34;44m~    ~   ~    ~   ~    \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~    ~    ~    ~    ~    ~     \x1b[37mHafen \x1b[33mO     "
        "\x1b[34m~    ~   ~   ~   ~   ~    ~   ~    \x1b[0m",
    "\x1b[0;37;44m   \x1b[1;34m~    \x1b[37m0    \x1b[34m~    ~    ~    ~    ~    ~   "
        "\x1b[37m0   \x1b[34m~    ~   ~   ~   ~   ~   ~       \x1b[0m",
    "\x1b[0;37;44m \x1b[1;34m~    ~    ~    ~    ~    \x1b[37m0    \x1b[34m~    ~    ~   "
        " ~    ~   \x1b[37m0   \x1b[34m~   ~   ~   ~   ~   \x1b[0m",
    "\x1b[21C\x1b[0;1;33mO = \x1b[0;37mwichtiger Ort\x1b[4C\x1b[1;33m= = \x1b[0;37mSteg, "
        "Hafen\x1b[4C\x1b[1;37m0 \x1b[33m= \x1b[0;37mBoot",
};

constexpr std::string_view kMapIslandPlain[] = {
    "                   ZOX!ZUB  -  Inselstadt Zim Brottel",
    " ~   ~    ~   ~    ~   ~     ~    ~   ~    ~    ~   ~    ~    ~   ~    ~   ~",
    "   ~    ~    ~   ~                                    ~    ~    Ozean  ~",
    " ~   ~    ~                Bibliothek O                     ~   ~   ~    ~",
    "   ~    ~                      \xba                               ~    ~   ~",
    " ~    ~            Buchstrasse \xba             Zim Brottel HQ O     ~   ~    ~",
    "   ~    ~                      \xba                               ~    ~   ~",
    " ~   ~           \xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xca\xcd"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
        "\xcd\xcd\xcd\xcd     ~   ~    ~",
    "   ~    ~             Mainstreet O            \xba               ~    ~   ~",
    " ~    ~      \xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
        "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcb\xcd\xcd\xcd\xcd\xcd\xcd\xbc Souvenierladen "
        "O  ~    ~   ~",
    "   ~    ~                              \xba                     ~    ~   ~    ~",
    " ~    ~    ~                           \xba                   ~    ~   ~    ~",
    "   ~    ~    ~    ~         ===========\xca=========       ~    ~   ~    ~   ~",
    " ~    ~    ~    ~    ~    ~     Hafen O     ~    ~   ~   ~   ~   ~    ~   ~",
    "   ~    0    ~    ~    ~    ~    ~    ~   0   ~    ~   ~   ~   ~   ~   ~",
    " ~    ~    ~    ~    ~    0    ~    ~    ~    ~    ~   0   ~   ~   ~   ~   ~",
    "                     O = wichtiger Ort    = = Steg, Hafen    0 = Boot",
};

}  // namespace

void ShowMapIsland() {
  DrawMapIslandAnsi();
  PressEnter();
}

void DrawMapIslandAnsi() {
  door::DoorClrScr();
  if (AnsiForms())
    DrawAnsiLines(kMapIslandAnsi);
  else
    DrawLines(kMapIslandPlain);
}

}  // namespace world
