// The routines of the festival ground: the shuttle service (3), the slot
// machine "Vozo-Kill" (22), the waterworks' stand (30) and the drunken
// clown's portrait (75).
#include <string>
#include <string_view>

#include "base/text.h"
#include "engine/art.h"
#include "platform/random.h"
#include "world/market/art/clown.ans.h"
#include "world/market/market.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

// The way back runs only after the festival: the teleporter is the way out.
void ShuttleService() {
  // One of these lines is picked per visit to the counter. They match the four vehicles of the
  // outward journey: bus, plane, submarine and tandem.
  static constexpr std::string_view kCrews[4] = {
      "Hinter ihr pennt der Busfahrer. Der Haarige von der Hinfahrt kaut am Lenkrad.",
      "Der Pilot steht immer noch vor der Pilotentoilette und wartet. Besetzt.",
      "Der neue Kapitaen vom UBoot sucht den Hausmeister. Der sucht den alten Kapitaen.",
      "Die Radler flicken das Tandem. Der Typ mit dem Schnabel schlaeft auf dem Sattel.",
  };
  ShowHeader();
  DoorWriteLn("[SHUTTLESERVICE] Am Rand des Festplatzes parken der Bus, das Flugzeug, das");
  DoorWriteLn("UBoot (in einer riesigen Badewanne) und das Tandem. Am Schalter sitzt die Frau,");
  DoorWriteLn("die vorhin die Tickets kontrolliert hat, und feilt sich die Naegel.");
  // The random number is used directly as the index, so its limit must equal the size of kCrews. A
  // fifth line needs both numbers raised.
  DoorWriteLn(kCrews[platform::Random(4)]);
  DoorNewLine();
  DoorWriteLn("\"Rueckfahrt? Die is erst nach den Festspielen, Schaetzchen. Also naechstes");
  DoorWriteLn("Jahr. Wer's eilig hat, nimmt den Teleporter da vorne.\"");
  DoorNewLine();
  // Nothing is charged or changed and no move is made; the text merely points the player to the
  // teleporter.
  PressEnter();
}

namespace {

// Used for the check in SlotMachines and for the payment in OneGame, so the two cannot drift
// apart. The screen text names the price separately.
constexpr int32_t kGamePrice = 1;
// Paid on top of the price already taken, so a win nets 4: 10 credits become 9, then 14. With even
// odds per shot, three hits come up once in 8 games, which returns 5/8 of a credit on average for
// each credit spent.
constexpr int32_t kJackpot = 5;

// One game: three shots at the pixel Vozo, the jackpot for three hits.
void OneGame() {
  // Relies on the caller having checked CanPay; there is no test here. The price is taken before
  // the first shot and so applies to every outcome.
  Pay(kGamePrice, Save::Later);  // saved after the game
  DoorNewLine();
  int hits = 0;
  for (int shot = 0; shot < 3; ++shot) {
    // Random(2) gives 0 or 1, and 0 counts as the hit.
    const bool hit = platform::Random(2) == 0;
    // A bool adds as 0 or 1. Hit, miss, hit gives 2, which ends in the consolation line below
    // without any money.
    hits += hit;
    DoorWriteLn(hit ? "  *PENG*  ... TREFFER! Der Pixel-Vozo quiekt." : "  *PENG*  ... daneben.");
  }
  DoorNewLine();
  if (hits == 3) {
    DoorWriteLn("VOZO-KILL!!! Der Automat dudelt eine Melodie und spuckt 5 Credits aus.");
    // Not saved here either, because the save below covers price and jackpot together.
    Earn(kJackpot, Save::Later);
  } else if (hits == 0) {
    DoorWriteLn("Der Pixel-Vozo lacht sich schlapp und winkt dir mit seinem Hotdog.");
  } else {
    DoorWriteLn("Nicht schlecht, aber Vozo ist zaeh. Der steht immer wieder auf.");
  }
  // Reached by all three outcomes, and placed before the wait so that the result is stored while
  // the player is still reading.
  SavePlayer();
  PressEnter();
}

}  // namespace

