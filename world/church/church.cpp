// The church in front of the cemetery, run as a business: vending machines,
// the donation machine, the sub-priest who answers only after a donation
// and the high priest in a trance.

#include <initializer_list>
#include <string_view>

#include "base/text.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Runs the church around one shared value, gSession.DonationState. The donation machine sets it,
// the sub-priest reads it before he answers, and the portal clears it again after a small
// donation. Donating and ending a dialogue return MoveTo on the church itself, which enters the
// room afresh and plays the entry screen again; refusals and looks return Stay and do not. The
// conversations are loops around PlayerChoice and go on until the closing choice is made.
extern const Room kKirche;

// DonationState: no donation counts, the last one was 10 credits or less,
// the last one was more.
enum : uint8_t { kNoDonation = 0, kSmallDonation = 1, kBigDonation = 2 };

// Every entry, also anew after the donation and the dialogue.
Next EnterChurch(Visit&) {
  // Routine 5 serves plain and ANSI callers alike and pauses for a second and a half by itself, so
  // there is no key to wait for here. Stay then lets the room's own screen follow.
  CallRoutine(Routine::ChurchEntryScreen);
  return Stay();
}

// ---- the donation machine ----

Next DonationMachine(Visit&) {
  // Starts at 0 so that the loop runs at least once. Being an unsigned 16-bit value it cannot be
  // negative and ends at 65535.
  uint16_t amount = 0;
  // A result of 0 brings the page up again, with the current money. The loop has no other way out,
  // so whoever starts the machine leaves it after naming an amount.
  while (amount == 0) {
    ShowHeader();
    DoorWriteLn("Du gehst zum Spendenautomat.");
    DoorNewLine();
    DoorWriteLn("Du hast " + base::IntToStr(gSession.Player.Money) + " C");
    DoorWriteLn("Wieviel willst du spenden?");
    DoorNewLine();
    amount = door::DoorReadWord();
  }
  // The limit itself still counts as small: 10 gives kSmallDonation, 11 gives kBigDonation.
  if (amount > 10) {
    DoorWriteLn("Der Automat faengt an zu rattern und spuckt eine Quittung aus.");
    PressEnter();
    // Replaces the earlier state and does not add to it. Someone who gives 50 and later 5 ends
    // with a small donation, not with a big one.
    gSession.DonationState = kBigDonation;
  } else {
    DoorWriteLn("Der Automat beginnt zu rattern und spuckt eine Quittung aus. Dann bringt das");
    DoorWriteLn("Geraet ein mechanisch klingendes \"Geizhals\" heraus. Alle Leute in der Kirche");
    DoorWriteLn("drehen sich nach dir um und du laeufst rot an.");
    PressEnter();
    gSession.DonationState = kSmallDonation;
  }
  // No check against the cash: the church takes what is promised. Saved
  // with the next save.
  Pay(amount, Save::Later);
  // MoveTo, not Stay: the player enters the church anew, so EnterChurch runs before he sees the
  // room again.
  return MoveTo(kKirche);
}

// ---- the sub-priest ----

void PriestSays(std::initializer_list<std::string_view> lines) {
  // Both branches start a fresh page, since the portrait routine clears the screen and ShowHeader
  // begins the plain one. With the PressEnter at the end each call is one full page, which is why
  // the dialogues can call this several times in a row without pauses of their own.
  if (AnsiCaller())
    CallRoutine(Routine::SubPriestPicture);
  else
    ShowHeader();
  DoorWriteLines(lines);
  PressEnter();
}

