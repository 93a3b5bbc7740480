// Block-graphics pictures for ANSI callers. A picture writes its lines and
// returns without waiting; for callers without ANSI it writes nothing
// (pictures that clear the screen still clear it). The wall picture alone
// has a text form for them.
#pragma once

namespace engine {

// After the header of Mainstreet, Mainstreet Sued, Ravestrasse,
// Leerstrasse and Marktstrasse (15 lines).
void ShowPictureStreet();
// The player's own male face, shown by ShowPortrait in dialogues; clears
// the screen (13 lines).
void ShowPictureMalePortrait();
// The agent with hat and coat before his lines in the agent mission;
// clears the screen (17 lines).
void AgentPortrait();
// Vozo, drawn in the right half of the screen: the hot-dog purchase and the
// conference room (20 lines).
void ShowPictureRightHalf();
// After the header of "Dunkle Gasse" (12 lines).
void ShowPictureAlley();
// LOOK and GO on the wall in "Dunkle Gasse": the graffiti wall, as text for
// callers without ANSI (17 lines; the caller writes the header and waits).
void ShowPictureWall();
// After the header of "Vor dem Bahnhof" (17 lines).
void ShowPictureStation();
// The clerk at his desk before the clerk's lines in the job office and
// the management office; clears the screen (17 lines).
void ShowPictureClerk();
// The trader of the book-for-spray exchange; clears the screen (19 lines).
void ShowPictureContact();
// After the header of "Park" (16 lines).
void ShowPicturePark();
// The four pictures of the preview at the town gate; each clears the
// screen first (12 to 14 lines).
void ShowPicturePreview1();
void ShowPicturePreview2();
void ShowPicturePreview3();
void ShowPicturePreview4();

}  // namespace engine
