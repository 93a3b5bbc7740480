// The harbour and the contact man in its shadow: the agent mission's
// recruiting, its report and payments, and his word for every step.
//
// Mission steps (PlayerRecord::Mission):
//   0  not recruited                      7  sent to the cave in Galbar (routine 31)
//   1  recruited: smuggling in Niberun    8  chased out by the bear (the cave)
//   2  knows the contact in the inn       9  knows the bear in the cave is a hologram
//   3  the rats in the cellar are dead    10  found the room behind the bear (the cave)
//   4  reported and paid                  11  has switched off the lab's shield (the cave)
//   5  on the second case (Professor X)   12  has made the shrunk man big again
//   6  has copied the sketches in the lab 13  solved: no more cases

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/random.h"
#include "world/harbour/harbour.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

// Plays the talks with the contact man, chosen by how far the mission has got. TALK MANN in the
// harbour's command table starts ContactMan, which reads the player's Mission step and hands over
// to one scene; that scene writes the dialogue, raises the step where the case moves on and
// returns where the player goes next. The step in gSession.Player is the state these scenes share,
// so it has to be raised before the record is saved. AgentSays draws the portrait first, which
// clears the screen, and waits for a key last, so text meant to be read before it needs a
// PressEnter of its own.
void AgentSays(std::initializer_list<std::string_view> lines) {
  AgentPortrait();
  DoorWriteLines(lines);
  PressEnter();
}

