// A new character walks to every place of the location table, in one call
// through the whole program: typed lines only, from the title screen and
// the gate through every region and back to Mainstreet West. What the
// story asks for on the way is got as a player gets it: the talk that
// opens the canal is overheard in the makers' headquarters, the teleporter
// permit comes from the application in the management office, the
// festival ticket from the market square with the money a new character
// has.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "world/places.h"
#include "engine_support.h"
#include "walk_support.h"

using namespace testing_zox;
using testing::HasSubstr;

namespace {

// A screen the caller waits for, what he types once it has come, and the
// row of the location table whose room that screen is (none for a scene,
// or a room without a row of its own).
struct Place {
  // The inner braces of an entry fill this member: first the text to wait for, then the keys.
  // Enter is part of the keys and has to be written out as \r, as in "GO 6\r"; the answers to the
  // (J/N) questions are the bare letter "J".
  Step Do;
  // The row belongs to the screen waited for, not to the room the typed command leads to: the step
  // that types GO 6 on [MAINSTREET WEST] has none, and the next one, which waits for
  // [TELEFONZELLE], carries "Telefonzelle". The spelling is that of the location table, which can
  // differ from the title on the screen: [VOZO`S GRUFT] goes with "Indys Gruft". The default lets
  // an entry leave the row out, and later visits to a room already named do so as well.
  std::string Row = "";
};

// One script in strict order, read by both tests: what a step types has to bring up the text the
// next one waits for, so a step cannot be moved, added or dropped without mending its neighbours.
// The same text returns many times, as [FRiEDHOF] does with GO 1, GO 2, GO 3, GO 6, GO 5 and GO 4,
// and just the position tells which visit is meant. Some steps also prepare later ones: GO 7 in
// the Zentrale comes before GO 2 on the Lowmemsquare, the application before GO 7 on Mainstreet
// West, and BUY KARTE before GO 1 on the market square.
const std::vector<Place> kWalk = {
    // Registration, the gate, and the preview on the way in.
    {{"", "L"}},
    {{"Gib dein PW (fuer dieses Spiel) ein ---> ", "pw\r"}},
    {{"Neuer User ? (J/N/Q)", "J"}},
    {{"Dein Geschlecht", "M"}},
    {{"Rasse/Berufung", "Zwerg\r"}},
    {{"Welcome on ZOX Land", "PREVIEW\r"}},
    {{"Das ist das ZuNDa KLaX Hauptquartier", "\r"}, "Preview"},
    {{"Das ist der Park von Oben.", "\r"}},
    {{"Das ist unser FX-Mann als er stolperte", "\r"}},
    {{"Das ist ein Staubkorn", "\r"}},
    // Mainstreet West and the cemetery.
    {{"[MAINSTREET WEST]", "GO WASSERFALL\r"}},
    {{"[WASSERFALL] Du stehst vor dem Unterirdischem Wasserfall", "GO 2\r"}, "\xdb\xdb ZENSiERT \xdb\xdb"},
    {{"[MAINSTREET WEST]", "GO 6\r"}},
    {{"[TELEFONZELLE] Du betrittst die Telefonzelle.", "GO 2\r"}, "Telefonzelle"},
    {{"[MAINSTREET WEST]", "GO 2\r"}},
    {{"[DER ABENDTEUERSHOP]", "GO HOLZTUER\r"}, "Abenteuershop"},
    {{"[MAINSTREET WEST]", "GO 3\r"}},
    {{"[FRiEDHOF]", "GO 1\r"}, "Friedhof"},
    {{"[VOZO`S GRUFT] Du betrittst Vozo`s Gruft.", "GO 2\r"}, "Indys Gruft"},
    {{"[EINBAUKUECHE] Du stehst vor einer blankpolierten", "GO 1\r"}, "Einbaukueche"},
    {{"[VOZO`S GRUFT]", "GO 3\r"}},
    {{"[FRiEDHOF]", "GO 2\r"}},
    {{"[DAS KLO] Du stehst vor einem alten, stinkendem Plumsklo", "GO 2\r"}, "Im Klo"},
    {{"[FRiEDHOF]", "GO 3\r"}},
    {{"[GRAEBER] Du schaust dir die Graeber naeher an", "GO 2\r"}, "Graeber"},
    {{"[FRiEDHOF]", "GO 6\r"}},
    {{"[vOZO BURGER] Du stehst vor einem relativ altem Hot Dog Stand.", "GO 2\r"}, "HotDog Stand"},
    {{"[FRiEDHOF]", "GO 5\r"}},
    {{"Du stehst in der Mitte der Kirche.", "GO 5\r"}, "Friedhofskirche"},
    {{"[FRiEDHOF]", "GO 4\r"}},
    // The makers' headquarters: the talk at the toilet door, the offices,
    // the application for the permit and the waiting room.
    {{"[MAINSTREET WEST]", "ZK\r"}},
    {{"[ZuNDa KLaX Zentrale] Du bist in einer Eingangshalle", "GO 7\r"}, "ZK Zentrale"},
    {{"haelst dein Ohr an die Tuer und hoerst zu:", "\r"}},
    {{"Hoffentlich hat sie noch niemand gefunden.", "\r"}},
    {{"Nach ein paar Minuten wachen sie benommen wieder auf.", "\r"}},
    {{"anscheinend wuerde sich ein Besuch in der Kanalisation lohnen", "\r"}},
    {{"[ZuNDa KLaX Zentrale]", "GO 3\r"}},
    {{"[QOZs BUERO]  Du  bist  allein", "GO 3\r"}, "QOZs Buero"},
    {{"[ZuNDa KLaX Zentrale]", "GO 4\r"}},
    {{"[FLiMMoRS BUERO]  Du  betrittst  FLiMMoR`s Buero.", "GO 4\r"}, "FLiMMoRs Buero"},
    {{"[ZuNDa KLaX Zentrale]", "GO 5\r"}},
    {{"[KONFERENZZiMMER] Die Geraeusche aus dem Konf. Zimmer", "GO 4\r"}, "ZK Konferenzzimmer"},
    {{"[ZuNDa KLaX Zentrale]", "GO 8\r"}},
    {{"Du oeffnest die Tuer mit der Aufschrift \"MUD - Leitung\"", "\r"}, "MUD Leitung Raum 01"},
    {{"Willst du dich anmelden? (J/N)", "J"}},
    {{"Ja genau das wollte ich.", "\r"}},
    {{"Na schoen also zuerst einmal haben Sie irgendwelche Fragen?", "\r"}},
    {{"3. Nein, ich bin bereits gut informiert.", "3\r"}},
    {{"Sehr gut, hier ist ein Formular fuer sie...", "\r"}},
    {{"Der ganze Schreibtisch wackelt.", "\r"}},
    {{"sie in ein paar Tagen hier abholen.", "\r"}},
    {{"macht ganz grosse Augen und legt wieder auf.", "\r"}},
    {{"Sie sind der millionste Mudteil-", "\r"}},
    {{"5. Tatsaechlich ?", "5\r"}},
    {{"Wenn sie weitere Fragen haben koennen sie sich an mich wenden.", "\r"}},
    {{"Du stehst auf und verlaesst das Buero...", "\r"}},
    {{"[ZuNDa KLaX Zentrale]", "GO 8\r"}},
    {{"[WARTEZiMMER]", "GO 1\r"}, "MUD Leitung Raum 01"},
    {{"[ZuNDa KLaX Zentrale]", "GO 9\r"}},
    // The dark alley, the underground, the canal and the car park.
    {{"[MAINSTREET WEST]", "GO 4\r"}},
    {{"[DUNKLE GASSE] Du bist nicht allein in dieser Gasse", "GO 1\r"}, "Dunkle Gasse"},
    {{"[BEIM ALTEN MANN] Beim genaueren Hinsehen", "GO 2\r"}, "Alter Mann"},
    {{"[DUNKLE GASSE]", "GO 3\r"}},
    {{"[LOWMEMSQUARE] Du stehst auf dem Lowmemsquare", "GO 6\r"}, "Lowmemsquare"},
    {{"[UNDERGROUND] Du stehst auf dem Bahnsteig der U-Bahn", "GO 5\r"}, "Underground"},
    {{"[LOWMEMSQUARE]", "GO 2\r"}},
    {{"[KANALiSATiON] Du bist relativ alleine in der Kanalisation", "GO 1\r"}, "Hauptkanal"},
    {{"es ist der Schluessel zu den ZK Forschungs", "\r"}},
    {{"[DER BRUNNEN VON ANTiRECOVERY] Du kommst zu einem Brunnen", "GO 2\r"}, "Nische"},
    {{"[KANALiSATiON]", "GO 2\r"}},
    {{"[PORTAL] Du siehst ein flimmerndes Portal", "N\r"}, "Portal of E."},
    {{"[KANALiSATiON]", "GO 3\r"}},
    {{"willst du das Schild", "J"}},
    {{"[UNBESTAUBTES SCHiLD]", "\r"}},
    {{"[ZuNDa KLaX ABSTELLKAMMER] Du betritts die total verstaubte", "GO 3\r"}, "ZK Abstellkammer"},
    {{"[KANALiSATiON]", "GO 4\r"}},
    {{"[LABOR] Du betrittst das Labor in der Kanalisation", "GO 1\r"}, "Labor"},
    {{"[KANALiSATiON]", "GO 6\r"}},
    {{"[GROSSER PARKPLATZ] Das Ende stellt sich als Grossparkplatz heraus.", "USE AUTO\r"}, "Parkplatz"},
    {{"Du kannst gerade noch so entkommen.", "\r"}},
    // The Parkstrasse and the Seestrasse with FLiMMoR's works.
    {{"[PARKSTRASSE] Die Parkstrasse macht ihrem Namen alle Ehre", "GO 7\r"}, "Parkstrasse"},
    {{"[LAZARETT] Du stehst im alten Lazarett an der Parkstrasse.", "GO 5\r"}, "Lazarett"},
    {{"[PARKSTRASSE]", "GO 4\r"}},
    {{"[AUFTRAGSAGENTUR] Angebote:", "GO 5\r"}, "Auftrags Buero"},
    {{"[PARKSTRASSE]", "GO 6\r"}},
    {{"[SEESTRASSE] Die Seestrasse fuehrt am Wasser entlang", "GO 5\r"}, "Seestrasse"},
    {{"[LAGER] Du stehst in einer riesigen, staubigen Lagerhalle", "GO 4\r"}, "Lager"},
    {{"[FABRIK] Du stehst in FLiMMoRs Buchstabenfabrik.", "GO 5\r"}, "Fabrik"},
    {{"[FLiMMoRS HAUS] Du stehst in der Diele von FLiMMoRs Villa.", "GO 3\r"}, "FLiMMoRS Haus"},
    {{"[SCHLAFZIMMER] FLiMMoRs Schlafzimmer.", "GO 4\r"}, "FLiMMORS Schlafzimmer"},
    {{"[FLiMMoRS HAUS]", "GO 4\r"}},
    {{"[KAMMER] Eine winzige Kammer ohne Fenster.", "GO 5\r"}, "FLiMMORS Kammer"},
    {{"[FLiMMoRS HAUS]", "GO 5\r"}},
    {{"[KUECHE] FLiMMoRs Kueche.", "GO 5\r"}, "FLiMMORS Kueche"},
    {{"[FLiMMoRS HAUS]", "GO 6\r"}},
    {{"[FABRIK]", "GO 6\r"}},
    {{"[LAGER]", "GO 5\r"}},
    {{"[SEESTRASSE]", "GO 4\r"}},
    // The empty street, the high-rise and the festival.
    {{"[PARKSTRASSE]", "GO 5\r"}},
    {{"Du bist allein auf der Leerstrasse, die wohl deshalb so heisst.", "GO 4\r"}, "Leerstrasse"},
    {{"[HOCHHAUS] Du stehst in der Eingangshalle eines grauen Hochhauses.", "GO 3\r"}, "Hochhaus"},
    {{"1. 7. Stock  - QOZ", "1\r"}},
    {{"[QOZS WOHNUNG] Du stehst in Qozs Wohnung im 7. Stock.", "GO 5\r"}, "Qozs Wohnung"},
    {{"[HOCHHAUS]", "GO 3\r"}},
    {{"2. 12. Stock - OLK", "2\r"}},
    {{"[OLKS WOHNUNG] Du stehst in Olks Wohnung im 12. Stock.", "GO 5\r"}, "Olks Wohnung"},
    {{"[HOCHHAUS]", "GO 4\r"}},
    {{"Du bist allein auf der Leerstrasse", "GO 1\r"}},
    {{"Du stehst mitten auf der Marktstrasse, auf der ne` Menge los ist", "GO 1\r"}, "Marktstrasse"},
    {{"Auf dem Marktplatz relativ viel los.", "BUY KARTE\r"}, "Marktplatz"},
    {{"willste se` haben oder nich? (J/N)", "J"}},
    {{"OK. Du hast das nu...", "\r"}},
    {{"Auf dem Marktplatz relativ viel los.", "GO 1\r"}},
    {{"Du gehst zu deinem Abreisepunkt. Dort erwartet dich ein", "\r"}},
    {{"Du steigst", "\r"}},
    {{"Irgendwann in der Fruehe kommt ihr an.", "\r"}},
    {{"Du bist auf einem relativ vollem Platz, wo die MUD-Festspiele", "GO 6\r"}, "Festplatz"},
    {{"Du bist jetzt in einem Dunkelem Saal.", "GO 1\r"}, "Minikino"},
    {{"Du bist auf einem relativ vollem Platz", "GO 3\r"}},
    {{"[WASSERWERKSSTAND] Der Stand der hiesigen Wasserwerke", "GO 4\r"}, "Wasserwerksstand"},
    {{"Du bist auf einem relativ vollem Platz", "GO 1\r"}},
    {{"0. Exit", "1\r"}},
    // South: the temple and the pharmaceutical laboratory behind it, the
    // park, the rave street, the bank and the railway station.
    {{"[MAINSTREET WEST]", "GO 1\r"}},
    {{"[MAINSTREET SUED] Du stehst auf der Mainstreet Sued", "GO 2\r"}, "Mainstreet Sued"},
    {{"Die Apotheke ist ein kleiner und dunkler Raum.", "GO TUER\r"}, "Tempel"},
    {{"Du gehst durch einen dunkelen Gang", "\r"}},
    {{"[PHARMALABOR]", "GO GANG\r"}},
    {{"Die Apotheke ist ein kleiner und dunkler Raum.", "GO 3\r"}},
    {{"[MAINSTREET SUED]", "GO 3\r"}},
    {{"[STADTPARK] Du stehst im Park und siehst dich um.", "GO 8\r"}, "Park"},
    {{"[MAINSTREET SUED]", "GO 5\r"}},
    {{"[RAVESTRASSE] Du stehst recht allein auf der Ravestrasse", "GO 2\r"}, "Ravestrasse"},
    {{"[MUELL]", "GO 2\r"}, "Im Muell"},
    {{"[RAVESTRASSE]", "GO 1\r"}},
    {{"paar Typen (1) stehen vor einer Tuer", "GO 2\r"}, "Disco"},
    {{"[RAVESTRASSE]", "GO 4\r"}},
    {{"[MAINSTREET SUED]", "GO 7\r"}},
    {{"[BANK] Die betritts die Bank und siehst dich um.", "GO 2\r"}, "In der Bank"},
    {{"[MAINSTREET SUED]", "GO 6\r"}},
    {{"[VORM BAHNHOF] Du stehst vor einem zugenageltem Bahnhofseingang", "TAKE ROHR\r"}, "Vor dem Bahnhof"},
    {{"Du benutzt das Rohr um die Bretter abzubrechen.", "\r"}},
    {{"[BAHNHOF] Du stehst in der Eingangshalle des Bahnhofes", "GO SCHALTER\r"}, "Bahnhof"},
    {{"[SCHALTER] Du guckst in einen Verbarikadierten Fahrkartenschalter", "GO BAHNHOF\r"}, "Am Schalter"},
    {{"[BAHNHOF]", "GO DRAISINE\r"}},
    {{"[DRAiSiNE]", "\r"}, "Auf der Draisine"},
    {{"Die Draisine is kaputt", "\r"}},
    {{"[BAHNHOF]", "GO AUSGANG\r"}},
    {{"[MAINSTREET SUED]", "GO 1\r"}},
    // By bus to America, by the saucer to the spaceport and the island, by
    // boat to the harbour.
    {{"[MAINSTREET WEST]", "GO 5\r"}},
    {{"[BUSSTATiON] Als du an der Bushaltestelle ankommst", "2\r"}, "Busstation Main"},
    {{"Du setzt dich ganz brav", "\r"}},
    {{"[BUSFAHRT]", "\r"}},
    {{"[BUSSTATION KUHDORF] Der Bus hat dich an einer verwitterten", "GO 3\r"}, "Busstation Kuhd."},
    {{"[AMERIKA/HAUPTSTRASSE]  Du siehst eine Handvoll Haeuser", "GO 1\r"}, "Amerika"},
    {{"Du kommst an eine verlassende Tankstelle", "GO 1\r"}, "Tankstelle"},
    {{"[AMERIKA/HAUPTSTRASSE]", "GO 2\r"}},
    {{"[HAUS DES BUERGERMEISTERS] Du bist in einem Vorzimmer", "GO 3\r"}, "Krondels Haus"},
    {{"[AMERIKA/HAUPTSTRASSE]", "GO 3\r"}},
    {{"[LADEN] Du betrittst den Laden. Er ist voller extraterristischer", "GO 1\r"}, "Amerika Laden"},
    {{"[AMERIKA/HAUPTSTRASSE]", "GO 5\r"}},
    {{"[UFO] Am Ende des gruenlich schimmernden Weges", "GO UFO\r"}, "Ufo"},
    {{"4. Der gelbe Knopf (mit einer Rakete drauf)", "4\r"}},
    {{"Rest is Sache der Rakete.", "\r"}},
    {{"[WELTRAUMHAFEN] Du stehst auf dem Weltraumhafen hinter Kuhdorf.", "GO 4\r"}, "Weltraumhafen"},
    {{"[AUSREISEBUERO] Du quetschst dich in den Container", "GO 5\r"}, "Ausreisebuero"},
    {{"[WELTRAUMHAFEN]", "GO 3\r"}},
    {{"Sekunden spaeter steht ihr wieder im Maisfeld", "\r"}},
    {{"[UFO]", "GO UFO\r"}},
    {{"1. Der rote Knopf (mit einer Palme drauf)", "1\r"}},
    {{"*PLATSCH*", "\r"}},
    {{"[HAFEN] Du stehst im Hafen. Du siehst das Boot (1)", "GO 2\r"}, "Inselhafen"},
    {{"[INSEL MAiNSTREET] Du siehst eine menge Laeden", "GO BIBLIOTHEK\r"}, "Inselmainstreet"},
    {{"[BIBELOTHEK] Du bist hintenrum in die Bibelothek", "GO 4\r"}, "Bibelothek"},
    {{"[INSEL MAiNSTREET]", "GO 3\r"}},
    {{"[HAFEN] Du stehst im Hafen.", "GO BOOT\r"}},
    {{"Dir wird fuerchterlich Schlecht", "\r"}},
    // Back to Mainstreet West and through the public teleporter to Galbar.
    {{"[HAFEN] Du stehst in der Mitte des Hafens.", "GO 3\r"}, "Hafen"},
    {{"[SEESTRASSE]", "GO 4\r"}},
    {{"[PARKSTRASSE]", "GO 3\r"}},
    {{"[LOWMEMSQUARE]", "GO 5\r"}},
    {{"[DUNKLE GASSE]", "GO 2\r"}},
    {{"[MAINSTREET WEST]", "GO 7\r"}},
    {{"Sooooooooooo.........wo wollen wir den hin?", "5\r"}, "Teleporter 1"},
    {{"in Galbar bist.", "\r"}},
    {{"Der blaue Teleporterstrahl huellt dich ein.", "GO WEG\r"}, "Lichtung"},
    {{"schreibst du dir die Karte ab.", "Niberun ist die 1\r"}},
    {{"Wohin nu? (nur die Zahl)", "1\r"}, "In Galbar"},
    {{"in Niberun bist.", "\r"}},
    {{"[NIBERUN] Du bist in Niberun.", "GO 3\r"}, "Castle Niberun"},
    {{"[GROSSER TURM] Nachdem du die 1256 Stufen", "GO 1\r"}, "Grosser Turm"},
    {{"[NIBERUN]", "GO 6\r"}},
    {{"[BRUNNEN] Du stehst am alten Brunnen von Niberun.", "LOOK AROUND\r"}, "Brunnen"},
    {{"Wer zum Koenig will, der gehe hinein!", "\r"}},
    {{"[BRUNNEN]", "GO 3\r"}},
    {{"[NIBERUN]", "GO KOENIG\r"}},
    {{"[THRONSAAL] Du stehst im Thronsaal der Stadtverwaltung", "GO 6\r"}, "Beim Koenig"},
    {{"[NIBERUN]", "GO 1\r"}},
    {{"Du betrittst das Gasthaus.", "GO 4\r"}, "Gasthaus"},
    {{"Riesen-Killer-Keller-", "GO 1\r"}, "Keller"},
    {{"Du betrittst das Gasthaus.", "GO 3\r"}},
    {{"Wohin nu? (nur die Zahl)", "7\r"}},
    {{"auf einer Transporterplattform stehst.", "\r"}},
    {{"2: Mainstreet", "2\r"}},
    {{"auf der Mainstreet stehst.", "\r"}},
    {{"[MAINSTREET WEST]", "EXIT\r"}},
};

// Compares the script with the location table in both directions without running the program, so a
// new, renamed or removed row shows up here by name. It looks at names alone; that the screens
// really come in this order is for the next test to show.
TEST(EveryPlace, TheWalkNamesEveryRowOfTheLocationTable) {
  // A set, because the comparison at the end counts different names and not steps.
  std::set<std::string> walked;
  // Steps without a row are passed over: they are scenes, prompts, rooms that have no row, and
  // repeated visits.
  for (const Place& place : kWalk)
    if (!place.Row.empty()) {
      // A misspelt row is reported with its name, and the loop goes on, so one run lists all the
      // wrong names.
      EXPECT_TRUE(world::KnownPlace(place.Row)) << place.Row;
      // "MUD Leitung Raum 01" comes twice, since GO 8 in the Zentrale leads to the office before
      // the application and to the waiting room after it. The set keeps one of the two. An unknown
      // name goes in as well and then also upsets the count below.
      walked.insert(place.Row);
    }
  // The other direction: a row added to the table fails here until some step of the walk carries
  // its name.
  for (const engine::LocationRow& row : world::kLocations)
    EXPECT_TRUE(walked.count(std::string(row.Name))) << "no step of the walk enters " << row.Name;
  // Once all rows have been found above, equal sizes mean that the walk names nothing besides them
  // and that no two rows share a name. Two rows of the same name would both be found, yet count
  // once in the set and twice in the table.
  EXPECT_EQ(walked.size(), std::size(world::kLocations));
}

// Plays the script as one call and then checks three things in turn: that the last step was
// reached, what the caller saw, and what was saved. Row plays no part here; a room counts as
// reached when the text in its step has come.
TEST(EveryPlace, ANewCharacterWalksToEveryPlaceOfTheLocationTable) {
  // A list of its own, because kWalk is constant and shared with the other test, while this one is
  // given away to the caller below.
  std::vector<Step> steps;
  // The order of the table is kept; it is the order of the call.
  for (const Place& place : kWalk) steps.push_back(place.Do);
  Scenario s;
  // The name is given here because no step of the walk types one; the script goes on from there
  // with the password and the questions for a new user.
  s.Caller("JOHN", "SMITH");
  // Set up before Run, since the whole call takes place within Run. Declared after the scenario it
  // refers to, it is also destroyed before it. The steps are moved in, so the vector must not be
  // used from here on.
  ReadingCaller caller(s, std::move(steps));
  // EXPECT and not ASSERT: after a wrong exit code the test still goes on to the next line, which
  // tells where the walk stopped.
  EXPECT_EQ(s.Run(), 0);
  // The checks below make sense only for a finished walk. Had it stopped before the market square,
  // for example, the missing Karte would be reported as well and hide the real cause, so the test
  // ends here with the step that got stuck.
  ASSERT_TRUE(caller.Done()) << caller.Stuck();
  const std::string out = VisibleText(s.Sent());
  // Shows that the EXIT typed in the last step was carried out, which the end of the script alone
  // does not prove.
  EXPECT_THAT(out, HasSubstr("Thanx for Playing ZOX!ZUB"));
  // Searched in the output of the whole call: a single occurrence at any point fails the test,
  // even when the awaited texts have all come.
  EXPECT_THAT(out, testing::Not(HasSubstr("Not Available this Time")));

  // Saved where he quit, with the permit, the canal's flags and the ticket.
  const auto users = ReadUsers(s);
  // Guards the users[0] below, which would read past the end of an empty list, and shows that the
  // registration left exactly one record.
  ASSERT_EQ(users.size(), 1u);
  // The saved name is "Mainstreet", though the screen where EXIT is typed is titled [MAINSTREET
  // WEST].
  EXPECT_EQ(users[0].Location, "Mainstreet");
  // This flag and the two after it are compared with exactly 1; another value that merely counts
  // as set would fail.
  EXPECT_EQ(users[0].Flags[2], 1);
  EXPECT_EQ(users[0].Flags[5], 1);
  EXPECT_EQ(users[0].Flags[7], 1);
  // Comes to 148. The sum holds for this list of steps, so a step added to the walk that earns or
  // spends money changes it.
  EXPECT_EQ(users[0].Money, 100 + 50 - 2);
  // The index counts from zero, so this is the second entry. It depends on what the walk picks up
  // and in which order, and has to be looked at again when a step that takes or buys something is
  // added.
  EXPECT_EQ(users[0].Items[1], "Karte");
}

}  // namespace
