// Routine 8: the telephone on Qoz's desk, with a speed-dial key for each
// of the prominent people he knows. His tax adviser lets slip the number
// of the tax book at the book terminal, which makes it orderable (saved,
// as the barkeeper who names it saves it).
#include <string>
#include <string_view>

#include "world/headquarters/headquarters.h"
#include "world/scene.h"

namespace world {

namespace {

// Shows a menu of speed-dial keys, plays the call that belongs to the key and comes back to the
// menu until the player hangs up. The enumerators count on from 1, so Pope is 2 and HangUp is 5,
// and they must agree with the numbers printed in QozTelephone, which compares the key read with
// them directly. Most calls are just text, but the tax adviser also changes the player's flags and
// saves them.
enum SpeedDial : uint8_t { Mayor = 1, Pope, SantaClaus, TaxAdviser, HangUp };

void Call(SpeedDial who) {
  ShowHeader();
  switch (who) {
    case Mayor:
      // The mayor bears the sysop's name from the configuration, so the length of this line varies
      // while the other lines are fixed.
      DoorWriteLn("*tuuut* *tuuut* ... \"Jaaa? Hier Buergermeister " + door::gDoor.Config.SysopName +
                  ". Ich hab grad");
      DoorWriteLn("keine Zeit, ich muss die Userliste putzen. Und ueberhaupt, woher haben sie");
      DoorWriteLn("diese Nummer?\" *klick*");
      break;
    case Pope:
      DoorWriteLn("\"Pronto? Hier ist der automatische Segensdienst. Fuer einen kleinen Segen");
      DoorWriteLn("druecken sie die 1, fuer einen grossen Segen die 2, fuer eine Beichte bleiben");
      DoorWriteLn("sie bitte in der Leitung...\" Nach zehn Minuten Warteschleifenmusik (Orgel)");
      DoorWriteLn("legst du entnervt auf.");
      break;
    case SantaClaus:
      DoorWriteLn("\"HO HO HO! Hier ist der Weihnachtsmann! Warst du auch immer artig?\"");
      DoorWriteLn("Du denkst kurz an die Sekretaerin und an die Voodoo-Puppe nebenan...");
      DoorWriteLn("\"Dachte ich mir. Dann gibts dieses Jahr wieder nur Socken. HO HO HO!\" *klick*");
      break;
    case TaxAdviser:
      DoorWriteLn("\"Kanzlei Raffke & Spar, Steuertricks aller Art, was kann ich fuer sie tun?\"");
      DoorWriteLn("Du verstellst deine Stimme und tust so, als waerst du Qoz. Der Steuerberater");
      DoorWriteLn("fluestert: \"Ah, Herr Qoz! Ihr Buch ist endlich lieferbar: 99 Ganz Legale");
      DoorWriteLn("Steuertips, die Extra-Ausgabe fuer Galbar. Bestellen sie es in der Buch-");
      DoorWriteLn("galerie, Nummer 2121. Aber psst... das ist nur fuer Stammkunden!\" *klick*");
      // A second call sets the same 1 again, so dialling repeatedly changes nothing further.
      session::gSession.Player.Flags[Flag::TaxBookKnown] = 1;
      // Saved here, before PressEnter waits below, so the number is kept even if the player goes
      // no further than this text.
      SavePlayer();
      break;
    case HangUp:
      break;
  }
  DoorNewLine();
  PressEnter();
}

}  // namespace

void QozTelephone() {
  for (;;) {
    ShowHeader();
    DoorWriteLn("[QOZs TELEFON] Du nimmst den Hoerer von Qoz`s Telefon ab. Statt Zahlen hat es");
    DoorWriteLn("nur ein paar Kurzwahltasten mit kleinen, handgeschriebenen Namensschildern:");
    DoorNewLine();
    DoorWriteLn("   1. Buergermeister");
    DoorWriteLn("   2. Segensdienst");
    DoorWriteLn("   3. Weihnachtsmann");
    DoorWriteLn("   4. Steuerberater (GEHEiM!!!)");
    DoorWriteLn("   5. Auflegen");
    DoorNewLine();
    DoorWrite("Welche Taste drueckst du? ");
    const uint8_t key = door::DoorReadByte();
    if (key == HangUp) return;
    // The range is tested before the cast, so Call gets 1 to 4 and no value outside the enum. Key
    // 3 plays Santa Claus; 0 or 9 falls through and the loop draws the menu again. 5 has already
    // returned above, without a further PressEnter.
    if (key >= Mayor && key < HangUp) Call(static_cast<SpeedDial>(key));
  }
}

}  // namespace world
