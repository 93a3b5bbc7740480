// The video BIOS (INT 10h) and the equipment word (INT 11h), as far as
// the door uses them: the cursor shape, the EGA check and the font height.
// The cursor shape drives the console's cursor, so on the host terminal
// the cursor is hidden and shown with it.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace platform {

// What the stand-in answers. The default is the host's: a VGA colour
// adapter with 16-line characters. Tests set other adapters.
struct VideoHardware {
  bool Ega = true;          // an EGA or better (answers function 12h)
  bool EgaMono = false;     // that EGA drives a monochrome monitor
  uint16_t Points = 16;     // character height of the EGA/VGA font
  uint16_t Equipment = 0x0020;  // INT 11h; bits 4-5: 2 = 80 x 25 colour, 3 = mono
  uint16_t CursorShape = 0x0E0F;  // last set: CH start line, CL end line
};

VideoHardware& TheVideo();
// Back to the host's answers.
void ResetVideo();

// INT 10h. Handled: AH = 01h set cursor shape (CX; bit 5 of CH hides the
// cursor), AX = 1130h get font information (CX = points; EGA or better),
// AH = 12h with BL = 10h get EGA information (BH = 0 colour, 1 mono;
// BL = memory). Other functions leave the registers as they are.
void VideoInt10(Regs& r);
// INT 11h: the BIOS equipment word.
uint16_t EquipmentInt11();

}  // namespace platform
