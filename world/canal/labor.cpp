// The laboratory in the canal, where the second case of the agent mission
// ends: the sketches at step 5, the shrunk man at step 11 and the scene
// after the laboratory switch (routine 40: back to the harbour).

#include "world/canal/canal.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Ties two mission scenes to the laboratory, one played on entry and one on the command LOOK
// SKIZZEN. Both work through the player's Mission: a scene runs when the step matches, writes the
// following step and saves it, so the same scene does not advance the mission twice. The room
// table names the functions and LaborRooms hands the table out. The room is declared ahead of its
// definition because EnterLabor needs its Location while the table needs EnterLabor.
// ProfessorGrowsBig shows text and waits but changes no state, so its caller has to set and save
// the step beforehand.
extern const Room kLabor;

// Step 11: the shrunk man is made big again (step 12, saved). Entered from
// the canal the player is back there afterwards; entered from the
// dispatcher he goes on into the ordinary laboratory.
Next EnterLabor(Visit& v) {
  // A reference, not a copy: the new step written through p further down has to land in the
  // session's own player before SavePlayer runs.
  auto& p = gSession.Player;
  // At any step other than ShieldOff the entry does nothing and the ordinary room follows. This is
  // also what stops a replay: after the scene the step is ProfessorBig, so the next entry ends
  // here.
  if (p.Mission != Step::ShieldOff) return Stay();
  // Done ahead of the scene and of SavePlayer below, so the laboratory is already noted as the
  // place when the player is saved.
  StoreLocation(kLabor.Location);
  ShowHeader();
  DoorWriteLn("Du kommst in das Labor. Aufeinmal hoerst du eine Piepsige Stimme, die dich an-");
  DoorWriteLn("schreit. Du gehst zum Schreibtisch, der jetzt nicht mehr durch den Schild ge-");
  DoorWriteLn("schuetzt ist. Du siehst einen Menschen im weissen Kittel. Er piepst dir zu");
  DoorWriteLn("das du den Schalter unterm Tisch umlegen sollst, damit er wieder gross wird.");
  DoorWriteLn("Du drueckst natuerlich den Schalter (wie solltes auch anders sein?!?!)");
  PressEnter();
  // The step is changed and saved before the closing routine, which waits for a key twice. A
  // caller who drops out during those pages has already been saved at ProfessorBig. One who drops
  // out at the PressEnter above has not, since nothing up to there touches the step.
  p.Mission = Step::ProfessorBig;
  SavePlayer();
  CallRoutine(Routine::ProfessorGrowsBig);
  // A set Mover means that someone else's move brought the player in, so control is handed back
  // there; without it Stay keeps him here. The routine called just before returns normally and
  // leaves this choice to this line.
  return v.Mover ? GiveBack() : Stay();
}

// The first page appears on each look. The second page and the step change depend on the mission,
// so the command stays usable before and after the case.
Next Sketches(Visit&) {
  auto& p = gSession.Player;
  ShowHeader();
  DoorWriteLn("Du trittst an die Wand und betrachtest die Skizzen, allerdings wirst du");
  DoorWriteLn("daraus nicht schlau. Scheinbar sinnlose Zahlenkolonen sind darauf ge-");
  DoorWriteLn("druckt worden. Ein einigen Raendern wurden ein paar Anmerkungen ge-");
  DoorWriteLn("macht.");
  PressEnter();
  // Tested for equality, so a player at an earlier or a later step is not moved to SketchesCopied.
  // Looking twice at SecondCase gives both pages the first time and one page the second time,
  // because the step has changed by then.
  if (p.Mission == Step::SecondCase) {
    ShowHeader();
    DoorWriteLn("Du schreibst dir die Skizzen auf ein Teil abgerissene Bluemchentapete auf,");
    DoorWriteLn("und nimmst den Fetzen mit... vielleicht kann man ihn ja nochmal verwenden.");
    PressEnter();
    p.Mission = Step::SketchesCopied;
    SavePlayer();
  }
  return Stay();
}

