// The places of Galbar that are external routines: the cave (11) and the
// rest house (12) on the land map.
//
// The cave is where the second case of the mission goes on: the bear in
// front of its passage drives the player out at step 7 (step 8, and back
// to the contact at the harbour); once the contact has told him it is a
// hologram (step 9) he walks through it and finds the room behind (step
// 10), whose lever (4) switches off the shield in the canal laboratory
// (step 11).
#include <string_view>

#include "platform/random.h"
#include "world/galbar/galbar.h"
#include "world/scene.h"

namespace world {

namespace {

// KARTE on the land map's places: the land map, and a wait.
void GalbarMap() {
  // Both the cave and the rest house hand this function to their Map field. ShowMapGalbar clears
  // the screen, draws and returns at once, so the wait that follows is what keeps the map readable
  // before anything else is printed.
  ShowMapGalbar();
  PressEnter();
}

}  // namespace

// ---- the cave ----

namespace {

// GO GANG: the bear, or the way through it.
Next Passage(Visit&) {
  // A reference, not a copy: the step written below has to land in the session's player before
  // SavePlayer runs, or the progress would be lost. The comparisons in this file rely on the Step
  // values rising in story order.
  auto& p = gSession.Player;
  ShowHeader();
  // Below step 9 the bear wins every time, and this branch always ends outside the cave.
  // Everything after it can therefore count on step 9 or later.
  if (p.Mission < Step::KnowsHologram) {
    DoorWriteLn("Du schleichst dich am Baeren vorbei... fast. Er reisst die Augen auf, stellt");
    DoorWriteLn("sich auf die Hinterbeine und bruellt so laut, dass dir die Ohren klingeln:");
    DoorWriteLn("\"ROOOAAAAAAAARRRRRR!!!\" Du rennst so schnell du kannst aus der Hoehle raus");
    DoorWriteLn("und bleibst erst stehen, als du wieder auf dem Weg bist.");
    // Only the exact step 7 moves on. A player who wanders in earlier is chased out too, but his
    // mission stays where it was, so the cave cannot be used to skip the steps before it.
    if (p.Mission == Step::SentToCave) {
      p.Mission = Step::ChasedByBear;
      SavePlayer();
    }
    // Tested again rather than joined with an else, because the block above may just have set this
    // step. Arriving at step 7, the player becomes step 8 and gets the hint in the same visit;
    // coming back at step 8, he gets it again. At step 5, for example, he sees the roar alone.
    if (p.Mission == Step::ChasedByBear) {
      DoorNewLine();
      DoorWriteLn("Ein Baer mit Stromkabel, der brav vor einem Gang Wache schiebt? Das sollte");
      DoorWriteLn("der Mann im Hafen erfahren... vielleicht weiss der, was dahinter steckt.");
    }
    DoorNewLine();
    PressEnter();
    // The target is found by its Location text, which belongs to the land map room and not to the
    // town. That string has to stay identical to the one in the land map's definition, here and in
    // the two WEG exits below.
    return MoveTo("In Niberun");
  }
  DoorWriteLn("Du nimmst all deinen Mut zusammen und gehst direkt auf den Baeren zu. Er");
  DoorWriteLn("bruellt, er fletscht die Zaehne... und du gehst einfach durch ihn hindurch.");
  DoorWriteLn("Er flimmert kurz. Ein Hologramm, wie der Mann im Hafen gesagt hat!");
  DoorNewLine();
  // What the monitor shows: the professor under the shield, without it,
  // or (once he is big again) the empty laboratory.
  if (p.Mission <= Step::FoundChamber) {
    // Just steps 9 and 10 get here, since lower ones have returned already. Both show the shield
    // still up, so a player who found the chamber but left the lever alone reads the same text
    // again.
    DoorWriteLn("Hinter dem Gang liegt eine kleine Kammer voller Kabel und Monitore. Auf einem");
    DoorWriteLn("davon siehst du das Labor unter der Stadt: ein winzig kleiner Mann im weissen");
    DoorWriteLn("Kittel sitzt dort unter einer schimmernden Schutzglocke. Professor X! Neben");
    DoorWriteLn("dem Monitor ist ein grosser Hebel mit der Aufschrift \"SCHILD LABOR\".");
  } else if (p.Mission == Step::ShieldOff) {
    DoorWriteLn("Hinter dem Gang liegt die Kammer voller Kabel und Monitore. Auf dem Monitor");
    DoorWriteLn("sitzt der winzige Professor X ohne Schutzglocke und winkt dir hektisch zu.");
    DoorWriteLn("Der Hebel \"SCHILD LABOR\" steht auf AUS. Worauf wartest du noch?");
  } else {
    DoorWriteLn("Hinter dem Gang liegt die Kammer voller Kabel und Monitore. Auf dem Monitor");
    DoorWriteLn("siehst du nur noch das leere Labor unter der Stadt. Der Professor ist ja");
    DoorWriteLn("wieder gross... und laengst im Urlaub.");
  }
  // The first walk through the bear turns step 9 into 10, which is what makes ChamberFound true
  // and opens the lever. The equality test keeps later visits from setting a player at step 11 or
  // beyond back to 10, and saves only when something changed.
  if (p.Mission == Step::KnowsHologram) {
    p.Mission = Step::FoundChamber;
    SavePlayer();
  }
  DoorNewLine();
  PressEnter();
  return Stay();
}

// PUSH HEBEL / USE HEBEL: the shield over the laboratory.
Next Lever(Visit&) {
  auto& p = gSession.Player;
  ShowHeader();
  // This check is needed although the lever object is hidden before step 10: PUSH HEBEL and USE
  // HEBEL are also fixed command lines of the cave, and those carry no condition. Typed at step 9,
  // they end here with the mission untouched.
  if (p.Mission < Step::FoundChamber) {
    DoorWriteLn("Welchen Hebel? Du siehst hier keinen Hebel.");
  } else if (p.Mission == Step::FoundChamber) {
    DoorWriteLn("Du legst den Hebel \"SCHILD LABOR\" um. *KLONK* Auf dem Monitor erlischt die");
    DoorWriteLn("Schutzglocke ueber dem winzigen Professor, und der Baer am Eingang flackert");
    DoorWriteLn("wie ein kaputter Fernseher. Jetzt schnell ins Labor unter der Stadt!");
    // The one place in the cave where step 10 becomes 11. Pulling again falls into the last
    // branch, which changes and saves nothing, so the lever cannot be switched back.
    p.Mission = Step::ShieldOff;
    SavePlayer();
  } else {
    DoorWriteLn("Der Hebel \"SCHILD LABOR\" steht schon auf AUS. Mehr Hebel hat die Kammer nicht.");
  }
  DoorNewLine();
  PressEnter();
  return Stay();
}

// From step 10 the chamber behind the bear is known, and its lever.
bool ChamberFound() { return gSession.Player.Mission >= Step::FoundChamber; }

// Picks the room text by the same condition that enables object 4 in the command table. The two
// must stay together: otherwise the screen would offer a lever (4) the player cannot look at, or
// hide one he can.
void CaveScreen(Visit&) {
  ShowHeader();
  if (ChamberFound()) {
    DoorWriteLn("[HOEHLE] Du stehst in der feuchten, dunklen Hoehle. Vor dem schmalen Gang (2)");
    DoorWriteLn("flimmert der Baer (1) und bruellt ins Leere. Durch das Hologramm hindurch");
    DoorWriteLn("siehst du die Kammer mit den Monitoren und dem grossen Hebel (4). Hinter dir");
    DoorWriteLn("geht es wieder raus auf den Weg (3).");
  } else {
    DoorWriteLn("[HOEHLE] Du stehst in einer feuchten, dunklen Hoehle. Von der Decke tropft");
    DoorWriteLn("es dir in den Kragen. Im Halbdunkel erkennst du einen riesigen Baeren (1),");
    DoorWriteLn("der vor einem schmalen Gang (2) liegt und schnarcht. Hinter dir geht es");
    DoorWriteLn("wieder raus auf den Weg (3).");
  }
  DoorNewLine();
}

// Wired only to the lever object, so the player is at step 10 or later here. At 10 the note still
// warns him off; from 11 on it says the job is done.
Next LookLever(Visit&) {
  ShowHeader();
  DoorWriteLn("Ein grosser roter Hebel mit einem Schild: \"SCHILD LABOR\". Darunter klebt ein");
  DoorWriteLn(gSession.Player.Mission >= Step::ShieldOff
                  ? "Zettel: \"AUS - und das bleibt so!\" Das hast du ja schon erledigt."
                  : "Zettel: \"NICHT UMLEGEN!!! Gez. die Schrumpfbande\". Na wenn das so ist...");
  DoorNewLine();
  PressEnter();
  return Stay();
}

// Pushing depends on what the player knows. From step 9 his hand passes through and he stays in
// the cave.
Next PushBear(Visit& v) {
  if (gSession.Player.Mission >= Step::KnowsHologram) {
    ShowHeader();
    DoorWriteLn("Deine Hand geht glatt durch den Baeren hindurch. Hologramme sind schwer zu");
    DoorWriteLn("schubsen.");
    DoorNewLine();
    PressEnter();
    return Stay();
  }
  // Below step 9 a push counts as trying the passage. Passage uses the same threshold, so this
  // call always takes its bear branch: the player is thrown out, and at step 7 the push alone
  // advances the mission to 8.
  return Passage(v);
}

}  // namespace

// Defined outside the unnamed namespace because galbar.h declares it extern; that earlier
// declaration gives the constexpr object external linkage, so other files can refer to it. The
// replies of an object are positional, in the order GO, USE, TALK, LOOK, TAKE, PUSH, so a slot may
// be replaced but not left out.
constexpr Room kHoehle{
    .Location = "Hoehle",
    .Screen = CaveScreen,
    .Map = GalbarMap,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Waende der Hoehle glitzern feucht. Auf dem Boden liegen ein",
                           "paar abgenagte Knochen und, merkwuerdigerweise, ein dickes Kabel, das in",
                           "den Gang hinter dem Baeren fuehrt. Baeren mit Stromanschluss... seltsam."}}},
                {{"PUSH HEBEL", "USE HEBEL"}, Scene(Lever)},
            }},
            {.Objects = {
                {1, {"BAER", "BAEREN"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"Du raeusperst dich hoeflich. Der Baer oeffnet ein Auge, brummt etwas, das",
                            "wie \"Verpiss dich\" klingt, und schnarcht weiter."}},
                  {TextNl, {"Ein riesiger brauner Baer mit Zaehnen so gross wie Bananen. Irgendwie",
                            "flimmert sein Fell ein bisschen... oder bildest du dir das nur ein?"}},
                  TakeReply(), Scene(PushBear)}},
                {2, {"GANG"},
                 {Scene(Passage), UseReply(), TalkReply("der Gang"), LookReply("der Gang"), TakeReply(),
                  PushReply()}},
                Usual(3, "WEG", To("In Niberun"), "der Weg"),
            }},
            {.When = ChamberFound, .Objects = {
                                      {4, {"HEBEL"},
                                       {NoNeed(), Scene(Lever), TalkReply("der Hebel"), Scene(LookLever), TakeReply(),
                                        Scene(Lever)}},
                                  }},
        },
};

