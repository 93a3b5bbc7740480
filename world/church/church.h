// The cemetery church: its routines.
#pragma once

namespace world {

void SubPriestWithoutDonation();  // 4
void ChurchEntryScreen();         // 5: for every caller, shown a moment
void SubPriestPicture();          // 28: clears the screen; ANSI callers only

}  // namespace world