// In the object table the cells belong to the verbs by position: TALK is the first cell, GO the
// sixth, so GO AUSGANG and GO 1 both lead to the main canal. A verb added or moved in .Verbs needs
// the same change in the row. Things without a number in the description, such as the desk or the
// floor, are answered by whole command lines instead. The main canal is given by its location
// name, since its room object is not declared here.
constexpr Room kLabor{
    .Location = "Labor",
    .OnEntry = EnterLabor,
    .Description =
        {
            "[LABOR] Du betrittst das Labor in der Kanalisation, es ist vollkommen",
            "verwahrlost. Ein Grossteil der Einrichtung wurde fachgerecht zerlegt",
            "und auf dem Boden verstreut. Bis auf einige Skizzen an der Wand scheinen",
            "keine Papiere mehr da zu sein. Im hinteren Teil des Labors steht ein",
            "Schreibtisch. Hinter dir ist der Ausgang (1) zur Kanalisation.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapCanal,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO"},
             .Objects =
                 {
                     {1, {"AUSGANG"},
                      {TalkReply("der Ausgang"), LookReply("der Ausgang"), TakeReply(), PushReply(), UseReply(),
                       To("Hauptkanal")}},
                 }},
            {.Lines = {
                {{"LOOK SKIZZEN"}, Scene(Sketches)},
                {{"LOOK SCHREIBTISCH"},
                 {Text, {"Der Schreibtisch ist der Zerstoerungswut, der der Rest des Labors zum",
                         "Opfer gefallen ist, entgangen. Um ihn herum liegt ein blaeulicher Schimmer",
                         "in der Luft, der leise summt. Als du die Hand nach der Schublade ausstreckst,",
                         "wird sie sanft, aber bestimmt zurueckgedrueckt... ein Kraftfeld! Da kommst",
                         "du so nicht ran."}}},
                {{"LOOK BODEN"}, {Text, {"Der Boden ist mit Einrichtungsgegestaenden uebersaeht."}}},
                {{"LOOK EINRICHTUNG"},
                 {Text, {"Es sieht so aus als haette irgendjemand etwas gesucht. Denn ueberall",
                         "liegen ausgekippte Schubladen und aufgerissene Aktenordner herum, aber",
                         "nirgends findest du auch nur einen einzigen Notizzettel. Nur der Schreib-",
                         "tisch im hinteren Teil steht noch voellig unversehrt da."}}},
            }},
        },
};

// Holds pointers, not copies; the room has static storage, so they stay valid for the whole run.
constexpr const Room* kRooms[] = {&kLabor};

}  // namespace

// Stands outside the unnamed namespace because canal.h declares it for use elsewhere; EnterLabor
// reaches it by its routine number. Each of the two pages ends in PressEnter, so the first can be
// read before ShowHeader starts the next.
void ProfessorGrowsBig() {
  ShowHeader();
  DoorWriteLn("*KLACK* ... *BRZZZZZZZZZZZT* ... Aus dem Schreibtisch steigt blauer Qualm auf.");
  DoorWriteLn("Der kleine Mann im weissen Kittel faengt an zu wachsen... und zu wachsen...");
  DoorWriteLn("bis er endlich wieder so gross ist wie du. Er klopft sich den Staub vom");
  DoorWriteLn("Kittel und rueckt seine verbogene Brille zurecht.");
  DoorNewLine();
  PressEnter();
  ShowHeader();
  DoorWriteLn("\"Danke, danke, danke! Ich bin Professor X. Ein paar Kerle haben mein Labor");
  DoorWriteLn("auseinandergenommen, weil sie die Schrumpfformeln wollten. Die haben sie");
  DoorWriteLn("nicht gefunden... also haben sie mich damit geschrumpft, die Witzbolde!\"");
  DoorNewLine();
  DoorWriteLn("Er drueckt dir einen Stapel Papiere in die Hand: \"Die Formeln. Bring sie");
  DoorWriteLn("deinem Auftraggeber, bei mir sind sie nicht mehr sicher. Und ich... ich");
  DoorWriteLn("mach erstmal Urlaub. Ganz weit weg. In einer GROSSEN Stadt.\"");
  DoorNewLine();
  PressEnter();
}

}  // namespace world

// The span takes its length from the array, so a further room only has to be added to kRooms. The
// array is local to this source file, which lets other region files use the same name without a
// clash.
std::span<const engine::Room* const> world::LaborRooms() { return world::kRooms; }
