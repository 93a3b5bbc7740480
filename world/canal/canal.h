// The canal: what other places use of it.
#pragma once

namespace world {

// KARTE in the main canal, the portal, the niche, the laboratory, the
// storeroom and the bank.
void ShowMapCanal();

void ProfessorGrowsBig();  // 40: after the laboratory switch (step 12 is set and saved)

}  // namespace world
