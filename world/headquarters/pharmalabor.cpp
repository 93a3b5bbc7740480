// The makers' pharmaceutical laboratory behind Qoz's pharmacy, routine 61.
#include <string_view>

#include "world/headquarters/headquarters.h"
#include "world/scene.h"

namespace world {

// ---- the pharmaceutical laboratory ----

namespace {

// The visit's argument: which way the player came in (LabDoor).
bool FromHall(const Visit& v) { return v.Arg == LabDoor::FromHall; }

// Drawn by a function and not from a fixed Description, because the closing lines depend on the
// Arg of the visit. The numbers in brackets, 1 to 5, are those of the object rows in kPharmalabor
// below: a number changed here has to change there too, or GO 4 leads somewhere other than the
// text says.
void LabScreen(Visit& v) {
  ShowHeader();
  DoorWriteLn("[PHARMALABOR] Du stehst im Pharmalabor der ZuNDa KLaX Zentrale. Auf langen");
  DoorWriteLn("Labortischen blubbern Glaskolben (1) in allen Farben vor sich hin, in einem");
  DoorWriteLn("Regal (2) stehen Flaschen mit Aufschriften wie \"Halbtod-Extrakt\" und \"NICHT");
  DoorWriteLn("TRINKEN!!!\". In einer Ecke rattert eine uralte Zentrifuge (3). Hinter dir ist");
  // The way the player came in is told first, but the numbers stay with the things: 4 is the
  // passage and 5 the steel door in both texts. With FromHall the order on the screen is 5, then
  // 4; otherwise it is 4, then 5. The line above breaks off after "Hinter dir ist", so each branch
  // has to begin with words that finish that sentence.
  if (FromHall(v)) {
    DoorWriteLn("die gepanzerte Stahltuer (5) zur Eingangshalle, in der linken Wand fuehrt ein");
    DoorWriteLn("dunkler Gang (4) zu Qoz`s Apotheke.");
  } else {
    DoorWriteLn("der dunkle Gang (4) zu Qoz`s Apotheke, am anderen Ende des Labors siehst du");
    DoorWriteLn("die gepanzerte Stahltuer (5) zur Eingangshalle.");
  }
  DoorNewLine();
}

// Back the way the player came: to the room that entered the laboratory,
// which goes on where it left off. It must not match a line of ours.
Next Return(Visit&) {
  // The command typed in the laboratory, say GO 4, has done its work. It is emptied before the
  // room is given back, so that the earlier room does not find it still standing there when it
  // goes on.
  session::gSession.CommandBuffer.clear();
  // Names no target, unlike MoveTo: the room to go on with is the one kept for this visit, which
  // is why kPharmalabor sets Returns. Both callers get here after they have found Mover set.
  return GiveBack();
}

// The GO cell of object 4. It ends in one of two ways: back into the waiting room without a word,
// or with a short scene and a fresh move to the temple.
Next ThroughThePassage(Visit& v) {
  // The passage is the way back for a player who did not come from the hall. Without FromHall and
  // with Mover set, GO 4 gives the room back at once. With FromHall the test fails and the player
  // sees the scene and is moved on. The same happens when Mover is not set, so the passage still
  // leads out when there is no room to give back to.
  if (!FromHall(v) && v.Mover) return Return(v);
  ShowHeader();
  DoorWriteLn("Du tastest dich durch den dunklen Gang, stolperst ueber eine leere Kiste");
  DoorWriteLn("Halbtod-Extrakt und kommst hinter einem Regal in Qoz`s Apotheke heraus.");
  DoorWriteLn("Qoz guckt dich ueber seinen Topf hinweg sehr misstrauisch an...");
  DoorNewLine();
  PressEnter();
  // Qoz's pharmacy is entered under the location name "Tempel", so the move goes there although
  // the text speaks of the pharmacy.
  return MoveTo("Tempel");
}

// From inside the steel door opens without the key.
Next ThroughTheSteelDoor(Visit& v) {
  // The mirror of the test in ThroughThePassage: here FromHall makes the steel door the way back.
  // For one visit with Mover set, exactly one of the two doors gives the room back and the other
  // plays its scene. If one test is changed, the other has to follow.
  if (FromHall(v) && v.Mover) return Return(v);
  ShowHeader();
  DoorWriteLn("Von innen hat die Stahltuer nur einen dicken Riegel. Du schiebst ihn zurueck,");
  DoorWriteLn("die Tuer geht quitschend auf und du stehst in der Eingangshalle der ZuNDa");
  DoorWriteLn("KLaX Zentrale. Hinter dir faellt die Tuer mit einem lauten RUMMS ins Schloss.");
  DoorNewLine();
  // Holds the scene on the screen until the player has read it, since the move comes right after.
  PressEnter();
  return MoveTo("ZK Zentrale");
}

}  // namespace

// Routine 61. It keeps the room that entered it and returns there when the
// player leaves the way he came.
constexpr Room kPharmalabor{
    .Location = "Pharmalabor",
    .Screen = LabScreen,
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Ein langer, gekachelter Raum ohne Fenster. Es riecht nach Schwefel,",
                           "Pfefferminz und ein bisschen nach verbranntem Vozo. An der Decke summen",
                           "Neonroehren, von denen die Haelfte flackert. Auf einem Zettel an der Wand",
                           "steht: \"Wer hier was anfasst, wird selber Versuchskaninchen! - Qoz\""}}},
            }},
            {.Objects = {
                {1, {"GLASKOLBEN", "KOLBEN"},
                 {NoNeed(),
                  {TextNl, {"Du schnupperst an einem giftgruenen Kolben. Sofort wird dir ganz schummrig",
                            "und deine Ohren fangen an zu pfeifen... PFIIIIIIIEEEEP. Lass das lieber."}},
                  TalkReply("die Glaskolben"),
                  {TextNl, {"In den Kolben blubbert und zischt es in allen Farben. Aus einem steigen",
                            "kleine rosa Woelkchen auf, die verdaechtig nach Zuckerwatte riechen."}},
                  {TextNl, {"Au! Au! AUUUUA!! Die Kolben sind heiss... Du pustest dir die Finger."}},
                  PushReply()}},
                {2, {"REGAL", "FLASCHEN"},
                 {NoNeed(), UseReply(), TalkReply("das Regal"),
                  {TextNl, {"Auf den Etiketten steht: \"Halbtod-Extrakt\", \"Leichte Wunden (konz.)\",",
                            "\"Schlafmittel - AUSVERKAUFT\", \"Vozo-Entferner\" und \"NICHT TRINKEN!!!\".",
                            "Die letzte Flasche ist fast leer..."}},
                  {TextNl, {"Du greifst nach einer Flasche, aber sie bewegt sich keinen Millimeter.",
                            "Qoz hat wohl alles am Regal festgeklebt. Der kennt seine Kundschaft."}},
                  PushReply()}},
                {3, {"ZENTRIFUGE"},
                 {NoNeed(),
                  {TextNl, {"Du setzt dich in die Zentrifuge und drueckst auf START... WUUUUUSCHHH!",
                            "Nach drei Minuten taumelst du wieder raus und siehst alles doppelt."}},
                  TalkReply("die Zentrifuge"),
                  {TextNl, {"Eine uralte Zentrifuge, die rattert als waere sie kurz vorm Abheben. Auf",
                            "einem Aufkleber steht: \"Made in Zoltainien - Garantie abgelaufen 1897\"."}},
                  TakeReply(), PushReply()}},
                {4, {"GANG"},
                 {Scene(ThroughThePassage), UseReply(), TalkReply("der Gang"),
                  {TextNl, {"Ein enger, dunkler Gang. Von irgendwoher hoerst du Qoz vor sich hin murmeln."}},
                  TakeReply(), PushReply()}},
                {5, {"STAHLTUER", "TUER"},
                 {Scene(ThroughTheSteelDoor), UseReply(), TalkReply("die Stahltuer"),
                  {TextNl, {"Die gepanzerte Stahltuer zur Eingangshalle. Von dieser Seite hat sie nur",
                            "einen dicken Riegel und kein Schloss."}},
                  TakeReply(), PushReply()}},
            }},
        },
    .Returns = true,
};

}  // namespace world
