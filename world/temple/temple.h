// The temple: what other places use of it.
#pragma once

namespace world {

void QozPicture();  // 44: clears the screen like the male portrait

}  // namespace world
