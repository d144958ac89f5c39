#include "graphic/kurs/kurs.h"

namespace gomoku::KURS {


// False until the main program says a pointer driver is there.
int16_t pointerDriverPresent = 0;

}  // namespace gomoku::KURS
