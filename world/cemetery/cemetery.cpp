// The cemetery off Mainstreet West: Vozo's crypt with its fitted kitchen,
// the outhouse, the graves with the flowers and Vozo's hot-dog stand.

#include <string_view>

#include "world/cemetery/cemetery.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Links six rooms into a small area with the cemetery as its hub: crypt, outhouse, graves and
// hot-dog stand open from there and lead back, while the kitchen lies behind the crypt. The rooms
// name one another in both directions, so they are declared together before the first table; a
// link can use the address of a room that is defined further down. Most commands are plain table
// cells. Three scenes run code, and of these BuyHotDog is the one that changes what the player
// owns, while Outhouse and Flowers show text and return.
extern const Room kFriedhof, kGruft, kEinbaukueche, kKlo, kHotDogStand, kGraeber;

// ---- the cemetery ----

// ANSI callers get the whole screen from routine 23, header included.
void CemeteryScreen(Visit&) {
  // Routine 23 writes the header, the picture and the description by itself. The early return
  // keeps the plain text below from being written a second time under it.
  if (AnsiCaller()) {
    CallRoutine(Routine::CemeteryFullScreen);
    return;
  }
  // Plain callers get header and text here. A new exit therefore has to be described both in these
  // lines and in the ANSI picture.
  ShowHeader();
  DoorWriteLn("[FRiEDHOF] Du stehst auf dem Friedhof. Beim genaueren Hinsehen");
  DoorWriteLn("siehst du, das die Graeber (3) geoeffnet sind. Ausserdem weisst eine riesige");
  DoorWriteLn("Leuchtreklame auf den Eingang zu Vozo`s Gruft (1) hin. In einer Ecke des");
  DoorWriteLn("Friedhofes siehst du ein altes (Plums)Klo (2). Vor dem Friedhof steht auch noch");
  DoorWriteLn("eine alte Kirche (5). Hinter dir ist das warme Licht der Strasse (4) zu sehn.");
}

// The screen comes from CemeteryScreen, so there is no .Description. No .Verbs are given either;
// the rows rely on the default order, which can be read off the cells as GO, USE, TALK, LOOK,
// TAKE, PUSH. In row 3, for instance, the first cell leads to the graves and the fourth is the
// text for LOOK. Rooms defined in this file are linked by object, the street and the church by
// location name, so those two strings must match the names of their rooms exactly.
constexpr Room kFriedhof{
    .Location = "Friedhof",
    .NewLineAfter = false,
    .Screen = CemeteryScreen,
    .Prompt = kPromptDu,
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({MENU, LIST, STATUS, KARTE, EXIT, HILFE, TALKTO, SAY}),
            {.Objects = {
                Usual(1, "GRUFT", To(kGruft), "die Gruft"),
                Usual(2, {"PLUMSKLO", "KLO"}, To(kKlo), "das Klo"),
                // LOOK shows a text of its own in rows 3 to 5.
                {3, {"GRAEBER", "GRAB"},
                 {To(kGraeber), UseReply(), TalkReply("das Grab"),
                  {TextNl, {"Es sind einige feuchte, nach Leiche stinkende Graeber... was hast du erwartet?"}},
                  TakeReply(), PushReply()}},
                {4, {"STRASSE"},
                 {To("Mainstreet"), UseReply(), TalkReply("die Mainstreet"),
                  {TextNl, {"Du siehst die hell beleuchtete Mainstreet, auf der relativ wenig los ist.",
                            "Ein Irrer Busfahrer rast auf der Strasse in seinem Bus mit sehr hohem Tempo", "rum`"}},
                  TakeReply(), PushReply()}},
                {5, {"KIRCHE"},
                 {To("Friedhofskirche"), UseReply(), TalkReply("die Kirche"),
                  {Text, {"Es ist ein prachtvolles, sehr altes, und sehr bemaltes Gebaeude, das schon",
                          "min. 300 Jahre steht."}},
                  TakeReply(), PushReply()}},
            }},
            // The way to the hot-dog stand, which the street gives none: the
            // sector map shows it beside the crypt, the ANSI screen as (6).
            {.Lines = {
                {{"GO 6", "GO STAND", "GO HOTDOG", "GO HOTDOGS", "GO HOTDOG STAND", "GO HOT DOG STAND",
                  "GO VOZO BURGER"},
                 To(kHotDogStand)},
            }},
        },
};