// ---- the rest house ----

namespace {

// Each row is one rumour split into two screen lines, printed one after the other. Talking changes
// no state, so it can be repeated freely and may bring the same rumour twice.
Next TalkLandlord(Visit&) {
  static constexpr std::string_view kGossip[4][2] = {
      {"\"Die Hoehle oben in den Bergen? Da haust ein Baer drin. Seit ein paar Wochen.",
       "Komisch, vorher gabs da nie Baeren. Und seit wann brummen Baeren wie Trafos?\""},
      {"\"Im Gasthaus in Niberun soll's im Keller Ratten geben, so gross wie Kaelber.",
       "Ich sag ja immer: Wer bei der Konkurrenz isst, ist selber schuld!\""},
      {"\"Hinter den Felsen soll ein Teleporter versteckt sein, der bis in die Stadt",
       "mit der Mainstreet fuehrt. Hab ich von einem Wanderer. Der war aber betrunken.\""},
      {"\"Das Mystische Dingsbums? Und den Unglaublich Geheimen Ort? Ha! Da kommt",
       "keiner hin. Die sind so geheim, die gibts noch nichtmal.\""},
  };
  // The argument has to match the number of rows: the index must stay within 0 to 3, so a fifth
  // rumour needs both the array bound and this number raised.
  const auto& g = kGossip[platform::Random(4)];
  ShowHeader();
  DoorWriteLn("[WIRT] Der Wirt stellt das Glas ab, beugt sich ueber den Tresen und senkt");
  DoorWriteLn("die Stimme:");
  DoorNewLine();
  DoorWriteLn(g[0]);
  DoorWriteLn(g[1]);
  DoorNewLine();
  PressEnter();
  return Stay();
}

// BUY EINTOPF: 5 credits for 15 hit points.
Next BuyStew(Visit&) {
  constexpr int32_t kPrice = 5;
  ShowHeader();
  // Checked before anything is changed, so a player who cannot pay keeps both his credits and his
  // hit points as they were.
  if (!CanPay(kPrice)) {
    DoorWriteLn("\"Fuenf Creditz, Freundchen. Anschreiben gibts hier nicht, ich bin doch kein");
    DoorWriteLn("Busfahrer!\"");
  } else {
    // Healing comes first because the payment does the saving: in the other order, that save would
    // miss the 15 hit points. Health is not looked at beforehand, so the 5 credits are due even
    // from a player who needs no healing.
    Heal(15);
    Pay(kPrice);  // saved with the hit points
    DoorWriteLn("Der Wirt knallt dir einen dampfenden Teller Waldpilzeintopf hin. Die Pilze");
    DoorWriteLn("summen noch ein bisschen, aber das schmeckt man kaum. Du fuehlst dich gleich");
    DoorWriteLn("viel besser.");
  }
  DoorNewLine();
  PressEnter();
  return Stay();
}

}  // namespace

