// Scenes of the second case of the agent mission: the answers about
// Professor X that start it (9 for the answers 1 to 3, 10 for answer 4:
// step 5, the laboratory under the town) and the man in the shadow looking
// at the copied sketches (31: step 7, the cave in Galbar). The professor
// grown big again after the laboratory switch (40) is in the laboratory,
// world/canal/labor.cpp.
#include <initializer_list>
#include <string_view>

#include "world/harbour/harbour.h"
#include "world/scene.h"

namespace world {

namespace {

// The second case, whatever the player answered: step 5, saved.
void ProfessorXBriefing() {
  AgentSays({"Professor X ist der genialste Forscher der ganzen Stadt. Er hat im Auftrag",
             "vom ZK an einer Formel gearbeitet, mit der man Sachen schrumpfen kann...",
             "Und seit drei Wochen ist er spurlos verschwunden!"});
  PlayerSays({"Und was hab ich damit zu tun?"});
  AgentSays({"Du findest ihn! Sein Labor liegt unten in der Kanalisation. Runter kommst",
             "du durch den Kanaldeckel auf dem Lowmemsquare, gleich hinter der dunklen",
             "Gasse. Guck dich da unten gruendlich um, und wenn du Notizen oder Skizzen",
             "findest: abschreiben und herbringen! Und wehe, du erzaehlst das rum!"});
  PlayerSays({"In die Kanalisation?? Igitt... na gut."});
  gSession.Player.Mission = Step::SecondCase;
  SavePlayer();
}

}  // namespace

void ProfessorXWrongAnswer() {
  AgentSays({"Quatsch mit Sosse! Du hast ja null Ahnung... den meine ich nicht!", "Hoer lieber gut zu:"});
  ProfessorXBriefing();
}

void ProfessorXNoIdea() {
  AgentSays({"Dachte ich mir... du liest wohl auch keine Zeitung, was?", "Also gut, pass auf:"});
  ProfessorXBriefing();
}

// Step 6: the sketches are read and the player is sent to the cave in
// Galbar (step 7, saved).
void ManInTheShadow() {
  PlayerSays({"Ich war im Labor. Da hingen ein paar Skizzen an der Wand, die hab ich",
              "abgeschrieben... hier!"});
  AgentSays({"Auf Bluemchentapete? Naja... zeig mal her."});
  AgentSays({"Hmmmm... Zahlenkolonnen... Anmerkungen am Rand... DAS SIND DIE SCHRUMPF-",
             "FORMELN! Entweder hat der Professor sie an sich selbst ausprobiert, oder",
             "jemand hat ihn damit geschrumpft..."});
  PlayerSays({"Und jetzt?"});
  AgentSays({"Jetzt findest du ihn. Meine Leute sagen, in einer Hoehle in Galbar haette",
             "jemand einen winzigen Mann im weissen Kittel gesehen. Da soll aber auch",
             "ein riesiger Baer hausen... Halt die Augen offen und komm wieder, wenn du",
             "mehr weisst!"});
  PlayerSays({"Galbar?? Wie komm ich denn da hin?"});
  AgentSays({"Mit dem Teleporter auf der Mainstreet, Trottel! Auf der Lichtung, wo du",
             "ankommst, steht ne Landkarte. Da is die Hoehle drauf."});
  auto& p = gSession.Player;
  if (p.Mission < Step::SentToCave) p.Mission = Step::SentToCave;
  SavePlayer();
}

}  // namespace world
