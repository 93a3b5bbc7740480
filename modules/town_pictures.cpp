// Pictures of the external routines around the town centre: the female
// portrait (32), the player menu (47), the teleporter pad (48), the man
// in the dark alley (55), the character form (60), the teleporter (74).
#include <string>
#include <string_view>

#include "door/door.h"
#include "engine/room.h"
#include "modules/art.h"
#include "modules/routines.h"

namespace modules {

using door::DoorClrScr;
using door::DoorGotoXY;
using door::DoorWrite;
using door::DoorWriteLn;

// Clears the screen for each caller, but draws only for those with ANSI. Others are left with an
// empty screen and no substitute text, unlike in AlleyManPicture() and TeleporterPicture().
void FemalePortrait() {
  DoorClrScr();
  if (!engine::AnsiCaller()) return;
  // Each string is one row of the picture and the rows may differ in length, as blanks on the
  // right are simply left off. Dots on the left do count, because they hold the columns in line.
  // The f shapes beside the face form the word DU, so shifting a row there breaks the letters as
  // well as the portrait.
  DrawPixels({
      "..............................ccccccccccc",
      "..........................ccccccccccccccccccc",
      "........................cccc444444444444444cccc",
      ".......................ccc4444eeeeeeeeeee4444ccc",
      "......................ccc444eeeeeeeeeeeeeee444ccc",
      "......................cc444eeeeeeeeeeeeeeeee444cc",
      ".....................ccc44eeeeeeeeeeeeeeeeeee44ccc",
      ".....................ccc4ee66666eeeeeee66666ee4ccc",
      ".....................ccc4eeffbbfeeeeeeeffbbfee4ccc",
      ".....................ccc4eefb00feeeeeeef00bfee4ccc",
      ".ffff..f...f.........cc44eeeeeeeeeeeeeeeeeeee44cc",
      ".f...f.f...f.........cc44eeeeeeee6eeeeeeeeeee44cc",
      ".f...f.f...f.........cc44eeeeeee6ee6eeeeeeeee44cc",
      ".f...f.f...f.........cc444eeeeeeeeeeeeeeeeee444cc",
      ".f...f.f...f.........cc444eeeeeeddddddeeeeeee444cc",
      ".f...f.f...f.........ccc444eeeeeeddddeeeeeee444ccc",
      ".ffff...fff..........ccc4444eeeeeeeeeeeeeee4444ccc",
      ".....................cccc4444eeeeeeeeeeeee4444cccc",
      "......................cccc44444eeeeeeeee44444cccc",
      ".......................ccccc4444eeeeeee4444ccccc",
      "........................ccccc444eeeeeee444ccccc",
      "..........................ccc...6eeeee6...ccc",
      ".........................ccc.2222eeeee2222.ccc",
      "..........................2222222eeeee2222222",
      ".......................222222222222222222222222",
      ".....................2222222222222222222222222222",
  });
}

// Prints the frame, the thirteen numbered entries and an open prompt. It neither clears the screen
// nor asks AnsiCaller(), and it doesn't read the choice: all of that is left to the caller.
void PlayerMenuPicture() {
  // The position decides the number shown, which is the index plus one. Inserting an entry
  // renumbers those after it, and it also means changing the array size, the loop bound and the
  // index that picks the red entry.
  static constexpr std::string_view kEntries[13] = {
      "HiLFE",     "STATUS",        "LiST",           "CHECK MSG",     "BEFEHLE",
      "FREE SPEECH", "KiLL ME!",    "PWD AENDERN",    "SAVE YOUR GAME", "CHARAKTER NEUERSCHAFFEN",
      "ENTER MESSi", "WHOiSON",     "EXiT",
  };
  // Moves the cursor 19 columns to the right, so the frame begins in column 20. Each line needs it
  // again, because a new line starts at the left edge.
  const std::string indent = "\x1b[19C";
  // The frame uses the double-line characters of code page 437. One corner, 38 dashes and one
  // corner make 40 columns, and each line below has to fill the same 38 columns between its
  // borders.
  DoorWriteLn(indent + "\x1b[1;34m\xc9" + std::string(38, '\xcd') + "\xbb\x1b[0m");
  // The title has 9 blanks before and 5 after its 24 characters, which gives the 38 columns. The
  // blue background starts after the left border; the 0 in the next colour code switches it off
  // again before the right border is drawn.
  DoorWriteLn(indent + "\x1b[1;34m\xba\x1b[1;37;44m         DEIN PERSOENLICHES MENUE     \x1b[0;1;34m\xba\x1b[0m");
  DoorWriteLn(indent + "\x1b[1;34m\xcc" + std::string(38, '\xcd') + "\xb9\x1b[0m");
  for (int i = 0; i < 13; ++i) {
    const std::string number = std::to_string(i + 1);
    std::string text = std::string(kEntries[i]);
    // A blank, two digits, a dot and a blank use 5 of the 38 columns, leaving 33 for text and
    // padding. "HiLFE" gets 28 blanks, and the longest entry, with 23 characters, gets 10. An
    // entry must not exceed 33 characters: the subtraction is unsigned and would wrap to a huge
    // length.
    const size_t pad = 33 - text.size();
    // Index 6 is "KiLL ME!", shown to the player as number 7. It stands out in bright red while
    // the others are cyan.
    const std::string colour = i == 6 ? "\x1b[1;31m" : "\x1b[0;36m";
    // Numbers below 10 get a leading blank, so that 1 to 9 line up with the last digit of 10 to 13
    // and the right border stays straight.
    DoorWriteLn(indent + "\x1b[1;34m\xba \x1b[1;33m" + std::string(number.size() < 2 ? " " : "") + number +
                "\x1b[0;34m. " + colour + text + std::string(pad, ' ') + "\x1b[1;34m\xba\x1b[0m");
  }
  DoorWriteLn(indent + "\x1b[1;34m\xc8" + std::string(38, '\xcd') + "\xbc\x1b[0m");
  // Written without a line break, so the cursor stays behind the prompt for the input.
  DoorWrite(indent + "\x1b[1;37mDeine Wahl: \x1b[0m");
}

// Draws over whatever is on the screen: unlike the other pictures here it doesn't clear first, so
// a caller who wants an empty screen has to see to that. Without ANSI it does nothing at all.
void TeleporterPanel() {
  if (!engine::AnsiCaller()) return;
  DrawPixels(
      {
          "...........9bbbb9",
          "...........9bffb9",
          "...........1bbbb1",
          "...........9fbbf9",
          "...........9bbbb9",
          "...........9bffb9",
          "...........1bbbb1",
          "...........9fbbf9",
          "...........9bbbb9",
          "...........9bffb9",
          "........9999bbbb9999",
          "....77779999bbbb99997777",
          "..777778888888888888877777",
          ".77788888888888888888888777",
          "..777777777777777777777777",
          "....66666666666666666666",
      },
      26);
}

// The screen is cleared in either case, before the choice between picture and text, so both kinds
// of caller start from an empty page.
void AlleyManPicture() {
  DoorClrScr();
  // Callers without ANSI get one line of description in place of the drawing, and the early return
  // keeps the pixel rows away from them.
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[DER ALTE MANN] Der Alte mustert dich mit seinen trueben Augen...");
    return;
  }
  DrawPixels(
      {
          "..............888888888888",
          ".............88888888888888",
          ".............88888888888888",
          "............8888777777778888",
          "........88888888888888888888888",
          ".......8888888888888888888888888",
          "............6eeeeeeeeeeeeee6",
          "...........6eeeeeeeeeeeeeeee6",
          "...........6ee888eeeeee888ee6",
          "...........6eeef0eeeeeef0eee6",
          "..........e6eeeeeeeeeeeeeeee6e",
          "..........e6eeeeeee66eeeeeee6e",
          "...........6eeeeee6ee6eeeeee6",
          "...........67e7eeeeeeeeee7e76",
          "...........677fffffffffff7776",
          "...........6774f4f4f4f4f47776",
          "............677fffffffff7776",
          ".............67777777777777",
          "..............66777777766",
          "...........88888866666688888",
          ".........8888888888888888888888",
          ".......88888888887ff788888888888",
          "......888888888887ff7888888888888",
          ".....8888888888887ff78888888888888",
          ".....8888888888888778888888888888",
          ".....8888888888888888888888888888",
      },
      20);
}