// The text never depends on the mission, so a fixed Description does instead of a Screen function.
// The Verbs list adds SIT as a seventh verb, and the written-out objects give their replies in
// that order; the bench answers USE and SIT alike.
constexpr Room kRasthaus{
    .Location = "Rasthaus",
    .Description =
        {
            "[RASTHAUS] Du stehst in einem kleinen, windschiefen Rasthaus am Waldrand.",
            "Hinter dem Tresen poliert ein dicker Wirt (1) ein Glas, das davon auch nicht",
            "sauberer wird. An der Wand haengt eine Speisekarte (2), in der Ecke steht",
            "eine wackelige Holzbank (3). Der Weg (4) fuehrt zurueck in den Wald.",
        },
    .Map = GalbarMap,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Das Rasthaus \"Zur muede Wanderlaus\" hat schon bessere Tage",
                           "gesehen. Von der Decke baumeln Knoblauchzoepfe und ein ausgestopftes",
                           "Rehkitz-Stinktier, das immer noch ein bisschen riecht. Ausser dir ist",
                           "kein Gast da. Das koennte am Eintopf liegen."}}},
                {{"BUY EINTOPF", "USE EINTOPF"}, Scene(BuyStew)},
            }},
            {.Verbs = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH", "SIT"},
             .Objects =
                 {
                     {1, {"WIRT"},
                      {NoNeed(), UseReply(), Scene(TalkLandlord),
                       {TextNl, {"Ein dicker Mann mit einer fleckigen Schuerze und einem Schnurrbart, in",
                                 "dem noch Reste vom Fruehstueck haengen. Von gestern."}},
                       TakeReply(),
                       {TextNl, {"Du schubst den Wirt. Der Wirt schubst zurueck. Er wiegt ungefaehr dreimal",
                                 "so viel wie du. Du sitzt auf dem Boden."}},
                       SitReply()}},
                     {2, {"SPEISEKARTE"},
                      {NoNeed(), UseReply(), TalkReply("die Speisekarte"),
                       {TextNl, {"HEUTE:   Waldpilzeintopf (summt nicht mehr) ............ 5 C",
                                 "MORGEN:  Waldpilzeintopf (von heute) ................... 5 C",
                                 "IMMER:   Wasser aus dem Brunnen von Niberun ......... gratis",
                                 "", "Mit BUY EINTOPF bestellst du dir was Warmes."}},
                       TakeReply(), PushReply()}},
                     {3, {"BANK", "HOLZBANK"},
                      {NoNeed(), SitReply(), TalkReply("die Bank"), LookReply("die Holzbank"), TakeReply(),
                       PushReply(), SitReply()}},
                     Usual(4, "WEG", To("In Niberun"), "der Weg"),
                 }},
        },
};

}  // namespace world