// The menu's first part of the conversation. Each of the three real questions ends in a break,
// which leaves the switch but not the loop, so the menu returns.
Next ChurchQuestions() {
  for (;;) {
    // The limits 1 and 4 have to match the number of choices. Choice 4 has no case of its own and
    // falls to default, so a new question needs a higher limit, its own case and the farewell
    // moved to the last number.
    switch (PlayerChoice({"1. Warum gibt es hier so viele Automaten ?", "2. Wie lautet euer Glaubensbekenntnis ?",
                          "3. Was macht euer Oberpriester da ?",
                          "4. Aehmm ich habs mir ueberlegt, ich hab doch keine Fragen..."},
                         1, 4)) {
      case 1:
        // The reply already asks for further questions, so no separate page is needed before the
        // menu. Cases 2 and 3 put the player's thanks in between and ask again afterwards.
        PriestSays({"Nunja, wir Geistlichen gehen eben mit der Zeit. Hast du sonst noch Fragen ?"});
        break;
      case 2:
        PriestSays({"Nimm dir so viel du kannst und gib nichts ab... Mist, jetzt hab ich doch",
                    "wieder den Text vergessen... Ich meine natuerlich: Geben ist seeliger denn", "Nehmen."});
        PlayerSays({"Aha, danke.."});
        PriestSays({"Bitte, andere Fragen ?"});
        break;
      case 3:
        PriestSays({"Nun, er denkt darueber nach wie wir die Leute noch besser abzo.... aehmm",
                    "ich meine, wie wir Gott zu mehr Spenden verhelfen koennen."});
        PlayerSays({"Aha, danke..."});
        PriestSays({"Bitte, noch andere Fragen ?"});
        break;
      default:
        PriestSays({"Aha, na schoen..."});
        return MoveTo(kKirche);
    }
  }
}

// Works like ChurchQuestions, with two questions and the farewell as choice 3.
Next CemeteryQuestions() {
  for (;;) {
    ShowHeader();
    // Stands inside the loop, so the priest speaks up before each round. The answers below can
    // therefore end with the player's remark and need not invite another question.
    PriestSays({"Jaaa ?!?!"});
    switch (PlayerChoice({"1. Was tut der Mann da draussen auf dem Friedhof ?",
                          "2. Warum habt ihr das Klo auf dem Friedhof ?", "3. Aehm... doch keine Fragen dazu..."},
                         1, 3)) {
      case 1:
        PriestSays({"Ja, der Typ... er ist immer nur auf dem Friedhof, wenn keiner da ist, und",
                    "stiehlt dann die Gebisse der Toten."});
        PlayerSays({"Ahja..."});
        break;
      case 2:
        PriestSays({"Wir hatten kein Geld mehr, um uns ein besseres Klo zu besorgen, und das auch",
                    "noch einbaun zu lassen."});
        PlayerSays({"Aeh... ja.."});
        break;
      default:
        PriestSays({"Aha, na schoen..."});
        return MoveTo(kKirche);
    }
  }
}

// He answers only a player whose donation counts.
Next SubPriest(Visit&) {
  // Tests only whether a donation counts, so 1 credit opens the same dialogue as 1000. The size
  // matters later, at the portal.
  if (gSession.DonationState == kNoDonation) {
    CallRoutine(Routine::SubPriestWithoutDonation);
    // The refusal has shown its page and waited for a key within routine 4. Stay keeps the player
    // in the church without playing the entry screen again.
    return Stay();
  }
  PriestSays({"Was sind deine Fragen an mich, Bruder ?"});
  switch (PlayerChoice({"1. Ich hab einige Fragen zur Kirche...", "2. Ich hab einige Fragen zum Friedhof...",
                        "3. Danke, vorerst habe ich keine Fragen."},
                       1, 3)) {
    // The sub-dialogue's result is passed on as it is. Both dialogues end in MoveTo on the church,
    // so the player does not come back to the menu above but has to address the priest again.
    case 1: return ChurchQuestions();
    case 2: return CemeteryQuestions();
    default:
      PriestSays({"Bis zum naechsten Mal... Und vergiss nicht zu spenden !!"});
      return MoveTo(kKirche);
  }
}

// The plain caller gets the LOOK reply, the ANSI caller the portrait; both
// wait once more.
Next LookAtSubPriest(Visit&) {
  if (AnsiCaller())
    CallRoutine(Routine::SubPriestPicture);
  else
    ShowLookReply("der Unterspriester");
  // The portrait routine draws and returns without waiting, so this key press is what keeps the
  // picture on the screen.
  PressEnter();
  return Stay();
}

// ---- the portal ----

Next ThroughThePortal(Visit&) {
  // A small donation lasts until the player walks out this way. After giving 10 he may question
  // the priest repeatedly, but on his return he is turned away until he donates again. After
  // giving 11 the state stays kBigDonation and he is still answered.
  if (gSession.DonationState == kSmallDonation) gSession.DonationState = kNoDonation;
  return MoveTo("Friedhof");
}