namespace {

// Declared ahead because the scenes move back to this room, while the room's command table further
// down points at ContactMan and so has to come after them.
extern const Room kHafen;

// ---- who says what ----

// A choice where every number is an answer.
void AnyChoice(std::initializer_list<std::string_view> lines) { PlayerChoice(lines, 0, 255); }

// ---- the steps ----

void Briefing() {
  // A function of its own so that Recruiting can play it again when the player asks. It changes no
  // state, so repeats have no effect on the mission.
  AgentSays({"Nagut, hier ist dein Auftrag!"});
  PlayerSays({"Ja?"});
  AgentSays({"Also es gibt einen Schmugglerring in Castle Niberun. Dein Auftrag ist",
             "herauszufinden wo die naechste Schmuggelaktion laeuft. Verstanden?"});
}

Next Recruiting() {
  auto& p = gSession.Player;
  PlayerSays({"Hallo!"});
  AgentSays({"Pssst! Meine Oma hat eine Fahrkarte nach Singapur geleast..."});
  // The result is dropped: whatever number is typed, the talk goes on with the same next line.
  AnyChoice({"1. Wie bittte....?", "2. Was is los....?", "3. Was wolln sie.?"});
  AgentSays({"Meine Oma hat eine Fahrkarte nach Singapur geleast..."});
  AnyChoice({"1. Was?", "2. Was??", "3. Was???", "4. Haeh?"});
  AgentSays({"MANN ! Wie heisst die Antwort??"});
  // Answer 1, the admission of having forgotten, is the one that leads on; 2 and 3 end the talk.
  // The step is still 0 then, so the next TALK MANN starts the recruiting from the top.
  if (PlayerChoice({"1. Oehhmm ... hab ich vergessen.", "2. Ich weiss nicht was sie meinen.",
                    "3. Gute Frage...wolln sie bei HaudenZonk mitmachen?"},
                   1, 3) != 1) {
    AgentSays({"Bloedmann! Zisch ab!"});
    return MoveTo(kHafen);
  }
  // The briefing comes before the question, so it is heard at least once. Answer 1 plays it again;
  // with the range held to 1 and 2, leaving the loop means the player has accepted.
  do Briefing();
  while (PlayerChoice({"1. Wie war das nochmal ???", "2. Aehm ... ok..."}, 1, 2) == 1);
  // Accepted: held in memory until the next save.
  p.Flags[Flag::SmugglingAccepted] = 1;
  p.Mission = Step::Recruited;
  p.Experience = Wrapped(p.Experience, 100);
  return MoveTo(kHafen);
}

// Steps 1, 2 and 5: no report yet.
Next NoNews() {
  // Either greeting comes with an even chance. Neither touches the step or the record, so the
  // player can ask as often as he likes without losing anything.
  if (platform::Random(2) == 0) {
    ShowHeader();
    DoorWriteLn("Du trittst in den Schatten und sprichst den Mann an.");
    PressEnter();
    AgentSays({"Die U-Bahn aus Himmelsburg kommt mit Verspaetung!"});
    PlayerSays({"Haeh..."});
    AgentSays({"Oh Mann, was hat der ISRS wieder mal fuer einen Trottel geschickt. Also",
               "hast du die Infos?"});
    PlayerSays({"Nee!"});
    AgentSays({"Was?? Hau ab und komm nicht wieder ehe du nicht die Infos hast!!"});
  } else {
    ShowHeader();
    DoorWriteLn("Du trittst ein weiteres Mal in den Schatten und sprichst den Mann an.");
    PressEnter();
    AgentSays({"Fuenf kleine Holzsaegerlein saegt... Oh du bist es. Was ist mit den Infos?"});
    PlayerSays({"Ich bin kurz davor sie zu bekommen..."});
    PlayerSays({"Hau schon ab!"});  // his words, under the player's own portrait
  }
  return MoveTo(kHafen);
}

// Step 3: the report, the expenses and the payment; step 4 either way.
Next Report() {
  // The money depends on the answer about the expenses: 1 to 4 bring 3 credits and then 1000, 1003
  // in all, while 5 brings the 1000 alone. Experience grows by 200 in both cases.
  auto& p = gSession.Player;
  AgentSays({"Du bist fertig mit deinem Auftrag????? Man, das haette ich Dir eigentlich",
             "gar nicht zugetraut..."});
  PlayerSays({"JAAAA!!! Aber ich habe die Infos.. das geschmuggelte Zeug steht im Keller",
              "des Castle-Niberun-Rasthaus."});
  AgentSays({"Hej, sehr gut. Ich habe noch einen Auftrag fuer dich!"});
  PlayerSays({"Warte mal, was is mit meinem Geld?"});
  AgentSays({"Was fuer Geld? Du arbeitest im Dienste der Regierung.  Du kriegst eine gross-",
             "zuegige Aeehh... nun... eine Pension eben...und.. oehm... du bekommst kosten-",
             "los Drinks auf Geheimdienstpartys. Sobald es eine gibt, werden wir dich be-",
             "nachrichtigen"});
  PlayerSays({"Aeh...ich hatte aber Spesen! Die will ich zurueckerstattet haben!"});
  AgentSays({"Wieviel hast du denn ausgegeben?"});
  const uint8_t spent =
      PlayerChoice({"1. 1 Mill. C", "2. 10.000  C", "3. 1000    C", "4. 100     C", "5. n Playboy Abo"}, 1, 5);
  if (spent == 5) {
    AgentSays({"Das haettest du wohl gerne, aber egal... du bekommst 1000 C und mehr nich!!"});
    p.Experience = Wrapped(p.Experience, 200);
    // Step 4 is on record before the 1000 credits are paid, so the report cannot be given twice:
    // from now on ContactMan leads to SecondCase. This branch has no small payment that would
    // write the record, hence the SavePlayer.
    p.Mission = Step::Paid;
    SavePlayer();
  } else {
    AgentSays({"Das is mir ja eh egal... du bekommst 3 C"});
    // Experience and step are set before Earn because Earn writes the record; set after it, they
    // would stay in memory until a later save.
    p.Experience = Wrapped(p.Experience, 200);
    p.Mission = Step::Paid;
    Earn(3);  // saved with the step
    PlayerSays({"Drei Credits ?? Drei poplige Credits ??? Jetzt hoern sie mir mal zu !!",
                "Mir stehen mindestens 1000 C zu !!!! Und wenn sie mir die nicht geben,",
                "mach ich, sag ich, geh ich ... aehh..."});
    AgentSays({"Na was machen sie dann, haehh ?"});
    PlayerSays({"Dann erzaehl ich ihrem Vorgesetzten, dass sie gebluemte Unterwaesche tragen!"});
    AgentSays({"HUUUCHHH, woher wissen sie das ??"});
    AnyChoice({"1. Hehe, ich habe da so meine Quellen...", "2. Tja, gut geraten...",
               "3. Nun, ich habe meinen Roentgenblick eingesetzt..."});
  }
  AgentSays({"Also schoen hier haben sie 1000 C... "});
  Earn(1000);
  PlayerSays({"Danke..."});
  AgentSays({"Sagen sie mir, wenn sie fuer den naechsten Auftrag bereit sind !"});
  return MoveTo(kHafen);
}

// Step 4: the second case is offered; routines 9 and 10 go on with it.
Next SecondCase() {
  AgentSays({"Fummelnde Froesche fangen flatternde Fliegen."});
  PlayerSays({"Oh Mann, hoeren sie doch endlich mit ihren bloeden Codes auf, die kann",
              "ich mir sowieso nie merken..."});
  AgentSays({"Na schoen... Bereit fuer den naechsten Auftrag ?"});
  PlayerSays({"Ja, erzaehlen sie schon !"});
  // 0 lies outside 1 to 4, so the question is asked at least once. Other input, 7 for example,
  // draws the portrait and the whole question again.
  uint8_t answer = 0;
  while (answer < 1 || answer > 4) {
    AgentPortrait();
    DoorWriteLn("Haben sie schonmal was von Professor X gehoert ?");
    DoorNewLine();
    DoorWriteLn(" 1. Sie meinen den Mann mit den drei Zungen !");
    DoorWriteLn(" 2. Sie meinen den boesen Widersacher von Heyman !");
    DoorWriteLn(" 3. Sie meinen den Star von Menschen in Hamburg(ern) !");
    DoorWriteLn(" 4. Aehhh noee.... ");
    answer = door::DoorReadByte();
  }
  // The answer picks only the opening words: 2 goes to routine 9 and 4 to routine 10, and both end
  // in the same briefing. That briefing sets step 5 and saves, so nothing is changed here.
  CallRoutine(answer == 4 ? Routine::ProfessorXNoIdea : Routine::ProfessorXWrongAnswer);
  return Stay();
}

// Played once, at step 8, after the bear has chased the player out. It raises the step to 9, where
// a further talk gets the default answer of ContactMan.
Next Hologram() {
  ShowHeader();
  AgentSays({"Wie du vielleicht mitbekommen hast, is in der Hoehle ein Baer... das is",
             "aber ein Hologramm... keine angst, es kann dir nichts tun..."});
  gSession.Player.Mission = Step::KnowsHologram;
  SavePlayer();
  return MoveTo(kHafen);
}

Next Solved() {
  auto& p = gSession.Player;
  AgentSays({"Hast du ihn gefunden ? Was is mit den Formeln ? Los erzaehl ! Sonst gibbet",
             "keinen Nachtisch !"});
  PlayerSays({"Ja.. ich hab ihn gefunden, er wurde geschrumpft, und das sind die Formeln",
              "zum Schrumpfen... krieg ich nu meinen Nachtisch ?"});
  AgentSays({"Na gut ... da hast du ihn und noch 1000 C\x60s"});
  // Raised before Earn so that one save holds both the step and the reward. With the money saved
  // first, a call that ends in between would come back at step 12 and collect the 1000 credits
  // again.
  p.Mission = Step::Solved;
  Earn(1000);  // saved with the step
  PlayerSays({"Oh... ja .. danke..."});
  AgentSays({"So .. jetz hab ich erstmal keine Auftraege mehr fuer dich ... sorry...",
             "vielleicht kommt ja mal wieder was rein...."});
  return MoveTo(kHafen);
}

// The talks started here move the step from 0 to 1, 3 to 4, 4 to 5, 6 to 7, 8 to 9 and 12 to 13.
// The steps between are raised in other places, so a player who has done nothing new gets the same
// kind of answer again.
Next ContactMan(Visit&) {
  ShowHeader();
  DoorWriteLn("Du trittst in den Schatten und sprichst den Mann an.");
  PressEnter();
  switch (gSession.Player.Mission) {
    case Step::NotRecruited: return Recruiting();
    case Step::Recruited:
    case Step::KnowsContact:
    case Step::SecondCase: return NoNews();
    case Step::RatsDead: return Report();
    case Step::Paid: return SecondCase();
    case Step::SketchesCopied: CallRoutine(Routine::ManInTheShadow); return Stay();
    case Step::ChasedByBear: return Hologram();
    case Step::ProfessorBig: return Solved();
    // Steps 7, 9, 10, 11 and 13 end here: the player has work to do elsewhere or the mission is
    // over. A new step without a case of its own would get this answer too.
    default: AgentSays({"Ich habe dir nicht zu sagen."}); return Stay();
  }
}

// Each thing in the description can be addressed by its word or by its number, so both forms stand
// in every entry for it. TALK MANN starts the mission scenes and GO STRASSE is the way out.
constexpr Room kHafen{
    .Location = "Hafen",
    .Description =
        {
            "[HAFEN] Du stehst in der Mitte des Hafens. Er ist menschenleer bis auf eine",
            "zwielichtige Gestalt, die in einer dunklen Ecke steht. Der Mann (1) traegt ein",
            "Trenchcoat und raucht eine Zigarette. Am Kai haben einige Boote (2) angelegt.",
            "Du siehst keine groesseren Schiffe. In einiger Entfernung siehst du eine",
            "Kneipe, die geschlossen ist. Merkwuerdig um diese Zeit. Du blickst noch-",
            "einmal zur der Strasse (3) von der du kamst.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({LIST, STATUS, EXIT, MENU, KARTE, HILFE, TALKTO, SAY}),
            {.Lines = {
                {{"TALK 1", "TALK MANN"}, Scene(ContactMan)},
                {{"GO 1", "GO MANN"}, NoNeed()},
                {{"USE 1", "USE MANN"}, UseReply()},
                {{"TAKE 1", "TAKE MANN"}, TakeReply()},
                {{"PUSH 1", "PUSH MANN"}, PushReply()},
                {{"LOOK 1", "LOOK MANN"}, LookReply("der Mann")},
                {{"GO BOOTE", "GO 2"}, NotAvailable()},
                {{"USE BOOTE", "USE 2"}, NotAvailable()},
                {{"TALK BOOTE", "TALK 2"}, TalkReply("die Boote")},
                {{"LOOK BOOTE", "LOOK 2"}, LookReply("die Boote")},
                {{"TAKE BOOTE", "TAKE 2", "TAKE BOOT"}, TakeReply()},
                {{"PUSH BOOTE", "PUSH 2"}, PushReply()},
                {{"TALK STRASSE", "TALK 3"}, TalkReply("die Strasse")},
                {{"LOOK STRASSE", "LOOK 3"}, LookReply("die Strasse")},
                {{"TAKE STRASSE", "TAKE 3"}, TakeReply()},
                {{"PUSH STRASSE", "PUSH 3"}, PushReply()},
                {{"USE STRASSE", "USE 3"}, UseReply()},
                {{"GO STRASSE", "GO 3"}, Run(Routine::Seestrasse)},
                {{"LOOK AROUND"},
                 {Text, {"Du schaust dich um. Ein einsamer Kran steht verlassen in einer Ecke des",
                         "Hafens, an seinem Haken baumelt ein rostiger Eimer im Wind. Die Laternen am",
                         "Kai sind alle kaputt, und ueber der Tuer der Kneipe haengt ein verbeultes",
                         "Schild: \"Zum Schiefen Anker\". Hier hat schon lange kein grosses Schiff mehr",
                         "festgemacht... wahrscheinlich seit der Erfindung der Dampfmaschine nicht."}}},
            }},
        },
};

// HarbourRooms hands out a view of this table, which is valid for the whole run because table and
// room are static. A further harbour room has to be entered here to be handed out.
constexpr const Room* kRooms[] = {&kHafen};

}  // namespace
}  // namespace world

std::span<const engine::Room* const> world::HarbourRooms() { return world::kRooms; }