// Game after game until the player says no or runs out of credits.
void SlotMachines() {
  for (;;) {
    ShowHeader();
    DoorWriteLn("[VOZO-KILL] Ein bunt blinkender Automat. Auf dem Bildschirm torkelt ein kleiner");
    DoorWriteLn("Pixel-Vozo hin und her. Ein Spiel kostet 1 Credit: Drei Schuss, und wer dreimal");
    DoorWriteLn("trifft, kriegt 5 Credits raus.");
    DoorNewLine();
    // Read afresh on each pass, so the amount shown already includes the game just played.
    DoorWrite("Du hast " + base::IntToStr(gSession.Player.Money) + " C. Willste ne Runde spielen? (J/N) ");
    // Lower-case answers count too, since the key arrives in upper case.
    const uint8_t key = ReadUpperKey();
    if (key == 'N') {
      DoorNewLine();
      DoorWriteLn("Der Pixel-Vozo streckt dir die Zunge raus.");
      PressEnter();
      return;
    }
    // Any other key draws the offer again and costs nothing.
    if (key != 'J') continue;
    // Asked only after a yes, so a player without credits still sees the machine. It ends the
    // visit, as nothing in this loop could give him money before the next question.
    if (!CanPay(kGamePrice)) {
      DoorNewLine();
      DoorWriteLn("Du hast nicht genug Geld... Der Automat zeigt dir einen Vogel.");
      PressEnter();
      return;
    }
    OneGame();
  }
}

namespace {

// Shared by two cells of the cup below, so using it and taking it give the same text. It only
// prints: no item is handed out.
constexpr Cell kDrink = {TextNl, {"Du trinkst einen Becher Leitungswasser. Es schmeckt nach Rohr, ein bissel",
                                "nach Kanal und ganz hinten raus irgendwie nach Vozo. Der Mann im Blaumann",
                                "strahlt dich an: \"Lecker, nicht? Und alles aus eigener Herstellung!\""}};

}  // namespace

// No verb list is given here, unlike in the neighbouring rooms, so the cells must keep the default
// order. Judging by the replies it runs GO, USE, TALK, LOOK, TAKE, PUSH. BECHER and WASSER are two
// words for the same object.
constexpr Room kWasserwerksstand{
    .Location = "Wasserwerksstand",
    .Description =
        {
            "[WASSERWERKSSTAND] Der Stand der hiesigen Wasserwerke ist mit blauen Luft-",
            "ballons geschmueckt. Hinter dem Tresen steht ein Mann im Blaumann (1) und",
            "schenkt Becher (2) mit Leitungswasser aus. Auf einem Plakat (3) steht gross:",
            "\"WASSER - JETZT NOCH NASSER!\". Hinter dir ist der Festplatz (4).",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, MENU, LIST, STATUS, KARTE}),
            {.Objects = {
                {1, {"MANN"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"\"Probieren sie unser neues Wasser! Jetzt mit 10% weniger Chlor und 20% mehr",
                            "Wasser!\" Dann beugt er sich ueber den Tresen und fluestert: \"Unten im Kanal",
                            "haengt uebrigens ein Schild, das muesste mal wieder einer abstauben. Ich",
                            "trau mich da nicht runter, wegen der Ratten.\""}},
                  {Text, {"Ein freundlicher Mann im Blaumann mit einem Schnurrbart, in dem noch ein",
                          "paar Wassertropfen haengen. Auf seiner Muetze steht \"H2O - Wir machen nass\"."}},
                  TakeReply(), PushReply()}},
                {2, {"BECHER", "WASSER"},
                 {NoNeed(), kDrink, TalkReply("der Becher"),
                  {Text, {"Ein Plastikbecher mit klarem Wasser. Naja, fast klarem. Irgendwas schwimmt",
                          "da drin und winkt dir zu."}},
                  kDrink, {Text, {"Du schubst einen Becher um. Der Mann wischt seufzend den Tresen ab."}}}},
                {3, {"PLAKAT"},
                 {NoNeed(), UseReply(), TalkReply("das Plakat"),
                  {TextNl, {"\"WASSER - JETZT NOCH NASSER!\" Darunter steht ganz klein gedruckt: \"Das",
                            "Wasserwerk haftet nicht fuer Zuckerwattemunition, die mit Wasser vermischt",
                            "wurde.\""}},
                  TakeReply(), PushReply()}},
                Usual(4, "FESTPLATZ", To("Festplatz"), "der Festplatz"),
            }},
        },
};

void DrunkenClownPicture() {
  // Callers without ANSI get one line in place of the picture, as there is no plain version to
  // fall back on. Header and wait are left to the caller; ClownSays supplies both.
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[DER BESOFFENE CLOWN] *hicks*");
    return;
  }
  DoorWriteText(Art(art::market::kClown));
}

}  // namespace world
