// The land map of Galbar.
#include <string_view>

#include "engine/art.h"
#include "world/galbar/galbar.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr std::string_view kMapGalbarPlain[] = {
    " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@  Legende                    ",
    " @@@@@@ 4 @@@@@@@@@@@@@@@@@@@@ 6 @@@@@@@@@@  -------                    ",
    " @@@@@@ | @@@@@@@@@@@@@@@@@@@@ | @@@@@@~~~~  1. Castle Niberun          ",
    " *****  |   @@@@@@@@@@@@@@@@  /  @@@@~~~~~   2. Rasthaus                ",
    " ****** \\_____     @@@@@@@@  _/  @@@~~~~~~   3. Lichtung                ",
    " *******      \\_____________/______   ~~~~   4. Hoehle                  ",
    " ***** 7 ****  |                   \\   ~~~   5. Mystisches Dingsbums    ",
    " *****|*****   |                    \\__1 ~   6. Unglaublich Geheimer Ort",
    " *****|****    2                     |  ~~   7. Versteckter Teleporter  ",
    " ***** 3 __\\__/_____________________/  ~~~                              ",
    " ********           ***     |        ~~~~~                              ",
    " ********** @@@@@  *****    |   _____~~~~~                              ",
    " *********** @@@@@@ ***  __5_/   ~~~~~~~~~                              ",
    "  * = Wald                      ~~~~~~~~~~                              ",
    "  @ = Felsen, Berge              ~~~~~~~~~                              ",
    "  \\-_/| = Weg, Klippen, Abgrenzungen  ~~~~                              ",
    "  ~ = Wasser                           ~~~                              ",
};

constexpr std::string_view kMapGalbarAnsiTitle[] = {
    "\x1b[26C\x1b[0;1;37mZ\x1b[32mOX\x1b[0;32m!Z\x1b[1;32mU\x1b[37mB v\x1b[0;37m2\x1b[1;3"
        "0m.6 \x1b[33mGALBAR\x1b[0;33m-\x1b[1;32mLANDKA\x1b[0;32mRTE\x1b[0m",
};

constexpr std::string_view kMapGalbarAnsi[] = {
    " \x1b[0;1;30m@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@  \x1b[37mLegende\x1b[0m",
    " \x1b[0;1;30m@@@@@@\x1b[0;37;43m \x1b[1;37;41m4\x1b[0;37;43m \x1b[1;30;40m@@@@@@@@@@"
        "@@@@@@@@@@\x1b[0;37;43m \x1b[1;37;41m6\x1b[0;37;43m \x1b[1;30;40m@@@@@@@@@@  -------"
        "\x1b[0m",
    " \x1b[0;1;30m@@@@@@\x1b[0;37;43m \x1b[1;33m| \x1b[30;40m@@@@@@@@@@@@@@@@@@@@\x1b[0;3"
        "7;43m \x1b[1;33m| \x1b[30;40m@@@@@@\x1b[34;44m~~~~\x1b[2C\x1b[37;40m1\x1b[0;37m. Cas"
        "tle Niberun",
    " \x1b[0;1;32;42m*****\x1b[0;37;43m  \x1b[1;33m|   \x1b[30;40m@@@@@@@@@@@@@@@@\x1b[0;"
        "37;43m  \x1b[1;33m/  \x1b[30;40m@@@@\x1b[34;44m~~~~~\x1b[0;37;43m \x1b[2C\x1b[1;37;4"
        "0m2\x1b[0;37m. Rasthaus",
    " \x1b[0;1;32;42m******\x1b[0;37;43m \x1b[1;33m\\_____     \x1b[30;40m@@@@@@@@\x1b[0;"
        "37;43m  \x1b[1;33m_/  \x1b[30;40m@@@\x1b[34;44m~~~~~~\x1b[0;37;43m \x1b[2C\x1b[1;37;"
        "40m3\x1b[0;37m. Lichtung",
    " \x1b[0;1;32;42m*******\x1b[0;37;43m      \x1b[1;33m\\_____________/______   \x1b[34"
        ";44m~~~~\x1b[0;37;43m \x1b[2C\x1b[1;37;40m4\x1b[0;37m. Hoehle",
    " \x1b[0;1;32;42m*****\x1b[0;37;43m \x1b[1;37;41m7\x1b[0;37;43m \x1b[1;32;42m****\x1b"
        "[0;37;43m  \x1b[1;33m|                   \\   \x1b[34;44m~~~\x1b[0;37;43m \x1b[2C"
        "\x1b[1;37;40m5\x1b[0;37m. Mystisches Dingsbums",
    " \x1b[0;1;32;42m*****\x1b[33;43m|\x1b[32;42m*****\x1b[0;37;43m   \x1b[1;33m|        "
        "            \\__\x1b[37;41m1\x1b[0;37;43m \x1b[1;34;44m~\x1b[0;37;43m \x1b[2C\x1b[1;"
        "37;40m6\x1b[0;37m. Unglaublich Geheimer Ort",
    " \x1b[0;1;32;42m*****\x1b[33;43m|\x1b[32;42m****\x1b[0;37;43m    \x1b[1;37;41m2\x1b["
        "0;37;43m                     \x1b[1;33m|  \x1b[34;44m~~\x1b[0;37;43m \x1b[2C\x1b[1;3"
        "7;40m7\x1b[0;37m. Versteckter Teleporter",
    " \x1b[0;1;32;42m*****\x1b[0;37;43m \x1b[1;37;41m3\x1b[0;37;43m \x1b[1;33m__\\__/____"
        "_________________/  \x1b[34;44m~~~\x1b[0;37;43m \x1b[0m",
    " \x1b[0;1;32;42m********\x1b[0;37;43m           \x1b[1;32;42m***\x1b[0;37;43m     "
        "\x1b[1;33m|        \x1b[34;44m~~~~~\x1b[0;37;43m \x1b[0m",
    " \x1b[0;1;32;42m**********\x1b[0;37;43m \x1b[1;30;40m@@@@@\x1b[0;37;43m  \x1b[1;32;4"
        "2m*****\x1b[0;37;43m    \x1b[1;33m|   _____\x1b[34;44m~~~~~\x1b[0;37;43m \x1b[0m",
    " \x1b[0;1;32;42m***********\x1b[0;37;43m \x1b[1;30;40m@@@@@@\x1b[0;37;43m \x1b[1;32;"
        "42m***\x1b[0;37;43m  \x1b[1;33m__\x1b[37;41m5\x1b[33;43m_/   \x1b[34;44m~~~~~~~~~"
        "\x1b[0;37;43m \x1b[0m",
    "  \x1b[0;1;32;42m*\x1b[1C\x1b[0;37m= Wald\x1b[22C\x1b[1;34;44m~~~~~~~~~~\x1b[0m",
    "  \x1b[0;1;30m@ \x1b[0;37m= Felsen, Berge\x1b[14C\x1b[1;34;44m~~~~~~~~~\x1b[0m",
    "  \x1b[0;1;33m\\-_/| \x1b[0;37m= Weg, Klippen, Abgrenzungen  \x1b[1;34;44m~~~~\x1b[0"
        "m",
    "  \x1b[0;1;34;44m~\x1b[1C\x1b[0;37m= Wasser\x1b[27C\x1b[1;34;44m~~~\x1b[0m",
};

}  // namespace

void ShowMapGalbar() {
  if (AnsiForms())
    DrawAnsiMap(kMapGalbarAnsiTitle, 0, kMapGalbarAnsi);
  else
    DrawPlainMap("ZOX!ZUB v2.6FANTASY-LANDKARTE", 0, kMapGalbarPlain);
}

}  // namespace world
