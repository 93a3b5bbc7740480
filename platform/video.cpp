/*
 * Answers the two video interrupts from one shared adapter state, gVideo, which TheVideo lets
 * callers change; queries that need an EGA return with the registers untouched when Ega is false.
 */
#include "platform/video.h"

#include "platform/pc.h"

namespace platform {
namespace {
VideoHardware gVideo;
}

VideoHardware& TheVideo() { return gVideo; }
void ResetVideo() { gVideo = VideoHardware{}; }

void VideoInt10(Regs& r) {
  if (r.AH() == 0x01) {
    gVideo.CursorShape = r.CX;
    ThePc().Screen->SetCursorVisible((r.CX & 0x2000) == 0);
    return;
  }
  if (r.AX == 0x1130) {
    if (!gVideo.Ega) return;
    r.CX = gVideo.Points;
    // DL gets the last row's number, 24 for 25 rows.
    r.DX = static_cast<uint16_t>((r.DX & 0xFF00) | (kScreenRows - 1));
    return;
  }
  if (r.AH() == 0x12 && r.BL() == 0x10) {
    if (!gVideo.Ega) return;
    r.SetBH(gVideo.EgaMono ? 1 : 0);
    r.SetBL(3);  // 256 KB
    return;
  }
}

uint16_t EquipmentInt11() { return gVideo.Equipment; }

}  // namespace platform