// Used twice in the portal's row, for USE and for CLOSE, so both commands give the same reply.
constexpr Cell kPortalStaysOpen = {Text, {"Hoer mal, wenn die Leute wollen, das das Portal geschlossen ist, dann",
                                        "werden zu es schliessen."}};

// The eight verbs set the meaning of the cells by position. Only the portal's row fills all eight;
// the others stop after PUSH and leave CLOSE and OPEN without a cell. That works because those two
// verbs stand last, so a new verb is best added after them. The rows are not in numerical order:
// each carries its own number, which has to agree with the description. GO and USE on the donation
// machine start the same scene, whereas the sub-priest reacts to TALK and LOOK.
constexpr Room kKirche{
    .Location = "Friedhofskirche",
    .OnEntry = EnterChurch,
    .Description =
        {
            "Du stehst in der Mitte der Kirche. Links und rechts neben dir sind lange",
            "Sitzreihen (1) fuer die Glaeubigen. An einer Wand befindet sich eine Reihe",
            "von Automaten (2). Vorne steht der Unterpriester (3) mit einem Taschenrechner",
            "in der Hand. Etwas weiter hinten steht ein Spendenautomat (4).",
            "Am grossen Altar ganz vorne steht der Oberpriester, der allerdings gerade in",
            "eine Art Trance versunken zu seien scheint. Hinter dir befindet sich das",
            "Portal (5) zum Friedhof.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH", "CLOSE", "OPEN"},
             .Objects =
                 {
                     {4, {"SPENDENAUTOMAT"},
                      {Scene(DonationMachine), Scene(DonationMachine),
                       {Text, {"Du kannst hier nicht vor den Augen der Leute mit dem Automaten", "abhaun!"}},
                       TalkReply("der Spendenautomat"), LookReply("der Spendenautomat"), PushReply()}},
                     {3, {"UNTERPRIESTER"},
                      {Nothing(), Nothing(), TakeReply(), Scene(SubPriest), Scene(LookAtSubPriest),
                       {Text, {"Der Mann ist ein Heiliger. Das kannst du nicht machen."}}}},
                     {2, {"AUTOMATEN"},
                      {{Text, {"Es sind einige Automaten die Weihwasser, Beichten, den Entvampierisierer, den",
                               "Pfloecker und einige andere Sachen verkaufen."}},
                       {Text, {"Du solltest erst mal naeher rangehen, damit du einen Ueberblick hast, was",
                               "es fuer Automaten gibt."}},
                       TakeReply(), TalkReply("die Automaten"),
                       {Text, {"Du betrachtest die Automaten die an der Wand aufgereiht sind. Neben den ge-",
                               "braeuchlichen Getraenke- und Geldautomaten entdeckst du auch den Absolutions-",
                               "automaten, den Gebetsbuchspender und den Engelsgesang-Musikbox."}},
                       PushReply()}},
                     {1, {"REIHEN"},
                      {NoNeed(), UseReply(), {Text, {"Willst du Platz nehmen oder die Reihe mitnehmen!?!?"}},
                       TalkReply("die Reihe"), LookReply("die Reihe"), PushReply()}},
                     {5, {"PORTAL"},
                      {Scene(ThroughThePortal), kPortalStaysOpen, TakeReply(), TalkReply("das Portal"),
                       {Text, {"Das grosse Portal besteht aus zwei massiven Eichentueren und einer weniger",
                               "massiven Hundetuer. Die beiden Portalfluegel sind weit geoeffnet. Als du",
                               "nach draussen auf den Friedhof blickst entdeckst du einen Mann, der schein-",
                               "bar damit beschaeftigt ist einige der Graeber zu oeffnen..."}},
                       PushReply(), kPortalStaysOpen, {Text, {"Es ist bereits geoeffnet."}}}},
                 }},
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {"Du schaust dich nochmals um, kommst aber wieder zur gleichen Feststellung.",
                         "Die Church of Baal scheint ein kommerzielles Unternehmen zu sein, mit dem",
                         "Ziel den Menschen das Geld aus der Tasche zu ziehen."}}},
            }},
        },
};

// One entry, since the church is a single room; the cemetery outside is reached by its location
// name.
constexpr const Room* kRooms[] = {&kKirche};

}  // namespace
}  // namespace world

// Gives out the church as a view of the static list, in the same form as the other regions.
std::span<const engine::Room* const> world::ChurchRooms() { return world::kRooms; }
