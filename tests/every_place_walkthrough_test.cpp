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

#include "engine/places.h"
#include "engine_support.h"

using namespace testing_zox;
using testing::HasSubstr;

namespace {

// What is typed, what the caller sees next, and the row of the location
// table whose room that screen is (none for a scene or a room without a
// row of its own).
struct Step {
  std::string Keys;
  std::string Shown;
  std::string Row = "";
};

// The interview of the management office from its first answer to the
// grant: the menus, the form, the prize.
const std::string kInterview = "\r\r2\r\r2\r\r\r\r2\r\r\r\r\r\r5\r\r\r";

const std::vector<Step> kWalk = {
    // The gate, and the preview on the way in.
    {"Lpw\rJMZwerg\r", "Welcome on ZOX Land"},
    {"PREVIEW\r", "Das ist das ZuNDa KLaX Hauptquartier", "Preview"},
    {"\r\r\r\r", "[MAINSTREET WEST]"},
    // Mainstreet West and the cemetery.
    {"GO WASSERFALL\r", "[WASSERFALL] Du stehst vor dem Unterirdischem Wasserfall", "\xdb\xdb ZENSiERT \xdb\xdb"},
    {"GO 2\r", "[MAINSTREET WEST]"},
    {"GO 6\r", "[TELEFONZELLE] Du betrittst die Telefonzelle.", "Telefonzelle"},
    {"GO 2\r", "[MAINSTREET WEST]"},
    {"GO 2\r", "[DER ABENDTEUERSHOP]", "Abenteuershop"},
    {"GO HOLZTUER\r", "[MAINSTREET WEST]"},
    {"GO 3\r", "[FRiEDHOF]", "Friedhof"},
    {"GO 1\r", "[VOZO`S GRUFT] Du betrittst Vozo`s Gruft.", "Indys Gruft"},
    {"GO 2\r", "[EINBAUKUECHE] Du stehst vor einer blankpolierten", "Einbaukueche"},
    {"GO 1\r", "[VOZO`S GRUFT]"},
    {"GO 3\r", "[FRiEDHOF]"},
    {"GO 2\r", "[DAS KLO] Du stehst vor einem alten, stinkendem Plumsklo", "Im Klo"},
    {"GO 2\r", "[FRiEDHOF]"},
    {"GO 3\r", "[GRAEBER] Du schaust dir die Graeber naeher an", "Graeber"},
    {"GO 2\r", "[FRiEDHOF]"},
    {"GO 6\r", "[vOZO BURGER] Du stehst vor einem relativ altem Hot Dog Stand.", "HotDog Stand"},
    {"GO 2\r", "[FRiEDHOF]"},
    {"GO 5\r", "Du stehst in der Mitte der Kirche.", "Friedhofskirche"},
    {"GO 5\r", "[FRiEDHOF]"},
    {"GO 4\r", "[MAINSTREET WEST]"},
    // The makers' headquarters: the talk at the toilet door, the offices,
    // the application for the permit and the waiting room.
    {"ZK\r", "[ZuNDa KLaX Zentrale] Du bist in einer Eingangshalle", "ZK Zentrale"},
    {"GO 7\r\r\r\r\r", "anscheinend wuerde sich ein Besuch in der Kanalisation lohnen"},
    {"GO 3\r", "[QOZs BUERO]  Du  bist  allein", "QOZs Buero"},
    {"GO 3\r", "[ZuNDa KLaX Zentrale]"},
    {"GO 4\r", "[FLiMMoRS BUERO]  Du  betrittst  FLiMMoR`s Buero.", "FLiMMoRs Buero"},
    {"GO 4\r", "[ZuNDa KLaX Zentrale]"},
    {"GO 5\r", "[KONFERENZZiMMER] Die Geraeusche aus dem Konf. Zimmer", "ZK Konferenzzimmer"},
    {"GO 4\r", "[ZuNDa KLaX Zentrale]"},
    {"GO 8\r", "Du oeffnest die Tuer mit der Aufschrift \"MUD - Leitung\"", "MUD Leitung Raum 01"},
    {"\rJ" + kInterview, "Du stehst auf und verlaesst das Buero..."},
    {"", "[ZuNDa KLaX Zentrale]"},
    {"GO 8\r", "[WARTEZiMMER]", "MUD Leitung Raum 01"},
    {"GO 1\r", "[ZuNDa KLaX Zentrale]"},
    {"GO 9\r", "[MAINSTREET WEST]"},
    // The dark alley, the underground, the canal and the car park.
    {"GO 4\r", "[DUNKLE GASSE] Du bist nicht allein in dieser Gasse", "Dunkle Gasse"},
    {"GO 1\r", "[BEIM ALTEN MANN] Beim genaueren Hinsehen", "Alter Mann"},
    {"GO 2\r", "[DUNKLE GASSE]"},
    {"GO 3\r", "[LOWMEMSQUARE] Du stehst auf dem Lowmemsquare", "Lowmemsquare"},
    {"GO 6\r", "[UNDERGROUND] Du stehst auf dem Bahnsteig der U-Bahn", "Underground"},
    {"GO 5\r", "[LOWMEMSQUARE]"},
    {"GO 2\r", "[KANALiSATiON] Du bist relativ alleine in der Kanalisation", "Hauptkanal"},
    {"GO 1\r\r", "es ist der Schluessel zu den ZK Forschungs"},
    {"", "[DER BRUNNEN VON ANTiRECOVERY] Du kommst zu einem Brunnen", "Nische"},
    {"GO 2\r", "[KANALiSATiON]"},
    {"GO 2\r", "[PORTAL] Du siehst ein flimmerndes Portal", "Portal of E."},
    {"N\r", "[KANALiSATiON]"},
    {"GO 3\rJ\r", "[UNBESTAUBTES SCHiLD]"},
    {"", "[ZuNDa KLaX ABSTELLKAMMER] Du betritts die total verstaubte", "ZK Abstellkammer"},
    {"GO 3\r", "[KANALiSATiON]"},
    {"GO 4\r", "[LABOR] Du betrittst das Labor in der Kanalisation", "Labor"},
    {"GO 1\r", "[KANALiSATiON]"},
    {"GO 6\r", "[GROSSER PARKPLATZ] Das Ende stellt sich als Grossparkplatz heraus.", "Parkplatz"},
    {"USE AUTO\r\r", "Du kannst gerade noch so entkommen."},
    // The Parkstrasse and the Seestrasse with FLiMMoR's works.
    {"", "[PARKSTRASSE] Die Parkstrasse macht ihrem Namen alle Ehre", "Parkstrasse"},
    {"GO 7\r", "[LAZARETT] Du stehst im alten Lazarett an der Parkstrasse.", "Lazarett"},
    {"GO 5\r", "[PARKSTRASSE]"},
    {"GO 4\r", "[AUFTRAGSAGENTUR] Angebote:", "Auftrags Buero"},
    {"GO 5\r", "[PARKSTRASSE]"},
    {"GO 6\r", "[SEESTRASSE] Die Seestrasse fuehrt am Wasser entlang", "Seestrasse"},
    {"GO 5\r", "[LAGER] Du stehst in einer riesigen, staubigen Lagerhalle", "Lager"},
    {"GO 4\r", "[FABRIK] Du stehst in FLiMMoRs Buchstabenfabrik.", "Fabrik"},
    {"GO 5\r", "[FLiMMoRS HAUS] Du stehst in der Diele von FLiMMoRs Villa.", "FLiMMoRS Haus"},
    {"GO 3\r", "[SCHLAFZIMMER] FLiMMoRs Schlafzimmer.", "FLiMMORS Schlafzimmer"},
    {"GO 4\r", "[FLiMMoRS HAUS]"},
    {"GO 4\r", "[KAMMER] Eine winzige Kammer ohne Fenster.", "FLiMMORS Kammer"},
    {"GO 5\r", "[FLiMMoRS HAUS]"},
    {"GO 5\r", "[KUECHE] FLiMMoRs Kueche.", "FLiMMORS Kueche"},
    {"GO 5\r", "[FLiMMoRS HAUS]"},
    {"GO 6\r", "[FABRIK]"},
    {"GO 6\r", "[LAGER]"},
    {"GO 5\r", "[SEESTRASSE]"},
    {"GO 4\r", "[PARKSTRASSE]"},
    // The empty street, the high-rise and the festival.
    {"GO 5\r", "Du bist allein auf der Leerstrasse, die wohl deshalb so heisst.", "Leerstrasse"},
    {"GO 4\r", "[HOCHHAUS] Du stehst in der Eingangshalle eines grauen Hochhauses.", "Hochhaus"},
    {"GO 3\r1\r", "[QOZS WOHNUNG] Du stehst in Qozs Wohnung im 7. Stock.", "Qozs Wohnung"},
    {"GO 5\r", "[HOCHHAUS]"},
    {"GO 3\r2\r", "[OLKS WOHNUNG] Du stehst in Olks Wohnung im 12. Stock.", "Olks Wohnung"},
    {"GO 5\r", "[HOCHHAUS]"},
    {"GO 4\r", "Du bist allein auf der Leerstrasse"},
    {"GO 1\r", "Du stehst mitten auf der Marktstrasse, auf der ne` Menge los ist", "Marktstrasse"},
    {"GO 1\r", "Auf dem Marktplatz relativ viel los.", "Marktplatz"},
    {"BUY KARTE\rJ\r", "OK. Du hast das nu..."},
    {"GO 1\r\r\r\r", "Irgendwann in der Fruehe kommt ihr an."},
    {"", "Du bist auf einem relativ vollem Platz, wo die MUD-Festspiele", "Festplatz"},
    {"GO 6\r", "Du bist jetzt in einem Dunkelem Saal.", "Minikino"},
    {"GO 1\r", "Du bist auf einem relativ vollem Platz"},
    {"GO 3\r", "[WASSERWERKSSTAND] Der Stand der hiesigen Wasserwerke", "Wasserwerksstand"},
    {"GO 4\r", "Du bist auf einem relativ vollem Platz"},
    {"GO 1\r1\r", "[MAINSTREET WEST]"},
    // South: the temple and the pharmaceutical laboratory behind it, the
    // park, the rave street, the bank and the railway station.
    {"GO 1\r", "[MAINSTREET SUED] Du stehst auf der Mainstreet Sued", "Mainstreet Sued"},
    {"GO 2\r", "Die Apotheke ist ein kleiner und dunkler Raum.", "Tempel"},
    {"GO TUER\r\r", "[PHARMALABOR]"},
    {"GO GANG\r", "Die Apotheke ist ein kleiner und dunkler Raum."},
    {"GO 3\r", "[MAINSTREET SUED]"},
    {"GO 3\r", "[STADTPARK] Du stehst im Park und siehst dich um.", "Park"},
    {"GO 8\r", "[MAINSTREET SUED]"},
    {"GO 5\r", "[RAVESTRASSE] Du stehst recht allein auf der Ravestrasse", "Ravestrasse"},
    {"GO 2\r", "[MUELL]", "Im Muell"},
    {"GO 2\r", "[RAVESTRASSE]"},
    {"GO 1\r", "paar Typen (1) stehen vor einer Tuer", "Disco"},
    {"GO 2\r", "[RAVESTRASSE]"},
    {"GO 4\r", "[MAINSTREET SUED]"},
    {"GO 7\r", "[BANK] Die betritts die Bank und siehst dich um.", "In der Bank"},
    {"GO 2\r", "[MAINSTREET SUED]"},
    {"GO 6\r", "[VORM BAHNHOF] Du stehst vor einem zugenageltem Bahnhofseingang", "Vor dem Bahnhof"},
    {"TAKE ROHR\r\r", "[BAHNHOF] Du stehst in der Eingangshalle des Bahnhofes", "Bahnhof"},
    {"GO SCHALTER\r", "[SCHALTER] Du guckst in einen Verbarikadierten Fahrkartenschalter", "Am Schalter"},
    {"GO BAHNHOF\r", "[BAHNHOF]"},
    {"GO DRAISINE\r\r\r", "[DRAiSiNE]", "Auf der Draisine"},
    {"", "[BAHNHOF]"},
    {"GO AUSGANG\r", "[MAINSTREET SUED]"},
    {"GO 1\r", "[MAINSTREET WEST]"},
    // By bus to America, by the saucer to the spaceport and the island, by
    // boat to the harbour.
    {"GO 5\r", "[BUSSTATiON] Als du an der Bushaltestelle ankommst", "Busstation Main"},
    {"2\r\r\r", "[BUSSTATION KUHDORF] Der Bus hat dich an einer verwitterten", "Busstation Kuhd."},
    {"GO 3\r", "[AMERIKA/HAUPTSTRASSE]  Du siehst eine Handvoll Haeuser", "Amerika"},
    {"GO 1\r", "Du kommst an eine verlassende Tankstelle", "Tankstelle"},
    {"GO 1\r", "[AMERIKA/HAUPTSTRASSE]"},
    {"GO 2\r", "[HAUS DES BUERGERMEISTERS] Du bist in einem Vorzimmer", "Krondels Haus"},
    {"GO 3\r", "[AMERIKA/HAUPTSTRASSE]"},
    {"GO 3\r", "[LADEN] Du betrittst den Laden. Er ist voller extraterristischer", "Amerika Laden"},
    {"GO 1\r", "[AMERIKA/HAUPTSTRASSE]"},
    {"GO 5\r", "[UFO] Am Ende des gruenlich schimmernden Weges", "Ufo"},
    {"GO UFO\r4\r\r", "[WELTRAUMHAFEN] Du stehst auf dem Weltraumhafen hinter Kuhdorf.", "Weltraumhafen"},
    {"GO 4\r", "[AUSREISEBUERO] Du quetschst dich in den Container", "Ausreisebuero"},
    {"GO 5\r", "[WELTRAUMHAFEN]"},
    {"GO 3\r\r", "[UFO]"},
    {"GO UFO\r1\r\r", "[HAFEN] Du stehst im Hafen. Du siehst das Boot (1)", "Inselhafen"},
    {"GO 2\r", "[INSEL MAiNSTREET] Du siehst eine menge Laeden", "Inselmainstreet"},
    {"GO BIBLIOTHEK\r", "[BIBELOTHEK] Du bist hintenrum in die Bibelothek", "Bibelothek"},
    {"GO 4\r", "[INSEL MAiNSTREET]"},
    {"GO 3\r", "[HAFEN] Du stehst im Hafen."},
    {"GO BOOT\r\r", "[HAFEN] Du stehst in der Mitte des Hafens.", "Hafen"},
    // Back to Mainstreet West and through the public teleporter to Galbar.
    {"GO 3\r", "[SEESTRASSE]"},
    {"GO 4\r", "[PARKSTRASSE]"},
    {"GO 3\r", "[LOWMEMSQUARE]"},
    {"GO 5\r", "[DUNKLE GASSE]"},
    {"GO 2\r", "[MAINSTREET WEST]"},
    {"GO 7\r", "Sooooooooooo.........wo wollen wir den hin?", "Teleporter 1"},
    {"5\r\r", "Der blaue Teleporterstrahl huellt dich ein.", "Lichtung"},
    {"GO WEG\r%\r", "Wohin nu? (nur die Zahl)", "In Galbar"},
    {"1\r\r", "[NIBERUN] Du bist in Niberun.", "Castle Niberun"},
    {"GO 3\r", "[GROSSER TURM] Nachdem du die 1256 Stufen", "Grosser Turm"},
    {"GO 1\r", "[NIBERUN]"},
    {"GO 6\r", "[BRUNNEN] Du stehst am alten Brunnen von Niberun.", "Brunnen"},
    {"LOOK AROUND\r\r", "Wer zum Koenig will, der gehe hinein!"},
    {"GO 3\r", "[NIBERUN]"},
    {"GO KOENIG\r", "[THRONSAAL] Du stehst im Thronsaal der Stadtverwaltung", "Beim Koenig"},
    {"GO 6\r", "[NIBERUN]"},
    {"GO 1\r", "Du betrittst das Gasthaus.", "Gasthaus"},
    {"GO 4\r", "Riesen-Killer-Keller-", "Keller"},
    {"GO 1\r", "Du betrittst das Gasthaus."},
    {"GO 3\r", "Wohin nu? (nur die Zahl)"},
    {"7\r\r2\r\r", "auf der Mainstreet stehst."},
    {"", "[MAINSTREET WEST]"},
    {"EXIT\r", "Thanx for Playing ZOX!ZUB"},
};

TEST(EveryPlace, TheWalkNamesEveryRowOfTheLocationTable) {
  std::set<std::string> walked;
  for (const Step& step : kWalk)
    if (!step.Row.empty()) {
      EXPECT_TRUE(engine::KnownPlace(step.Row)) << step.Row;
      walked.insert(step.Row);
    }
  for (const engine::LocationRow& row : engine::kLocations)
    EXPECT_TRUE(walked.count(std::string(row.Name))) << "no step of the walk enters " << row.Name;
  EXPECT_EQ(walked.size(), std::size(engine::kLocations));
}

TEST(EveryPlace, ANewCharacterWalksToEveryPlaceOfTheLocationTable) {
  std::string keys;
  for (const Step& step : kWalk) keys += step.Keys;
  Scenario s;
  s.Caller("JOHN", "SMITH");
  s.Keys(keys);
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  size_t at = 0;
  for (const Step& step : kWalk) {
    const size_t next = out.find(step.Shown, at);
    ASSERT_NE(next, std::string::npos) << "after " << at << ": " << step.Shown << "\n... "
                                       << out.substr(at > 1500 ? at - 1500 : 0, 3000);
    at = next + 1;
  }
  EXPECT_THAT(out, testing::Not(HasSubstr("Not Available this Time")));

  // Saved where he quit, with the permit, the canal's flags and the ticket.
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Mainstreet");
  EXPECT_EQ(users[0].Flags[2], 1);
  EXPECT_EQ(users[0].Flags[5], 1);
  EXPECT_EQ(users[0].Flags[7], 1);
  EXPECT_EQ(users[0].Money, 100 + 50 - 2);
  EXPECT_EQ(users[0].Items[1], "Karte");
}

}  // namespace