// Unlike the pixel pictures, the form is drawn for both kinds of caller. Only the colour codes
// depend on ANSI; the positions and the text are the same. Inside the frame, rows 8 to 12 stay
// empty between the two blocks of text.
void CharacterForm() {
  DoorClrScr();
  const bool ansi = engine::AnsiCaller();
  // Returns the code for ANSI callers and an empty string otherwise, so the lines below need no
  // branch of their own. The result is a std::string because the pieces are joined with +,
  // starting from this value.
  const auto colour = [ansi](std::string_view code) { return ansi ? std::string(code) : std::string(); };
  DoorGotoXY(5, 3);
  // Two corners and 68 dashes cover columns 5 to 74, which is why the right border below is set at
  // column 74. The colour set here also holds for the sides and the bottom edge.
  DoorWrite(colour("\x1b[1;35m") + "\xc9" + std::string(68, '\xcd') + "\xbb");
  // Only the two border characters are written in each row from 4 to 15, between the top edge in
  // row 3 and the bottom edge in row 16. The space between them isn't filled.
  for (uint8_t row = 4; row <= 15; ++row) {
    DoorGotoXY(5, row);
    DoorWrite("\xba");
    DoorGotoXY(74, row);
    DoorWrite("\xba");
  }
  DoorGotoXY(5, 16);
  DoorWrite("\xc8" + std::string(68, '\xcd') + "\xbc");
  // The title has 27 characters and so runs from column 26 to 52, close to the middle of the
  // frame.
  DoorGotoXY(26, 4);
  DoorWrite(colour("\x1b[1;37m") + "~ CHARAKTER NEUERSCHAFFEN ~");
  // Text starts in column 8 and must end before the border in column 74, which leaves 66
  // characters. This line has 60 and ends in column 67.
  DoorGotoXY(8, 6);
  DoorWrite(colour("\x1b[0;36m") + "Neues Leben, neues Glueck! Der Doc hat dich zusammengeflickt");
  DoorGotoXY(8, 7);
  DoorWrite("und will nur wissen, wie du heisst und was du so treibst.");
  DoorGotoXY(8, 13);
  DoorWrite(colour("\x1b[0;35m") + "Deinen Kram, dein Geschlecht und dein Passwort behaeltst du.");
  DoorGotoXY(8, 14);
  DoorWrite("Geld, Kraft und Abenteuer gibt es frisch ab Werk.");
  // Puts the colours back to normal, so that later output doesn't inherit the magenta of the last
  // lines.
  DoorWrite(colour("\x1b[0m"));
}

