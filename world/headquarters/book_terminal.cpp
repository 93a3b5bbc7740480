// The book terminal behind FLiMMoR's laptop: FLiMMoR's world (behind an
// access number), and the book gallery where a book is looked up by its ID
// and the tax book ordered, paid from the bank account or in cash.
#include "world/headquarters/book_terminal.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "world/scene.h"

namespace world {
namespace {

constexpr int32_t kTaxBookPrice = 25;

enum class Screen { Menu, Gallery, IdEntry, TaxBook, Office };

// The way into FLiMMoR's world: the access number, the passage behind the
// cupboard and the loading screen that ends at the not-available sign.
Screen FlimmorsWorld() {
  DoorWrite("ENTER THE RIGHT NUMBER TO AXS [2 Stellen]: ");
  if (door::DoorReadLong() != door::gDoor.Config.BookAccess) return Screen::Office;
  DoorNewLine();
  DoorWriteLn("Hinter dir oeffnet sich ploetzlich die Schranktuer, und ein Gang wird frei-");
  DoorWrite("gelegt... Willst du in die Tiefen, dunklen Abgruende gehn? [J/N]");
  if (door::UpCase(std::string(1, static_cast<char>(door::DoorReadKey()))) == "N") return Screen::Menu;
  ShowHeader();
  DoorWriteLn("ENTERiNG FLiMMoRS-World... Please Wait...");
  DoorNewLine();
  DoorWrite("CHECKiNG DAT FiLES ");
  PauseMs(400);
  DoorWriteLn("...OKi");
  DoorWrite("LOADiNG FLiWRLD.WAD [");
  for (int i = 0; i < 10; ++i) {
    DoorWrite("\xfa");
    PauseMs(350);
  }
  DoorWriteLn("] LOADED");
  ShowNotAvailable();
  return Screen::Menu;
}

Screen Menu() {
  ShowHeader();
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn("  1. FLiMMoR\x60s WORLD");
  DoorWriteLn("  2. BUCH BESTELLUNG");
  DoorWriteLn("  3. EXiT");
  switch (door::DoorReadByte()) {
    case 1: return FlimmorsWorld();
    case 2: return Screen::Gallery;
    case 3: return Screen::Office;
    default: return Screen::Menu;
  }
}

Screen Gallery() {
  const std::string indent(12, ' ');
  const std::string rule(49, '\xcd');
  ShowHeader();
  DoorNewLine();
  DoorWriteLn(indent + "\xc9" + rule + "\xbb");
  DoorWriteLn(indent + "\xba  WELCOME! YOU ARE CONNECTED TO THE BOOKGALERiA  \xba");
  DoorWriteLn(indent + "\xc8" + rule + "\xbc");
  DoorNewLine();
  DoorWriteLn("     WiE GEHT DiE BUCHBESTELLUNG?");
  DoorWriteLn("         1. ID Nummer eingegen");
  DoorWriteLn("         2. Geld ueberweisen");
  DoorWriteLn("         3. Das Buch wird ausgedruckt");
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn("        [1] Buch bestellen               [2] Exit");
  DoorWrite(" ENTER COMMAND$:");
  switch (door::DoorReadByte()) {
    case 1: return Screen::IdEntry;
    case 2: return Screen::Menu;
    default: return Screen::Gallery;
  }
}

// A sold-out book: its four lines, each followed by an empty line.
void BookPage(std::initializer_list<std::string_view> lines) {
  ShowHeader();
  DoorNewLine();
  DoorNewLine();
  for (std::string_view l : lines) {
    DoorWriteLn(l);
    DoorNewLine();
  }
  PressEnter();
}

Screen IdEntry() {
  ShowHeader();
  DoorWrite("Gib die ID des Buches ein: [0 to exit]");
  // Book numbers are compared on the low 16 bits of the number read.
  switch (static_cast<uint16_t>(door::DoorReadLong())) {
    case 0: return Screen::Gallery;
    case 110:
      BookPage({"                     - Das Kamasutra -", "            Die Kunst der Liebe - 1900 Stellungen",
                " 199,- C; 512 Seiten, 400 Farbfotos", "AUSVERKAUFT"});
      return Screen::IdEntry;
    case 3243:
      BookPage({"                   The Complete MS DOSE Saga",
                "         Die tollkuehne Raumschiffcrew ist wieder da!", "    253 Teile, Jedes Heft 5,- C, Text",
                "AUSVERKAUFT, WEGEN UNERWARTET HOHER NACHFRAGE NEUE AUSGABE"});
      return Screen::IdEntry;
    case 2121: return gSession.Player.Flags[Flag::TaxBookKnown] != 0 ? Screen::TaxBook : Screen::IdEntry;
    default: return Screen::IdEntry;
  }
}

void Delivered() {
  DoorWriteLn("Das Buch wird ihnen in Kuerze zugestellt.");
  gSession.Player.Flags[Flag::BookWaiting] = 1;
  gSession.Player.Flags[Flag::TaxBookKnown] = 0;
}

// The order: from the account when it holds the price, else in cash.
// Nothing is saved here.
void Order() {
  auto& p = gSession.Player;
  ShowHeader();
  DoorWriteLn("Konto Wird Gecheckt....WAiT...");
  if (p.BankBalance >= kTaxBookPrice) {
    DoorWrite("GELD wird Ueberwiesen....");
    PauseMs(1500);
    DoorWriteLn("OK");
    Delivered();
    p.BankBalance -= kTaxBookPrice;
  } else {
    DoorWrite("Du hast nicht genug Geld auf deinem Konto... BARGELD ZAHLUNG [J/N] ");
    DoorWriteLn("J");  // answered for the player
    DoorWriteLn("CHECKE DEiNE BRiEFTASCHE..");
    if (CanPay(kTaxBookPrice)) {
      DoorWrite("GELD wird Eingezahlt....");
      PauseMs(1500);
      DoorWriteLn("OKi");
      Delivered();
      Pay(kTaxBookPrice, Save::Later);
    } else {
      DoorWriteLn("Du hast nicht genug Geld bei dir....");
    }
  }
  PressEnter();
}

Screen TaxBook() {
  ShowHeader();
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn("                          99 Ganz Legale Steuertips/Tricks");
  DoorWriteLn("                       EXTRA-AUSGABE fuer Gebiet in/um Galbar");
  DoorNewLine();
  DoorWriteLn("     500 Seiten, 25,- C, 200 Fotos");
  DoorNewLine();
  DoorWriteLn(" [1] Bestellen   [2] Exit");
  switch (door::DoorReadByte()) {
    case 1:
      Order();
      return Screen::TaxBook;
    case 2: return Screen::IdEntry;
    default: return Screen::TaxBook;
  }
}

}  // namespace

Next BookTerminal(Visit&) {
  Screen at = Screen::Menu;
  for (;;) {
    switch (at) {
      case Screen::Menu: at = Menu(); break;
      case Screen::Gallery: at = Gallery(); break;
      case Screen::IdEntry: at = IdEntry(); break;
      case Screen::TaxBook: at = TaxBook(); break;
      case Screen::Office: return MoveTo("FLiMMoRs Buero");
    }
  }
}

}  // namespace world