// ---- Vozo's crypt and its kitchen ----

constexpr Room kGruft{
    .Location = "Indys Gruft",
    .Description =
        {
            "[VOZO`S GRUFT] Du betrittst Vozo`s Gruft. Es ist ein modriger, alter Ort.",
            "In einer Ecke erspaehst du ein paar Plakate (1), ansonsten steht in der Gruft",
            "nur ein Tisch, ein Stuhl und eine Einbaukueche (2). Keine Spur von einem",
            "Sark-O-Pharg oder aehnlichem.....Hinter dir liegt der Friedhof (3)",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            {.Lines = {
                {{"GO 1", "LOOK PLAKATE"},
                 {TextNl, {"Auf verschiedenen Wahl-Plakaten steht: vOZO FOR PRAESIDENT,",
                           "(Q)WAEHLT vOZO & WAEHLT DIE ZUKUNFT und aehnliche Slogans ....",
                           "Was fuer ein gequwirlter Mist...."}}},
                {{"GO 2", "GO EINBAUKUECHE", "LOOK EINBAUKUECHE"}, To(kEinbaukueche)},
                {{"GO 3", "GO FRIEDHOF"}, To(kFriedhof)},
            }},
            Globals({LIST, STATUS, EXIT, KARTE, MENU, HILFE, TALKTO, SAY}),
        },
};

// A dead end with one exit, the crypt. GO 1 and GO GRUFT are whole command lines, so another
// wording for the way back needs an entry of its own in that list.
constexpr Room kEinbaukueche{
    .Location = "Einbaukueche",
    .Description =
        {
            "[EINBAUKUECHE] Du stehst vor einer blankpolierten Einbaukueche.",
            "Im Abfluss siehst du eine Ratte, was in einer Gruft nicht un-",
            "ueblich ist... Hinter dir liegt Vozo`s Gruft (1)",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            {.Lines = {{{"GO 1", "GO GRUFT"}, To(kGruft)}}},
            Globals({EXIT, KARTE, LIST, STATUS, HILFE, TALKTO, SAY, MENU}),
        },
};

// ---- the outhouse ----