// Both variants name the cabin and its warning sign. The ANSI one returns after its caption, so
// the longer description at the end is reached only without ANSI; a change to the sign's wording
// has to be made twice.
void TeleporterPicture() {
  DoorClrScr();
  if (engine::AnsiCaller()) {
    DrawPixels(
        {
            "................777777777777",
            ".............777777777777777777",
            "...........7778888888888888888777",
            "..........778889999999999999988877",
            ".........77889999999999999999998877",
            ".........7789bbbbbbbbbbbbbbbbbb9877",
            ".........789b333333333333333333b987",
            ".........789b333f33933333333333b987",
            ".........789b333339993333333333b987",
            ".........789b333333933333f33333b987",
            ".........769b3f3333333333333333b987",
            ".........789b333333333f33333333b987",
            ".........789b3333333f3333333333b987",
            ".........789b333333333333933f33b987",
            ".........789b333333333339993333b987",
            ".........789b3333f3333333933333b967",
            ".........789b33333333933f333333b987",
            ".........789b333333399933333333b987",
            ".........789b33f33333933333f333b987",
            ".........789b333333333333333333b987",
            ".........789bbbbbbbbbbbbbbbbbbbb987",
            "........7789999999999999999999999877",
            ".......778886888888888888888888888877",
            "......77777777777777777777777677777777",
            ".....6777777777777777777777777777777776",
            ".....6666666666666666666666666666666666",
        },
        16);
    // The second colour code stays in force across the line break and is reset only at the end of
    // the next line, so these two calls belong together.
    DoorWriteLn("\x1b[1;36m  [TELEPORTER] \x1b[0;36mEine rostige Kabine, in der es leise knistert. Auf einem");
    DoorWriteLn("  Schild steht: \"Benutzung nur mit Genehmigung der MUD-Leitung!\"\x1b[0m");
    return;
  }
  DoorWriteLn("[TELEPORTER] Eine rostige Kabine mit einer Glastuer, hinter der es leise");
  DoorWriteLn("knistert und blau flimmert. Ein paar Funken tanzen durch die Luft. Auf einem");
  DoorWriteLn("verbeulten Schild steht: \"Benutzung nur mit Genehmigung der MUD-Leitung!\"");
}

}  // namespace modules