// Two questions answered by a key each. A key other than J or N ends the
// scene until a J to the first or an N to the second has been answered;
// from then on it asks the same question again.
Next Outhouse(Visit&) {
  // Shared by both questions and not reset in between, so an answer to the first affects the
  // second. Three runs show it: X at once leaves the outhouse; N, then X leaves at the second
  // question; J, N, X asks the second question again, because the J has cleared the flag.
  bool firstAnswer = true;
  for (;;) {  // question 1
    ShowHeader();
    DoorWriteLn("[IM KLO] Willst du wirklich mit deiner Hand in die tiefen Abgruende");
    DoorWriteLn("des Klo abtauchen? (J/N)");
    // ReadUpperKey delivers capitals, so the comparisons with J and N cover small letters as well.
    const uint8_t key = ReadUpperKey();
    // N is the way on to question 2. It leaves the flag as it is, so a player who has only
    // answered N can still leave there with another key.
    if (key == 'N') break;
    if (key == 'J') {
      DoorNewLine();
      DoorWriteLn("Du bist echt ein Schwein. Du kannst doch nicht soeinfach ins ");
      DoorWriteLn("Klo greifen!");
      DoorNewLine();
      PressEnter();
      // From here on a stray key repeats the question; the loop is then left by N alone.
      firstAnswer = false;
    } else if (firstAnswer) {
      // Ends the whole scene, not just this loop, so the second question is skipped.
      return Stay();
    }
  }
  for (;;) {  // question 2
    // The second question clears the screen itself and writes no header, unlike the first.
    // Clearing inside the loop gives a repeated question a fresh page.
    door::DoorClrScr();
    DoorNewLine();
    DoorWriteLn("Beim Zurueckgehen vom Klo faellt deine Brieftasche hinein. Du");
    DoorWriteLn("bist gezwungen hineinzugreifen.");
    DoorWriteLn("Du greifst tiiiiiiiieeeeeeeeeef ins Klo... Nachdem dein Arm den Grund");
    DoorWriteLn("erreicht hat, findest du deine Brieftasche wieder + einen Gutschein(fuer");
    DoorWriteLn("vOZO BURGER.");
    DoorWriteLn("Willst du aus dem Klo auftauchen? (J/N)");
    const uint8_t key = ReadUpperKey();
    if (key == 'J') {
      DoorNewLine();
      DoorWriteLn("Beim Rausziehn deines Armes stoesst du an die Spuelung (merkwuerdiger");
      DoorWriteLn("weise an diesem Plumsklo vorhanden, hehehaha) und wirst voll ins");
      DoorWriteLn("ins Klo gezogen. Nachdem du wieder rausgestiegen bist, reibst du");
      DoorWriteLn("dich mir Kopierer-gefaelschtem-Klopapier ab.");
      PressEnter();
      // J ends the scene whatever the flag says. Once the flag is false it is the one answer that
      // does, since N and other keys go round again.
      return Stay();
    }
    if (key == 'N') {
      DoorNewLine();
      DoorWriteLn("Du verweilst noch eine Weile mit deiner Hand im Klo (was fuer ein perverses");
      DoorWriteLn("Schwein du doch bist....;).");
      PressEnter();
      // Has an effect only when the player came here without a J at question 1; otherwise the flag
      // is false already.
      firstAnswer = false;
    } else if (firstAnswer) {
      return Stay();
    }
  }
}

// The scene hangs on three complete command lines, among them the German BENUTZE KLO. They stand
// in one list so that all three start the same Outhouse scene.
constexpr Room kKlo{
    .Location = "Im Klo",
    .Description =
        {
            "[DAS KLO] Du stehst vor einem alten, stinkendem Plumsklo (1).",
            "Man sieht ihm an, das es schon oft benutzt wurde.",
            "Hinter dir liegt der nicht _so_ stinkende Friedhof (2)",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            {.Lines = {
                {{"USE 1", "USE KLO", "BENUTZE KLO"}, Scene(Outhouse)},
                {{"GO 2", "GO FRIEDHOF"}, To(kFriedhof)},
            }},
            Globals({LIST, STATUS, EXIT, KARTE, HILFE, TALKTO, SAY, MENU}),
        },
};

// ---- the graves ----

Next Flowers(Visit&) {
  // The header has to come first, as routine 73 draws the flowers without one. That routine
  // returns at once for plain callers, so no ANSI check is needed here, and the text below serves
  // both kinds of caller.
  ShowHeader();
  CallRoutine(Routine::GraveFlowers);
  DoorWriteLn("[BLUMEN AM GRAB] Du steckst deinen Richkolben tiiiieeef in den Blumen-");
  DoorWriteLn("kelch hinein. Der Pollen ruft bei dir eine allergische Reaktion aus.");
  DoorWriteLn("Du verschwindest lieber....<HATSCHI>");
  DoorNewLine();
  PressEnter();
  return Stay();
}

// GO 1, LOOK 1 and LOOK BLUMEN share one entry, so walking to the flowers and looking at them play
// the same scene. The way back is the second entry and carries the number 2 from the description.
constexpr Room kGraeber{
    .Location = "Graeber",
    .Description =
        {
            "[GRAEBER] Du schaust dir die Graeber naeher an und entdeckst,",
            "das den Skeletten die Gebisse fehlen. An einem Grab wachsen",
            "liebliche Blumen (1). Hinter dir ist der nicht _ganz_ so liebliche",
            "Friedhof (2).",
        },
    .Prompt = kPromptDu,
    .Map = ShowMapSectorA,
    .Commands =
        {
            {.Lines = {
                {{"LOOK BLUMEN", "GO 1", "LOOK 1"}, Scene(Flowers)},
                {{"GO 2", "GO FRIEDHOF"}, To(kFriedhof)},
            }},
            Globals({EXIT, HILFE, TALKTO, SAY, KARTE, LIST, STATUS, MENU}),
        },
};

// ---- Vozo's hot-dog stand ----

constexpr int32_t kHotDogPrice = 10;

// Vozo keeps the money also when the buyer cannot carry the hot dog.
Next BuyHotDog(Visit&) {
  // The header is written before the picture, so the drawing goes onto the finished page, and the
  // texts of both outcomes follow it.
  ShowHeader();
  ShowPictureRightHalf();
  // The check and the later Pay use the same constant, so the amount tested and the amount taken
  // cannot drift apart. With 7 credits against a price of 10 the buyer gets the refusal and leaves
  // with his money untouched.
  if (!CanPay(kHotDogPrice)) {
    DoorWriteLn("Du hast nicht genug Geld .... Bloedmann!");
    PressEnter();
    return Stay();
  }
  DoorWriteLn("Oki ... du bekommst son Teil... aba verdirb dir nicht den Magen...");
  DoorWriteLn("Schadensersatz klagen werden nicht angenommen!");
  DoorNewLine();
  PressEnter();
  // The hot dog is handed over before the money is taken. The result of GiveItem is not looked at,
  // so Pay runs in either case, and a save made by Pay comes after both changes.
  GiveItem("Hotdog");
  Pay(kHotDogPrice);
  return Stay();
}

// BUY is the second verb here, so the second cell of each row answers it: the purchase for the hot
// dog, Nothing() for the cemetery. With seven verbs each row needs seven cells; a missing one
// would shift the later replies to the wrong verbs. The number 1 in row 1 is what makes the
// advertised BUY 1 work beside BUY HOTDOG.
constexpr Room kHotDogStand{
    .Location = "HotDog Stand",
    .Description =
        {
            "[vOZO BURGER] Du stehst vor einem relativ altem Hot Dog Stand.",
            "Hinter dem Tresen steht ein altes, gruenes, verschimmeltes Maennchen.",
            "Beim genaueren hinsehn erkennsv du das es Vozo ist. (Damit verdient er",
            "also sein Geld). Eine Auswahl von verschimmelten Hot Dogs liegt auf",
            "dem Tresen. Er bietet diese *Dinger* zum Verkauf an (BUY HOTDOG/1)",
            "Hinter dir ist der nicht _so_ verschimmelte FRiEDHOF (2)...",
        },
    .Prompt = kPromptDu,
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, MENU, LIST, STATUS, KARTE}),
            {.Verbs = {"GO", "BUY", "USE", "TALK", "LOOK", "TAKE", "PUSH"},
             .Objects =
                 {
                     {1, {"HOTDOG"},
                      {NoNeed(), Scene(BuyHotDog), UseReply(), TalkReply("Die Hotdogs"), LookReply("Die Hotdogs"),
                       TakeReply(), PushReply()}},
                     {2, {"FRIEDHOF"},
                      {To(kFriedhof), Nothing(), UseReply(), TalkReply("Der Friedhof"), LookReply("Der Friedhof"),
                       TakeReply(), PushReply()}},
                 }},
        },
};

// The order here does not follow the numbers on the cemetery screen; those are set in the rows of
// kFriedhof. A new room needs an entry here as well as a link, because To() alone does not add it
// to what CemeteryRooms returns.
constexpr const Room* kRooms[] = {&kFriedhof, &kGruft, &kEinbaukueche, &kKlo, &kHotDogStand, &kGraeber};

}  // namespace
}  // namespace world

// Passes out the pointers as a view, without copying a room. The qualified name requires that an
// included header has declared the function in namespace world.
std::span<const engine::Room* const> world::CemeteryRooms() { return world::kRooms; }
